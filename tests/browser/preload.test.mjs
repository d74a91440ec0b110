// The page asks for its start's modules while it parses (modulepreload), and
// the offline cache holds every file the page loads. A module that a preloaded
// one imports but the page does not preload costs the start a round trip; one
// the cache lacks breaks the app offline.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { dirname, join, normalize } from 'node:path';
import { test } from 'node:test';
import { REPO, SITE } from './harness.mjs';

const WEB = join(REPO, 'web');

// The page's preloads as written (web/) or as the build left them (the site:
// the modules bundled into host.js are preloaded no more).
async function preloaded(dir = WEB) {
  const index = await readFile(join(dir, 'index.html'), 'utf8');
  return [...index.matchAll(/<link rel="modulepreload" href="([^"]+)"/g)].map((m) => m[1]);
}

// The static imports and re-exports of a page module, as paths from web/.
async function staticImports(file) {
  const text = await readFile(join(WEB, file), 'utf8');
  const specs = [...text.matchAll(/^\s*(?:import|export)\b[^;()]*?\bfrom\s*'([^']+)'|^\s*import\s*'([^']+)'/gm)];
  return specs.map((m) =>
    normalize(join(dirname(file), m[1] ?? m[2]))
      .split('\\')
      .join('/'),
  );
}

test('every module a preloaded module imports is preloaded too', async () => {
  const preloads = await preloaded();
  assert.ok(preloads.includes('services.js'));
  const missing = [];
  for (const file of preloads.filter((f) => f.endsWith('.js'))) {
    for (const dep of await staticImports(file)) if (!preloads.includes(dep)) missing.push(`${file} -> ${dep}`);
  }
  assert.deepEqual(missing, []);
});

test('the offline cache holds every preloaded file', async () => {
  const sw = await readFile(join(SITE, 'sw.js'), 'utf8');
  const { assets } = JSON.parse(/^self\.KC_BUILD = (.*);$/m.exec(sw)[1]);
  assert.deepEqual(
    (await preloaded(SITE)).filter((f) => !assets.includes(f)),
    [],
  );
});
