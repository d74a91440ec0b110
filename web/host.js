// The page host: fetches the text resources, loads the module, and drives it.
// Frames run only while the scene wants them (after an input, for a first
// frame, a waiting task or a key press); an idle page costs nothing.
//
// This file imports nothing at load: the rest of the page is imported inside
// boot(), so a file that is missing or broken shows the crash screen instead
// of leaving the loading text up for ever.

// --- The page's state, all of it ---
const app = document.getElementById('app');
let kc = null; // the C API, once the module runs
let renderer = null;
let services = null; // the browser services C++ calls, once services.js is loaded
let stats = null; // the services' counters, once services.js is loaded
let restOfModule = null; // how the module's second file came in, once loading.js is loaded
let afterRest = Promise.resolve(); // settles once that file came, failed, or is none
let shareFailed = () => '';
let crashed = false;
let started = false; // the scene has started
let firstFrameTexts = false; // the texts the first frame reads are in too
// Texts for the bottom notification that came before the first board.
let notesBeforeBoard = [];
let updates = null; // the new-version watch (update.js), once the first board is up
// How long the start may go without a byte of the app arriving before the
// page gives up (a test can shorten it).
const START_TIMEOUT_MS = Number(globalThis.kcStartTimeoutMs) || 10000;

// The page's texts (i18n.js) once imported; until then, and if it cannot be,
// the English ones the build wrote into the page.
let texts = null;
function text(id, args = {}) {
  if (texts) return texts.webText(id, args);
  let english = {};
  try {
    english = JSON.parse(document.getElementById('kc-web-texts')?.textContent || '{}');
  } catch {
    // A page without them shows the ids.
  }
  return String(english[id] ?? id).replace(/\{(\w+)\}/g, (_, name) => String(args[name] ?? ''));
}

// title is the id of a web text; detail is technical and stays as it is.
function showCrash(title, detail) {
  if (crashed) return;
  // What the module traced before it failed helps to tell why.
  try {
    kc?.flush_log();
  } catch {
    // The module is past answering.
  }
  crashed = true;
  title = text(title);
  console.error(`${title}${detail ? `: ${detail}` : ''}`);
  const box = document.createElement('div');
  box.className = 'crash';
  box.setAttribute('role', 'alert');
  const h = document.createElement('h1');
  h.textContent = title;
  const p = document.createElement('p');
  p.textContent = text('crash_text');
  const d = document.createElement('pre');
  d.textContent = detail ? String(detail).slice(0, 500) : '';
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text('crash_reload');
  b.addEventListener('click', () => location.reload());
  box.append(h, p, d, b);
  document.body.replaceChildren(box);
  b.focus();
}

// Every call into the module goes through here: a trap inside it shows the
// crash screen instead of leaving a page that no longer answers.
function guard(fn) {
  if (crashed) return undefined;
  try {
    return fn();
  } catch (err) {
    showCrash('crash_wrong', err && (err.stack || err.message || String(err)));
    return undefined;
  }
}

// The frame loop (frames.js) once the module runs; until then an input or a
// frame has nothing to reach.
let frames = null;
const applyChanges = () => frames?.applyChanges();
const flushLogSoon = () => frames?.flushLogSoon();
const requestFrame = () => frames?.requestFrame();
const input = (fn, eventTime) => frames?.input(fn, eventTime);
const fromPage = (fn) => frames?.fromPage(fn);

// Once the first board is painted: the offline cache fills, never competing
// with it, and the texts that came before it are shown.
// The picture pack and the offline cache come after the rest of the module:
// on a slow link a tap needs the one sooner than the gallery needs the others.
function onFirstBoard() {
  afterRest
    .then(() => {
      renderer.pictures.load();
      return import('./update.js');
    })
    .then(({ watchForUpdates }) => {
      updates = watchForUpdates({ app, notify, language: document.documentElement.lang });
    })
    .catch((err) => console.warn(`offline cache: ${err.message || err}`));
  const notes = notesBeforeBoard;
  notesBeforeBoard = null;
  for (const text of notes) notify(text);
}

// The page drawn into pixels (capture.js), asked for at the first capture:
// a page that never shares never loads it.
async function rasterise(screen) {
  const { rasterise: draw } = await import('./capture.js');
  return draw(screen);
}

// The drawn page for the screenshot. A page that cannot be drawn or read (a
// tainted or lost canvas, no memory) hands C++ no pixels, so the capture ends
// without a share, and the user is told; the next share starts afresh.
async function capture() {
  let canvas = null;
  let rgba = null;
  try {
    canvas = await rasterise(services.screenSize());
    if (canvas && canvas.width && canvas.height)
      rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  } catch (err) {
    console.warn(`capture failed: ${err.message || err}`);
  }
  const handed = guard(() => {
    const ptr = rgba ? kc.module._malloc(rgba.length) : 0;
    if (!ptr) {
      kc.set_frame_pixels(0, 0, 0);
      return false;
    }
    kc.module.HEAPU8.set(rgba, ptr);
    kc.set_frame_pixels(ptr, canvas.width, canvas.height);
    kc.module._free(ptr);
    return true;
  });
  if (!handed) notify(shareFailed());
  return canvas;
}

// The back key: Escape, and the browser's or Android's back button through a
// history entry the page keeps for it. Browsers only honour an entry added
// after the user has interacted, so it is added on the first tap. Some refuse
// many entries in a short time with an exception: the back key then waits for
// the next tap to arm it again.
function pushBackEntry() {
  try {
    history.pushState({ kcBack: true }, '');
    return true;
  } catch (err) {
    console.debug(`back key: ${err.name || err}`);
    return false;
  }
}

function installBackKey() {
  addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !e.repeat) input(() => kc.back_key());
  });
  let armed = false;
  const arm = () => {
    if (!armed) armed = pushBackEntry();
  };
  addEventListener('pointerdown', arm, { capture: true, passive: true });
  addEventListener('keydown', arm, { capture: true, passive: true });
  addEventListener('popstate', () => {
    if (!armed) return;
    input(() => kc.back_key());
    armed = pushBackEntry();
  });
}

// A short text in the app's bottom notification, for what the page itself has
// to say (a share that failed, settings that cannot be saved, a new version).
// Texts that come before the first board wait for it: the panel that shows
// them is ready only then.
function notify(text) {
  if (!text || crashed) return;
  if (!kc || !frames?.firstBoard) {
    notesBeforeBoard?.push(text);
    return;
  }
  input(() => withString(text, (ptr, length) => kc.notify(ptr, length)));
}

// Calls fn with a UTF-8 copy of text in the module's memory and its length
// in bytes: a NUL inside the text is part of it, not its end.
function withString(text, fn) {
  const length = kc.module.lengthBytesUTF8(text);
  const ptr = kc.module._malloc(length + 1);
  if (!ptr) return;
  try {
    kc.module.stringToUTF8(text, ptr, length + 1);
    fn(ptr, length);
  } finally {
    kc.module._free(ptr);
  }
}

// The start gives up once nothing of the app has arrived for START_TIMEOUT_MS:
// a slow link starts late, only a stalled one stops. What arrives is a file
// that finished loading, or bytes counted on the loading screen's bar. The
// first frame is not waited for: a tab opened in the background draws nothing
// until it is shown.
let lastArrival = performance.now();
let bytesSeen = 0;
let arrivals = null;
try {
  arrivals = new PerformanceObserver(() => {
    lastArrival = performance.now();
  });
  arrivals.observe({ type: 'resource' });
} catch {
  // Without it, the counted bytes alone keep the start alive.
}
const startWatchdog = setInterval(
  () => {
    if ((started && firstFrameTexts) || crashed) {
      clearInterval(startWatchdog);
      arrivals?.disconnect();
      return;
    }
    const bytes = globalThis.kcLoadProgress?.done ?? 0;
    if (bytes !== bytesSeen) {
      bytesSeen = bytes;
      lastArrival = performance.now();
    }
    if (performance.now() - lastArrival < START_TIMEOUT_MS) return;
    clearInterval(startWatchdog);
    arrivals?.disconnect();
    showCrash('crash_not_started', text('crash_stalled', { seconds: START_TIMEOUT_MS / 1000 }));
  },
  Math.min(500, START_TIMEOUT_MS / 4),
);

// The rest of the page, or null (the crash screen is up) when a file of it
// is missing or broken.
async function importParts() {
  try {
    const [rendering, serving, linking, looping, loading, i18n] = await Promise.all([
      import('./renderer.js'),
      import('./services.js'),
      import('./playerlink.js'),
      import('./frames.js'),
      import('./loading.js'),
      import('./i18n.js'),
    ]);
    ({ stats, shareFailed } = serving);
    restOfModule = loading.rest;
    afterRest = loading.restArrived;
    texts = i18n;
    return {
      i18n,
      Renderer: rendering.Renderer,
      createServices: serving.createServices,
      createPlayerLink: linking.createPlayerLink,
      createFrameLoop: looping.createFrameLoop,
      loading,
    };
  } catch (err) {
    showCrash('crash_not_loaded', err && (err.message || String(err)));
    return null;
  }
}

// The browser services C++ calls, their answers delivered as inputs.
function createPageServices(parts, resources, language) {
  services = parts.createServices(resources, {
    language,
    notify: (text) => notify(text),
    orientationRefused: () => kc && input(() => kc.orientation_refused()),
    // A picked file arrives after the tap that asked for it, as an input of its own.
    filePicked: (text) => kc && input(() => withString(text, (ptr, length) => kc.file_picked(ptr, length))),
    fileRefused: (tooLarge) => kc && input(() => kc.file_refused(tooLarge ? 1 : 0)),
    storageChanged: (key) => kc && started && input(() => withString(key, (ptr) => kc.storage_changed(ptr))),
  });
  // The player view's channel: its answers come later than any tap.
  services.players = parts.createPlayerLink({
    asked: () => kc && fromPage(() => kc.player_asked()),
    link: (state, room, code) =>
      kc && fromPage(() => withString(room, (r) => withString(code, (c) => kc.player_link(state, r, c)))),
    expectPicture: (id) => renderer?.pictures.expect(id),
    definePicture: (id, svg) => renderer?.pictures.define(id, svg),
  });
}

// The running module ({ module, firstFrame: the stat blocks fetched }), once it
// and the text resources of the start are in;
// null (the crash screen is up) when either failed.
async function loadModule(loading, resources, language, pageTexts) {
  let texts = null;
  // The module compiles while the resources download.
  const module = loading
    .loadModuleFactory()
    .then((create) =>
      create({
        kcServices: services,
        locateFile: (path) => path,
        instantiateWasm: loading.instantiate(
          (title, detail) => pageTexts.then(() => showCrash(title, detail)),
          () => texts.firstFrame,
        ),
        print: (text) => console.debug(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => showCrash('crash_stopped', what),
      }),
    )
    .then((m) => {
      performance.mark('kc-module');
      return m;
    });
  texts = loading.fetchTextResources(resources, module);
  const fetched = Promise.all([texts.start, loading.fetchLanguage(resources, language)]).then(() =>
    performance.mark('kc-resources'),
  );
  try {
    const [loaded] = await Promise.all([module, fetched]);
    return { module: loaded, firstFrame: texts.firstFrame };
  } catch (err) {
    // Told in the page's language: its texts are a small fetch that never fails.
    await pageTexts;
    showCrash('crash_not_loaded', err && (err.message || String(err)));
    return null;
  }
}

// The frame loop and the renderer over the page, each input handed to C++.
function createDrawing(parts) {
  frames = parts.createFrameLoop({
    kc,
    stats,
    guard,
    crashed: () => crashed,
    capture,
    afterChanges: () => updates?.markOffer(),
    pictures: () => renderer.pictures,
    renderer: () => renderer,
    firstBoard: onFirstBoard,
  });
  app.replaceChildren();
  renderer = new parts.Renderer(app, {
    click: (id, at) => input(() => kc.click(id), at),
    slide: (id, value, at) => input(() => kc.slide(id, value), at),
    choose: (id, index, at) => input(() => kc.choose(id, index), at),
    type: (id, text, at) => input(() => withString(text, (ptr, length) => kc.type(id, ptr, length)), at),
    submit: (id, at) => input(() => kc.submit(id), at),
    // The end of a motion is no tap: its effect is drawn, and nothing is measured.
    motionEnded: (id, play) => fromPage(() => kc.motion_ended(id, play)),
  });
}

// The page in a language: its own texts, the lang attribute, the title and
// the installed app's name (a manifest per language, written at assembly).
function showLanguage(tag) {
  texts.translatePage(document);
  document.documentElement.lang = tag;
  document.title = text('app_name');
  document.querySelector('meta[name="description"]')?.setAttribute('content', text('app_description'));
  // The tag on the cell whose turn it is is drawn by the style sheet.
  document.documentElement.style.setProperty('--kc-turn-tag', JSON.stringify(text('turn_tag')));
  setManifest(tag);
}

// The installed app's name and description, in a manifest of the language.
function setManifest(tag) {
  document
    .querySelector('link[rel="manifest"]')
    ?.setAttribute('href', tag === 'en' ? 'manifest.webmanifest' : `manifest.${tag}.webmanifest`);
}

// The language the page starts in: its texts arrive while the module loads.
function chooseLanguage(i18n) {
  const language = i18n.chooseLanguage({
    search: location.search,
    stored: i18n.storedLanguage(),
    preferred: navigator.languages,
  });
  // As soon as it is known: the browser may read the manifest at any time.
  setManifest(language);
  const pageTexts = i18n.fetchTexts(language).then((fetched) => {
    if (!fetched || crashed) return;
    i18n.useTexts(language, fetched);
    showLanguage(language);
  });
  return { language, pageTexts };
}

async function boot() {
  performance.mark('kc-boot');
  // The loader script has run by now: its bytes are in.
  const loader = performance.getEntriesByName(new URL('kc.js', location.href).href)[0];
  globalThis.kcLoadProgress?.add(loader?.decodedBodySize || 0);
  const parts = await importParts();
  if (!parts) return;
  const { language, pageTexts } = chooseLanguage(parts.i18n);
  const resources = new Map();
  createPageServices(parts, resources, language);
  const loaded = await loadModule(parts.loading, resources, language, pageTexts);
  await pageTexts;
  if (!loaded || crashed) return;
  kc = guard(() => parts.loading.bindApi(loaded.module));
  if (!kc) return;
  createDrawing(parts);
  const start = () => guard(() => kc.start());
  if (!(await parts.loading.startInParts(start, () => crashed))) {
    showCrash('crash_not_built', text('crash_no_scene'));
    return;
  }
  started = true;
  // A language resource the module could not take leaves it in English: so is the page.
  const used = kc.module.UTF8ToString(kc.language());
  if (used !== parts.i18n.textLanguage()) {
    if (used === 'en') parts.i18n.useTexts('en', {});
    showLanguage(used);
  }
  await parts.loading.nextTask();
  applyChanges();
  flushLogSoon();
  performance.mark('kc-started');
  // The first frame reads the stat blocks.
  await loaded.firstFrame;
  firstFrameTexts = true;
  if (crashed) return;
  installBackKey();
  requestFrame();
}

// For tests, the benchmark and debugging from the console.
globalThis.kcHost = {
  get stats() {
    return stats;
  },
  get ready() {
    return Boolean(frames?.firstBoard) && !crashed;
  },
  get crashed() {
    return crashed;
  },
  // The module's second file: in yet, and how many times a call had to fetch it on the spot.
  get rest() {
    return restOfModule && { ...restOfModule };
  },
  // No frame scheduled or ending: the DOM shows everything the scene did.
  get idle() {
    return frames?.idle ?? true;
  },
  apply: (batch) => renderer && renderer.apply(batch),
  selftestFault: () => guard(() => kc.selftest_fault()),
  selftestDecimal: (text) => {
    let value = NaN;
    guard(() => withString(text, (ptr, length) => (value = kc.selftest_decimal(ptr, length))));
    return value;
  },
  notify: (text) => notify(String(text)),
  // The first broken invariant of the scene, or '' when all hold.
  selfCheck: () => guard(() => kc.module.UTF8ToString(kc.self_check())) ?? '',
  capture: async () => {
    const canvas = await rasterise(services.screenSize());
    return { width: canvas.width, height: canvas.height };
  },
  // The benchmark's probes: the page drawn into pixels, the stat-block parse
  // and the screenshot's encoding, each timed in this page (milliseconds).
  bench: {
    statBlockParse: (reps = 1) => guard(() => kc.bench_statblock_parse(reps)) ?? -1,
    // The WAV bytes the module makes for a clip, as an array; null without a recipe.
    soundClip: (name) => {
      guard(() => withString(String(name), (ptr) => kc.bench_make_sound(ptr)));
      const bytes = services?.soundClipBytes(String(name));
      return bytes ? [...bytes] : null;
    },
    statBlockText: () => {
      const bytes = services?.textResource(services.resourceNames.statBlocks);
      return bytes ? new TextDecoder().decode(bytes) : '';
    },
    rasterise: async () => {
      const start = performance.now();
      const canvas = await rasterise(services.screenSize());
      return { ms: performance.now() - start, canvas };
    },
    pngEncode: (canvas) => {
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const ptr = kc.module._malloc(rgba.length);
      if (!ptr) return -1;
      try {
        kc.module.HEAPU8.set(rgba, ptr);
        return guard(() => kc.bench_png_encode(ptr, canvas.width, canvas.height)) ?? -1;
      } finally {
        kc.module._free(ptr);
      }
    },
  },
};

addEventListener('unhandledrejection', (e) => {
  if (!kc) showCrash('crash_not_loaded', e.reason && (e.reason.message || String(e.reason)));
});

boot();
