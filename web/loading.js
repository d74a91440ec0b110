// The module's loading, imported by the host's boot(): the text resources
// with their bytes counted for the loading screen, the module's loader and
// its early compile, and the module's C API.
import { STORAGE_PREFIX } from './services/preferences.js';
import shared from './services/shared.json' with { type: 'json' };

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = src;
    s.onload = resolve;
    s.onerror = () => reject(new Error(`cannot load ${src}`));
    document.head.appendChild(s);
  });
}

// A response's bytes, counted for the loading screen as they arrive.
async function countedBytes(response) {
  const progress = globalThis.kcLoadProgress;
  if (!response.body?.getReader) {
    const bytes = new Uint8Array(await response.arrayBuffer());
    progress?.add(bytes.length);
    return bytes;
  }
  const reader = response.body.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    size += value.length;
    progress?.add(value.length);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

// Text resources are read synchronously by C++, so each is fetched before the
// part that reads it; into the map the services already hold. The start reads
// all but the stat blocks and the monsters' descriptions (start); those two
// are read at the first frame (firstFrame), and asked for only once moduleIn
// settles: on a slow link the module then has the link to itself, and they
// come while the scene is built.
export function fetchTextResources(resources, moduleIn) {
  // A resource is named by its file without the extension.
  const nameOf = (file) => file.replace(/\.[^.]*$/, '');
  const one = async (file) => {
    try {
      const r = await fetch(`res/text/${file}`);
      if (!r.ok) throw new Error(`HTTP ${r.status}`);
      const bytes = await countedBytes(r);
      resources.set(nameOf(file), bytes);
    } catch (err) {
      // The app runs without it; its part shows the fallback.
      console.warn(`text resource ${file}: ${err.message || err}`);
    }
  };
  const names = fetch('res/text/index.json')
    .then((r) => (r.ok ? r.json() : []))
    .catch((err) => {
      console.warn(`text resources: ${err.message || err}`);
      return [];
    })
    .then((list) =>
      (Array.isArray(list) ? list : []).filter((n) => typeof n === 'string' && /^[A-Za-z0-9_.-]+$/.test(n)),
    );
  const atFirstFrame = shared.readAtFirstFrame.map((key) => shared.resources[key]);
  const late = (file) => atFirstFrame.includes(nameOf(file));
  return {
    start: names.then((files) => Promise.all(files.filter((f) => !late(f)).map(one))),
    firstFrame: names.then((files) =>
      Promise.all(
        files.filter(late).map((f) =>
          moduleIn.then(
            () => one(f),
            () => undefined,
          ),
        ),
      ),
    ),
  };
}

// The language's texts for the module (res/i18n/<tag>.json), as the text
// resource "language"; English is built in. Without it the app starts in English.
export async function fetchLanguage(resources, tag) {
  if (tag === 'en' || !/^[A-Za-z0-9-]+$/.test(tag)) return;
  try {
    const r = await fetch(`res/i18n/${tag}.json`);
    if (!r.ok) throw new Error(`HTTP ${r.status}`);
    resources.set('language', await countedBytes(r));
  } catch (err) {
    console.warn(`language ${tag}: ${err.message || err}; English in use`);
  }
}

// The module comes in two files (web/CMakeLists.txt): kc.wasm, the functions
// a start runs with all the data, and kc.rest.wasm, the other functions. Until
// the rest is in, each of its functions is a stand-in that kc.wasm imports
// from "p", named by the function's slot in the table; the rest, once
// instantiated, puts its functions into those slots. Its download begins
// once kc.wasm and then the texts of the first frame are in (restAfter), while
// the scene starts; a call that reaches the rest
// before that download ended takes it on the spot, the page waiting. A start
// that brings back a stored fight runs much of the rest: then both files are
// fetched at once, and the scene starts when both are in.
export const rest = { in: false, onTheSpot: 0, failed: '' };
// Settles once the rest is in, or its download failed (a call then takes it on
// the spot), or there is none: what waits behind it on the link may come.
let restSettled = () => {};
export const restArrived = new Promise((resolve) => (restSettled = resolve));

function storedFight() {
  try {
    return localStorage.getItem(STORAGE_PREFIX + shared.savedFight) !== null;
  } catch {
    return false;
  }
}

function restOfModule(restAfter) {
  let primary = null;
  let bytes = null;
  let instance = null;
  let table = null;
  const attach = (module) => {
    if (!instance) instance = new WebAssembly.Instance(module, { m: primary.exports });
    // Its functions are in the table now: the bytes are not needed again.
    bytes = null;
    rest.in = true;
    restSettled();
  };
  const onTheSpot = () => {
    rest.onTheSpot++;
    if (!bytes) {
      const xhr = new XMLHttpRequest();
      xhr.open('GET', 'kc.rest.wasm', false);
      xhr.overrideMimeType('text/plain; charset=x-user-defined');
      xhr.send();
      if (xhr.status !== 200) throw new Error(`kc.rest.wasm: HTTP ${xhr.status}`);
      const text = xhr.responseText;
      bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    }
    attach(new WebAssembly.Module(bytes));
  };
  let download = null;
  const fetchRest = () =>
    (download ??= fetch('kc.rest.wasm')
      .then((r) => {
        if (!r.ok) throw new Error(`HTTP ${r.status}`);
        return r.arrayBuffer();
      })
      .then((buffer) => {
        bytes ??= new Uint8Array(buffer);
        return WebAssembly.compile(bytes);
      }));
  const wanted = storedFight();
  if (wanted) fetchRest().catch(() => {});
  return {
    standIns: new Proxy(
      {},
      {
        get:
          (_, slot) =>
          (...args) => {
            if (!instance) onTheSpot();
            table ??= Object.values(primary.exports).find((v) => v instanceof WebAssembly.Table);
            return table.get(Number(slot))(...args);
          },
      },
    ),
    // kc.wasm is instantiated: the rest is fetched, where there is one.
    // Settles once the start may begin.
    primaryIn(module, inst) {
      primary = inst;
      if (!WebAssembly.Module.imports(module).some((i) => i.module === 'p')) {
        rest.in = true;
        restSettled();
        return Promise.resolve();
      }
      const attached = (wanted ? fetchRest() : restAfter().then(fetchRest))
        .then((m) => attach(m))
        .catch((err) => {
          // Taken again on the spot at the first call that needs it.
          rest.failed = err.message || String(err);
          restSettled();
          console.warn(`kc.rest.wasm: ${rest.failed}`);
        });
      return wanted ? attached : Promise.resolve();
    },
  };
}

// The loader's instantiateWasm hook: the module web/compile.js began to
// compile while the page loaded, or, without one, the module fetched and
// compiled now. A compile that failed is tried once more from a fresh
// download before the page gives up (showCrash).
export function instantiate(showCrash, restAfter) {
  const compiled = globalThis.kcCompiledModule;
  const parts = restOfModule(restAfter);
  return (loaderImports, receive) => {
    const imports = { ...loaderImports, p: parts.standIns };
    const fresh = () =>
      fetch('kc.wasm', { cache: 'no-cache' })
        .then((r) => {
          if (!r.ok) throw new Error(`kc.wasm: HTTP ${r.status}`);
          return r.arrayBuffer();
        })
        .then((buffer) => WebAssembly.instantiate(buffer, imports));
    (compiled
      ? compiled
          .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ({ module, instance })))
          .catch(fresh)
      : fresh()
    )
      .then(({ module, instance }) => parts.primaryIn(module, instance).then(() => receive(instance, module)))
      .catch((err) => showCrash('crash_not_loaded', err && (err.message || String(err))));
    return {};
  };
}

export function loadModuleFactory() {
  if (globalThis.createKcModule) return Promise.resolve(globalThis.createKcModule);
  return loadScript('kc.js').then(() => globalThis.createKcModule);
}

export function bindApi(module) {
  const api = { module };
  for (const name of [
    'start',
    'language',
    'frame',
    'end_of_frame',
    'needs_frame',
    'take_changes',
    'click',
    'slide',
    'choose',
    'type',
    'submit',
    'back_key',
    'motion_ended',
    'flush_log',
    'wants_capture',
    'set_frame_pixels',
    'notify',
    'orientation_refused',
    'file_picked',
    'file_refused',
    'storage_changed',
    'player_asked',
    'player_link',
    'self_check',
    'selftest_fault',
    'selftest_decimal',
    'bench_statblock_parse',
    'bench_png_encode',
    'bench_make_sound',
  ]) {
    const fn = module[`_kc_${name}`];
    if (typeof fn !== 'function') throw new Error(`the module lacks kc_${name}`);
    api[name] = fn;
  }
  return api;
}

// Resolves in a task of its own, after what the page has waiting.
export function nextTask() {
  return new Promise((resume) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resume;
    channel.port2.postMessage(0);
  });
}

// The scene is built a part at a time: start() answers 2 while parts are left
// (kc_start), 1 once the scene has started, anything else when it could not.
// The page's own tasks run between the parts once a task has run for
// PART_TASK_MS: one long start would hold everything else up, a tap on the
// loading screen included. A fast device builds several parts in one task.
const PART_TASK_MS = 12;

export async function startInParts(start, stopped) {
  let since = -Infinity;
  for (;;) {
    if (performance.now() - since >= PART_TASK_MS) {
      await nextTask();
      if (stopped()) return false;
      since = performance.now();
    }
    const step = start();
    if (step !== 2) return step === 1;
  }
}
