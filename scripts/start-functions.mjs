// Writes web/start-functions.txt: the module's functions that a start runs,
// which the wasm build keeps in kc.wasm (web/CMakeLists.txt cuts the rest off
// into kc.rest.wasm). It serves the built site with the whole module
// (kc.whole.wasm, names kept) in place of kc.wasm, starts the app in headless
// chromium the ways a game master does (tests/browser/starts.mjs: a first
// launch, a return, a tablet, another language, creatures and heroes of
// their own) and lists every function the browser compiled on its first call during
// those starts. Run it after a change to what a start does, then build again:
//   node scripts/start-functions.mjs [--build DIR]
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { BUILD, REPO, openApp, settle } from '../tests/browser/harness.mjs';
import { PHONE, STARTS, storedBy } from '../tests/browser/starts.mjs';
import { launchChromium } from './chromium.mjs';
import { startServer } from './serve.mjs';

const at = process.argv.indexOf('--build');
const build = at > 0 ? process.argv[at + 1] : BUILD;
const whole = join(build, 'wasm', 'web', 'kc.whole.wasm');
const out = join(REPO, 'web', 'start-functions.txt');

// The function names of a module's name section, by function index.
function functionNames(bytes) {
  let p = 8;
  const u32 = () => {
    let r = 0;
    for (let shift = 0; ; shift += 7) {
      const b = bytes[p++];
      r += (b & 0x7f) * 2 ** shift;
      if (!(b & 0x80)) return r;
    }
  };
  const names = new Map();
  while (p < bytes.length) {
    const id = bytes[p++];
    const size = u32();
    const end = p + size;
    if (id === 0) {
      const length = u32();
      const name = new TextDecoder().decode(bytes.subarray(p, p + length));
      p += length;
      while (name === 'name' && p < end) {
        const sub = bytes[p++];
        const subSize = u32();
        const subEnd = p + subSize;
        if (sub === 1)
          for (let n = u32(); n > 0; n--) {
            const index = u32();
            const len = u32();
            names.set(index, new TextDecoder().decode(bytes.subarray(p, p + len)));
            p += len;
          }
        p = subEnd;
      }
    }
    p = end;
  }
  return names;
}

const site = await mkdtemp(join(tmpdir(), 'kc-start-functions-'));
let server = null;
let browser = null;
try {
  await cp(join(build, 'site'), site, { recursive: true });
  for (const f of ['kc.wasm', 'kc.wasm.br', 'kc.wasm.gz', 'kc.rest.wasm', 'kc.rest.wasm.br', 'kc.rest.wasm.gz'])
    await rm(join(site, f), { force: true });
  const bytes = new Uint8Array(await readFile(whole));
  await writeFile(join(site, 'kc.wasm'), bytes);
  const names = functionNames(bytes);
  if (names.size === 0) throw new Error(`${whole} has no function names`);

  server = await startServer({ root: site });
  browser = await launchChromium();
  const ran = new Set();
  for (const start of STARTS) {
    const stored = await storedBy(browser, server.url, start);
    // A page of its own, traced from its first request: the compiled code of
    // an earlier page would hide the functions it shares.
    const app = await openApp(browser, server.url, {
      ...start.options,
      viewport: start.options.viewport ?? PHONE,
      route: async (page) => {
        await page.addInitScript((pairs) => {
          for (const [k, v] of pairs) localStorage.setItem(k, v);
        }, stored);
        await browser.startTracing(page, { categories: ['v8.wasm'] });
      },
    });
    try {
      await settle(app.page);
      const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
      let count = 0;
      for (const e of events)
        if (e.name === 'wasm.CompileLazy' && names.has(e.args?.func_index)) {
          ran.add(names.get(e.args.func_index));
          count++;
        }
      if (count === 0) throw new Error(`no function compiled during ${start.name}: is lazy compilation off?`);
      if (app.errors.length) throw new Error(`${start.name}: ${app.errors.join('; ')}`);
      console.log(`start-functions: ${start.name}, ${count} functions`);
    } finally {
      await app.close();
    }
  }
  await writeFile(out, [...ran].sort().join('\n') + '\n');
  console.log(`start-functions: ${ran.size} functions -> web/start-functions.txt`);
} finally {
  await browser?.close();
  await server?.close();
  await rm(site, { recursive: true, force: true });
}
