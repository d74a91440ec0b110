// Assembles the static site from the web host, the wasm build and the native
// build's resources: build/site is what gets served, as it is.
// Usage: node scripts/assemble-site.mjs [--build build]
import { createHash } from 'node:crypto';
import { promises as fs } from 'node:fs';
import { dirname, extname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';
import { compactSvg } from './svg-path.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const buildDir = resolve(repo, args[0] === '--build' && args[1] ? args[1] : 'build');
const web = join(repo, 'web');
const site = join(buildDir, 'site');

const PAGE_FILES = [
  'index.html',
  'compile.js',
  'host.js',
  'frames.js',
  'loading.js',
  'capture.js',
  'update.js',
  'renderer.js',
  'elements.js',
  'appliers.js',
  'focus.js',
  'pictures.js',
  'richtext.js',
  'services.js',
  'i18n.js',
  // One module per browser service, and the constants C++ shares with them.
  'services',
  'sw.js',
  'manifest.webmanifest',
  'playerlink.js',
  'play.html',
  'play.js',
  'icons/icon.svg',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'icons/icon-maskable-512.png',
];

// The stylesheets, each written as parts by concern and served as one file:
// the parts in this order, which is the cascade's. A page's first sheet
// begins with the look both pages share (web/css/palette.css).
const SHARED_LOOK = join(web, 'css', 'palette.css');
const STYLESHEETS = {
  'styles.css': {
    shared: true,
    dir: 'css/styles',
    parts: [
      'base',
      'board',
      'panels',
      'motions',
      'motion-keyframes',
      'screens',
      'search',
      'prepared',
      'forced-colours',
      'numbers',
    ],
  },
  'scene.css': { dir: 'css/scene', parts: ['board', 'dice-and-info', 'tools', 'fight', 'sheets'] },
  'play.css': { shared: true, dir: 'css/play', parts: ['play'] },
};

function fail(message) {
  console.error(`assemble-site: ${message}`);
  process.exit(1);
}

async function exists(path) {
  try {
    await fs.access(path);
    return true;
  } catch {
    return false;
  }
}

async function copy(from, to) {
  if (!(await exists(from))) fail(`missing ${relative(repo, from)}`);
  await fs.mkdir(dirname(to), { recursive: true });
  await fs.cp(from, to, { recursive: true });
}

async function listFiles(dir) {
  const out = [];
  for (const entry of await fs.readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) out.push(...(await listFiles(path)));
    else if (entry.isFile()) out.push(path);
  }
  return out.sort();
}

await fs.rm(site, { recursive: true, force: true });
await fs.mkdir(site, { recursive: true });

for (const f of PAGE_FILES) await copy(join(web, f), join(site, f));
for (const [name, { shared, dir, parts }] of Object.entries(STYLESHEETS)) {
  // A part left out of the list would be left out of the page.
  const unlisted = (await fs.readdir(join(web, dir))).filter((f) => !parts.includes(f.replace(/\.css$/, '')));
  if (unlisted.length) fail(`web/${dir} holds ${unlisted.join(', ')}, which no stylesheet lists`);
  const texts = shared ? [await fs.readFile(SHARED_LOOK, 'utf8')] : [];
  for (const part of parts) {
    const path = join(web, dir, `${part}.css`);
    if (!(await exists(path))) fail(`missing ${relative(repo, path)}`);
    texts.push(await fs.readFile(path, 'utf8'));
  }
  await fs.writeFile(join(site, name), texts.join('\n'));
}
for (const f of ['kc.js', 'kc.wasm']) await copy(join(buildDir, 'wasm', 'web', f), join(site, f));
// The part of the module that a start does not run, where the build cut it off.
if (await exists(join(buildDir, 'wasm', 'web', 'kc.rest.wasm')))
  await copy(join(buildDir, 'wasm', 'web', 'kc.rest.wasm'), join(site, 'kc.rest.wasm'));
// The QR code generator of the player view's panel, from npm, as an ES module.
await copy(join(repo, 'node_modules', 'qrcode-generator', 'dist', 'qrcode.mjs'), join(site, 'qrcode.js'));

// The page's modules go out as one: host.js with everything it imports, at
// load or inside boot(), bundled and minified into the site's host.js (with
// its source map beside it). The modules the page imports only when first
// needed (the screenshot's drawing, the new-version watch, the QR code) and
// the one it shares with the player's page stay files of their own.
const SEPARATE_MODULES = new Set(['./capture.js', './update.js', './playerlink.js', './qrcode.js']);
const esbuild = await import('esbuild');
const bundle = await esbuild
  .build({
    absWorkingDir: repo,
    entryPoints: [join(web, 'host.js')],
    outfile: join(site, 'host.js'),
    bundle: true,
    format: 'esm',
    minify: true,
    sourcemap: 'external',
    legalComments: 'none',
    metafile: true,
    write: false,
    logLevel: 'warning',
    plugins: [
      {
        name: 'separate-modules',
        setup(b) {
          // The page's texts are one module for the host, the new-version
          // watch and the player page alike: their own file, as the site's root names it.
          b.onResolve({ filter: /i18n\.js$/ }, (args) =>
            resolve(args.resolveDir, args.path) === join(web, 'i18n.js')
              ? { path: './i18n.js', external: true }
              : undefined,
          );
          b.onResolve({ filter: /^\.\/[a-z]+\.js$/ }, (args) =>
            args.importer === join(web, 'host.js') && SEPARATE_MODULES.has(args.path)
              ? { path: args.path, external: true }
              : undefined,
          );
        },
      },
    ],
  })
  .catch((err) => fail(`cannot bundle the page's modules: ${err.message}`));
// Terser after esbuild takes a few hundred bytes more off; the map follows
// both steps.
const { minify } = await import('terser');
{
  const output = (ext) => bundle.outputFiles.find((f) => f.path.endsWith(ext)).text;
  const result = await minify(output('host.js'), {
    module: true,
    ecma: 2020,
    compress: { passes: 2 },
    mangle: true,
    sourceMap: { content: output('host.js.map'), url: 'host.js.map', includeSources: true },
  });
  if (!result.code) fail('cannot minify the bundle of host.js');
  await fs.writeFile(join(site, 'host.js'), result.code);
  await fs.writeFile(join(site, 'host.js.map'), result.map);
}
// The page's texts: a module of their own (see above), the constants it shares
// with the services written into it.
await esbuild
  .build({
    absWorkingDir: repo,
    entryPoints: [join(web, 'i18n.js')],
    outfile: join(site, 'i18n.js'),
    bundle: true,
    format: 'esm',
    minify: true,
    legalComments: 'none',
    logLevel: 'warning',
  })
  .catch((err) => fail(`cannot bundle the page's texts: ${err.message}`));
// The bundled files leave the site, and the page preloads none of them.
const bundled = new Set(
  Object.keys(bundle.metafile.inputs)
    .map((p) => relative(web, join(repo, p)).split(sep).join('/'))
    .filter((p) => p !== 'host.js'),
);
for (const f of bundled) await fs.rm(join(site, f), { force: true });
for (const dir of ['services'])
  if ((await fs.readdir(join(site, dir))).length === 0) await fs.rm(join(site, dir), { recursive: true });
{
  const indexPath = join(site, 'index.html');
  const index = await fs.readFile(indexPath, 'utf8');
  await fs.writeFile(
    indexPath,
    index.replace(/^[ \t]*<link rel="modulepreload" href="([^"]+)"[^>]*>\r?\n/gm, (line, href) =>
      bundled.has(href) ? '' : line,
    ),
  );
}

// The other scripts and the module's loader go out minified too (names
// shortened, dead code dropped). The offline cache's worker stays as written:
// the build writes its file list into it below.
for (const [file, module] of [
  ['kc.js', false],
  ['compile.js', false],
  ...[...SEPARATE_MODULES].map((f) => [f.slice(2), true]),
  ['play.js', true],
]) {
  const path = join(site, file);
  const result = await minify(await fs.readFile(path, 'utf8'), {
    module,
    ecma: 2020,
    compress: { passes: 2 },
    mangle: true,
    // The QR code library's copyright and licence lines stay with it.
    format: { comments: (_, comment) => /Copyright|Licensed|licenses/.test(comment.value) },
  });
  if (!result.code) fail(`cannot minify ${file}`);
  await fs.writeFile(path, result.code);
}

const res = join(buildDir, 'native', 'res');
if (!(await exists(res))) fail(`missing ${relative(repo, res)}: build the native build first`);
await copy(res, join(site, 'res'));
// The module synthesises the sounds itself, from the same recipes as the
// native build's tool: the tool's clips stay out of the site.
await fs.rm(join(site, 'res', 'sounds'), { recursive: true, force: true });

// The page's own texts: the English ones go into the pages themselves (the
// first paint fetches nothing for them); every static text marked data-msg
// (data-msg-label: its accessible name) is written from the catalogue, and
// the installed app gets a manifest per language, named in it.
const i18nDir = join(site, 'res', 'i18n');
const webTexts = {};
for (const name of await fs.readdir(i18nDir)) {
  const m = /^web\.(.+)\.json$/.exec(name);
  if (m) webTexts[m[1]] = JSON.parse(await fs.readFile(join(i18nDir, name), 'utf8'));
}
const english = webTexts.en;
if (!english) fail('missing res/i18n/web.en.json: build the native build first');
const escapeHtml = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const englishOf = (id) => {
  if (typeof english[id] !== 'string') fail(`the page names the text "web.${id}", which the catalogue lacks`);
  return escapeHtml(english[id]);
};
function writeTexts(html, page) {
  if (!html.includes('<!-- kc:web-texts -->')) fail(`web/${page} lost its "<!-- kc:web-texts -->" line`);
  const block = `<script type="application/json" id="kc-web-texts">${JSON.stringify(english).replace(/</g, '\\u003c')}</script>`;
  return html
    .replace(
      /(<(\w+)\b[^>]*\sdata-msg="([a-z0-9_]+)"[^>]*>)[^<]*(<\/\2>)/g,
      (_, open, tag, id, close) => open + englishOf(id) + close,
    )
    .replace(
      /aria-label="[^"]*"([^>]*\sdata-msg-label="([a-z0-9_]+)")/g,
      (_, rest, id) => `aria-label="${englishOf(id)}"${rest}`,
    )
    .replace(/(<meta name="description" content=")[^"]*"/, (_, open) => `${open}${englishOf('app_description')}"`)
    .replace('<!-- kc:web-texts -->', () => block);
}
for (const page of ['index.html', 'play.html']) {
  const path = join(site, page);
  await fs.writeFile(path, writeTexts(await fs.readFile(path, 'utf8'), page));
}
const manifest = JSON.parse(await fs.readFile(join(web, 'manifest.webmanifest'), 'utf8'));
for (const [tag, t] of Object.entries(webTexts)) {
  const named = { ...manifest, name: t.app_name, short_name: t.app_short_name, description: t.app_description };
  if (tag !== 'en') named.lang = tag;
  const file = tag === 'en' ? 'manifest.webmanifest' : `manifest.${tag}.webmanifest`;
  await fs.writeFile(join(site, file), JSON.stringify(named, null, 2) + '\n');
}

// The text resources the page fetches before it starts the module.
const textDir = join(site, 'res', 'text');
await fs.mkdir(textDir, { recursive: true });
const texts = (await listFiles(textDir))
  .map((p) => relative(textDir, p))
  .filter((n) => n !== 'index.json' && !n.includes(sep));
await fs.writeFile(join(textDir, 'index.json'), JSON.stringify(texts) + '\n');

// The pictures, packed into one resource (picture id -> SVG text): the page
// fetches that instead of each file. The files stay for a page that cannot
// read the pack.
// Their paths are compacted first: coordinates rounded to whole units of the
// 512 grid, which a picture drawn at the size of the screen cannot show
// (tests/browser/pictures.test.mjs draws every one before and after).
const picsDir = join(site, 'res', 'pics');
const pack = {};
for (const p of await listFiles(picsDir)) {
  if (!p.endsWith('.svg')) continue;
  const svg = compactSvg(await fs.readFile(p, 'utf8'), 0);
  await fs.writeFile(p, svg);
  pack[relative(picsDir, p).slice(0, -'.svg'.length)] = svg;
}
await fs.writeFile(join(site, 'res', 'pics.json'), JSON.stringify(pack));

// The pictures of the first board (the native build lists them) go into the
// page itself, so the board is drawn with them before the pack is asked for.
const firstList = join(site, 'res', 'first-pictures.json');
let firstIds = [];
try {
  firstIds = JSON.parse(await fs.readFile(firstList, 'utf8'));
} catch {
  fail(`missing or broken ${relative(repo, firstList)}: build the native build first`);
}
await fs.rm(firstList);
const firstPictures = {};
for (const id of firstIds) if (typeof pack[id] === 'string') firstPictures[id] = pack[id];
// Inside <script>, a "</" would end the block: JSON may write it as "<\/".
const firstBlock = `<script type="application/json" id="kc-first-pictures">${JSON.stringify(firstPictures).replace(/</g, '\\u003c')}</script>`;

// The page asks for the text resources while it parses, before its scripts
// run; all but the stat blocks and the descriptions, which it asks for once
// the module is in (web/loading.js).
const shared = JSON.parse(await fs.readFile(join(web, 'services', 'shared.json'), 'utf8'));
const atFirstFrame = shared.readAtFirstFrame.map((key) => shared.resources[key]);
const preload = [
  'res/text/index.json',
  ...texts.filter((n) => !atFirstFrame.includes(n.replace(/\.[^.]*$/, ''))).map((n) => `res/text/${n}`),
]
  .map((href) => `<link rel="preload" href="${href}" as="fetch" crossorigin>`)
  .join('\n  ');
const indexPath = join(site, 'index.html');
const index = await fs.readFile(indexPath, 'utf8');
if (!index.includes('<!-- kc:preload -->')) fail('web/index.html lost its "<!-- kc:preload -->" line');
// The loading screen's progress bar counts the bytes the start needs.
let startBytes = 0;
for (const f of ['kc.wasm', 'kc.js', ...texts.map((n) => join('res', 'text', n))])
  startBytes += (await fs.stat(join(site, f))).size;
if (!index.includes('data-bytes="0"')) fail('web/index.html lost the data-bytes="0" of its progress bar');
if (!index.includes('<!-- kc:first-pictures -->')) fail('web/index.html lost its "<!-- kc:first-pictures -->" line');
// The motions the page's styles have (a rule for the class anim-<name>,
// web/appliers.js), named in the page, so that the renderer need not read
// every rule of its style sheets to learn them at the start.
const motions = new Set();
for (const sheet of ['styles.css', 'scene.css'])
  for (const m of (await fs.readFile(join(site, sheet), 'utf8')).matchAll(/\.anim-([a-z][a-z0-9-]*)/g))
    motions.add(m[1]);
if (!index.includes('<!-- kc:motions -->')) fail('web/index.html lost its "<!-- kc:motions -->" line');
await fs.writeFile(
  indexPath,
  index
    .replace('<!-- kc:preload -->', preload)
    .replace('<!-- kc:first-pictures -->', () => firstBlock)
    .replace('<!-- kc:motions -->', `<meta name="kc-motions" content="${[...motions].sort().join(' ')}">`)
    .replace('data-bytes="0"', `data-bytes="${startBytes}"`),
);

// The style sheets go out minified, each as the site holds it (whatever
// files it was assembled from).
for (const p of await listFiles(site)) {
  if (extname(p) !== '.css') continue;
  const css = await fs.readFile(p, 'utf8');
  const out = await esbuild
    .transform(css, { loader: 'css', minify: true, legalComments: 'none', logLevel: 'warning' })
    .catch((err) => fail(`cannot minify ${relative(site, p)}: ${err.message}`));
  await fs.writeFile(p, out.code);
}

// The offline cache takes every file but the single pictures, which the pack
// holds; its name changes with their content.
const packed = (p) => relative(site, p).startsWith(join('res', 'pics') + sep);
// The install icons are not among them: a browser stores them when the app
// is installed, and nothing offline shows them.
const installIcon = (p) => /^icons[/\\]icon-.*\.png$/.test(relative(site, p));
// A language is cached once a page has used it (the worker keeps what the
// page names): nobody needs all of them offline.
const byLanguage = (p) => /^(res[/\\]i18n[/\\].*|manifest\..+\.webmanifest)$/.test(relative(site, p));
// Nor the source maps: only a developer's tools ask for them.
const sourceMap = (p) => extname(p) === '.map';
const files = (await listFiles(site)).filter(
  (p) => relative(site, p) !== 'sw.js' && !packed(p) && !installIcon(p) && !sourceMap(p),
);
const hash = createHash('sha256');
// Each file's own SHA-256 too: the worker takes a file from the HTTP cache
// only when it is exactly this build's.
const hashes = {};
for (const p of files) {
  const name = relative(site, p).split(sep).join('/');
  const bytes = await fs.readFile(p);
  hash.update(name);
  hash.update('\0');
  hash.update(bytes);
  hashes[name] = createHash('sha256').update(bytes).digest('hex');
}
hashes['./'] = hashes['index.html'];
const version = hash.digest('hex').slice(0, 16);
const urlOf = (p) => relative(site, p).split(sep).join('/');
const assets = ['./', ...files.filter((p) => !byLanguage(p)).map(urlOf)];
const lazy = files.filter(byLanguage).map(urlOf);
const swPath = join(site, 'sw.js');
const sw = await fs.readFile(swPath, 'utf8');
const marker = /^self\.KC_BUILD = .*;$/m;
if (!marker.test(sw)) fail('web/sw.js lost its "self.KC_BUILD = ...;" line');
await fs.writeFile(swPath, sw.replace(marker, `self.KC_BUILD = ${JSON.stringify({ version, assets, hashes, lazy })};`));

// Compressed copies beside each file that compresses, for static hosts that
// serve them (and scripts/serve.mjs): brotli at its best, gzip at its best.
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.wav', '.txt']);
for (const p of await listFiles(site)) {
  if (!COMPRESSIBLE.has(extname(p)) || packed(p)) continue;
  const raw = await fs.readFile(p);
  await fs.writeFile(
    p + '.br',
    brotliCompressSync(raw, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: raw.length } }),
  );
  await fs.writeFile(p + '.gz', gzipSync(raw, { level: 9 }));
}

let total = 0;
for (const p of files) total += (await fs.stat(p)).size;
console.log(
  `assemble-site: ${files.length + 1} files, ${(total / 1024).toFixed(0)} KiB, cache ${version} -> ${relative(repo, site)}`,
);
