// The module's code by function and by source area, from the named module
// that bench/wasm/names-build.sh links (same code as shipped, names kept):
//   node bench/wasm/areas.mjs [BUILD] [N]      # default build, top 20
// A function's area is the folder of the object files that define it (their
// symbols, read with llvm-nm); a function several areas define (an inline
// template) counts as "shared"; one no object defines comes from Emscripten's
// system libraries, named by the library that holds it. Code from the
// general JSON library's headers counts apart, whichever object holds it.
// Needs wasm-objdump (Debian's wabt), llvm-nm and llvm-cxxfilt.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, statSync } from 'node:fs';
import { basename, join, relative, resolve } from 'node:path';

const build = resolve(process.argv[2] ?? process.env.KC_BUILD_DIR ?? 'build');
const top = Number(process.argv[3] ?? 20);
const wasm = join(build, 'wasm-names', 'kc.wasm');
const run = (cmd, args, input) =>
  execFileSync(cmd, args, { input, encoding: 'utf8', maxBuffer: 1 << 28, stdio: ['pipe', 'pipe', 'ignore'] });

function listObjects(dir) {
  const out = [];
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...listObjects(path));
    else if (name.endsWith('.o')) out.push(path);
  }
  return out;
}

// The area of an object of the wasm build, from its path.
function areaOf(object) {
  const rel = relative(join(build, 'wasm'), object);
  let m = rel.match(/CMakeFiles\/kc_([a-z]+)\.dir\/([a-z]+)\//);
  if (m) return `src/${m[2]}`;
  if (/kc_app\.dir/.test(rel)) return 'content (generated)';
  if (/kc_sound_recipes/.test(rel)) return 'tools/sound_synth';
  if (/kc\.dir\/cpp\//.test(rel)) return 'web/cpp';
  return rel;
}

const definedBy = new Map(); // mangled name -> set of areas
// The symbols a file defines; none for one llvm-nm cannot read.
function symbols(file) {
  try {
    return run('llvm-nm', ['--defined-only', '--format=just-symbols', file]).split('\n');
  } catch {
    return [];
  }
}
function addDefinitions(file, area) {
  for (const sym of symbols(file)) {
    if (!sym) continue;
    if (!definedBy.has(sym)) definedBy.set(sym, new Set());
    definedBy.get(sym).add(area);
  }
}
for (const o of listObjects(join(build, 'wasm'))) addDefinitions(o, areaOf(o));
// The cache may hold several builds of one system library (libc-optz.a beside
// libc.a, emmalloc beside dlmalloc): a symbol goes to the first that has it.
const systemOf = new Map();
// The link takes the allocator from the libraries built for link-time
// optimisation (lto/): for the one the link chose, they come first.
const sysroot = join(build, 'em-cache', 'sysroot', 'lib', 'wasm32-emscripten');
const libraries = (dir) =>
  existsSync(dir)
    ? readdirSync(dir)
        .filter((f) => f.endsWith('.a'))
        .sort()
        .map((f) => join(dir, f))
    : [];
const codeListing = run('wasm-objdump', ['-x', '-j', 'Code', wasm]);
const allocator = /emmalloc/.test(codeListing) ? 'emmalloc' : 'dlmalloc';
const ordered = [...libraries(sysroot), ...libraries(join(sysroot, 'lto'))].sort(
  (a, b) => Number(!a.includes(allocator)) - Number(!b.includes(allocator)),
);
for (const lib of ordered) {
  const name = `system: ${basename(lib)
    .replace(/^lib|\.a$/g, '')
    .replace(/-.*$/, '')}`;
  for (const sym of symbols(lib))
    if (sym && !sym.endsWith(':') && !definedBy.has(sym) && !systemOf.has(sym)) systemOf.set(sym, name);
}

const header = run('wasm-objdump', ['-h', wasm]);
const codeTotal = parseInt(header.match(/^ *Code .*\(size=0x([0-9a-f]+)\)/m)[1], 16);
const functions = [];
for (const line of codeListing.split('\n')) {
  const m = line.match(/^ - func\[\d+\] size=(\d+) <(.*)>$/);
  if (m) functions.push({ size: Number(m[1]), name: m[2] });
}
const demangled = run('llvm-cxxfilt', [], functions.map((f) => f.name).join('\n') + '\n').split('\n');
functions.forEach((f, i) => (f.pretty = demangled[i] || f.name));

const areas = new Map();
for (const f of functions) {
  let area;
  if (f.name.includes('8nlohmann')) area = 'nlohmann (JSON library headers)';
  else {
    const by = definedBy.get(f.name);
    if (by) area = by.size === 1 ? [...by][0] : 'shared (inline, several areas)';
    else area = systemOf.get(f.name) ?? (f.name.startsWith('_Z') ? 'unmatched C++' : 'unmatched');
  }
  const a = areas.get(area) ?? { bytes: 0, count: 0 };
  a.bytes += f.size;
  a.count += 1;
  areas.set(area, a);
}

const pct = (n) => ((100 * n) / codeTotal).toFixed(1).padStart(5);
console.log(`code section: ${codeTotal} bytes, ${functions.length} functions (${wasm})`);
console.log(`\nlargest ${top} functions:`);
for (const f of [...functions].sort((a, b) => b.size - a.size).slice(0, top))
  console.log(`${String(f.size).padStart(7)}  ${pct(f.size)}%  ${f.pretty.slice(0, 110)}`);
console.log('\nby source area:');
for (const [area, a] of [...areas].sort((x, y) => y[1].bytes - x[1].bytes))
  console.log(`${String(a.bytes).padStart(7)}  ${pct(a.bytes)}%  ${String(a.count).padStart(5)} functions  ${area}`);
