// Browser figures of the built site in headless chromium, each beside its goal.
// Prints figures and asserts nothing.
//   code:       wasm + JS + CSS of the site, brotli (quality 11)
//   first visit: every byte the server sends to a new visitor until the offline
//               cache is complete (service worker on), with the request count
//   cold:       navigation to the first frame with cell_1's picture painted
//               (seen by this script's own probe, beside the page's
//               kc-first-board mark) in a new browser context, median of N
//   warm:       the same again in that context (its HTTP cache warm)
//   slow:       the cold start on a slow phone: CPU 4x slower, 1.6 Mbit/s,
//               150 ms round trip (DevTools protocol), median of S
//   idle:       main-thread task time of the board left alone, in three windows
//               of 30 s: the first after the start, and the last, a minute on
//   DOM:        elements in the page once the board is drawn
//   library:    the stat-block parse of the page's module beside JSON.parse of
//               the same text in the same page, and the first frame's length
//   screenshot: the page drawn into pixels at 1080x1920, their PNG encoding by
//               the module beside canvas.toBlob, and a real share
//   idle CPU:   main-thread task time of the page in 5 s after a share
//   taps:       a tap on a cell and a heavy hit with six monsters, from the
//               finger's lift (the click) to the DOM updated
//   Lighthouse: mobile performance score (Debian's chromium), median of L runs
// Usage: node bench/browser/startup.mjs [--loads N] [--slow-loads S] [--taps M]
//        [--lighthouse L] [--cpu-slowdown X] [--site DIR]
import { promises as fs } from 'node:fs';
import { dirname, extname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlib } from 'node:zlib';
import { findChromium, launchChromium } from '../../scripts/chromium.mjs';
import { startServer } from '../../scripts/serve.mjs';
import { returningUser } from './common.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
};
const site = resolve(opt('--site', join(resolve(repo, process.env.KC_BUILD_DIR || 'build'), 'site')));
const LOADS = Number(opt('--loads', 9));
const SLOW_LOADS = Number(opt('--slow-loads', 5));
// The slow phone: Lighthouse's mobile CPU and a slow 4G link.
const SLOW = { cpu: 4, downloadBitsPerSecond: 1.6e6, uploadBitsPerSecond: 750e3, rttMs: 150 };
const IDLE_SECONDS = 30;
const IDLE_WINDOWS = 3;
const TAPS = Number(opt('--taps', 21));
const LIGHTHOUSE = Number(opt('--lighthouse', 3));
// --categories a,b: the Lighthouse categories besides performance (accessibility,
// best-practices, seo), each printed with the audits it failed.
const CATEGORIES = (args.includes('--categories') ? args[args.indexOf('--categories') + 1] || '' : '')
  .split(',')
  .filter(Boolean);
const CPU = Number(opt('--cpu-slowdown', 1));
// --only a,b: just those parts (code, visit, start, slow, idle, library, screenshot, taps, lighthouse).
const ONLY = opt('--only', '').split(',').filter(Boolean);
const part = (name) => !ONLY.length || ONLY.includes(name);
const REPS = 15;
const PHONE = { width: 390, height: 844 };
// 1080 x 1920 device pixels, the screenshot's size.
const CAPTURE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 };

const median = (xs) => {
  const s = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const ms = (x) => (x >= 1000 ? `${(x / 1000).toFixed(2)} s` : `${x.toFixed(1)} ms`);
const kb = (x) => `${(x / 1000).toFixed(1)} KB`;
const kib = (x) => `${(x / 1024).toFixed(1)} KiB`;
const spread = (xs) => `min ${ms(Math.min(...xs))}, max ${ms(Math.max(...xs))}`;

// Every figure with its goal; printed as one table at the end.
const figures = [];
function figure(name, value, goal, { unit = 'ms', atLeast = false, note = '' } = {}) {
  const show = (v) =>
    unit === 'ms'
      ? ms(v)
      : unit === 'KB'
        ? kb(v)
        : unit === 'KiB'
          ? kib(v)
          : unit === 'x'
            ? `${v.toFixed(2)}x`
            : String(Math.round(v));
  const met = Number.isFinite(value) && (atLeast ? value >= goal : value <= goal);
  figures.push({
    name,
    now: show(value),
    goal: `${atLeast ? '>=' : '<='} ${show(goal)}`,
    ratio: (value / goal).toFixed(2),
    met,
    note,
  });
}

// The server counts what it sends into the bucket that is open.
let bucket = null;
const server = await startServer({
  root: site,
  onServed: ({ url, status, bytes }) => bucket?.push({ url, status, bytes }),
});
const browser = await launchChromium();

async function newContext(options = {}) {
  const context = await browser.newContext({ viewport: PHONE, serviceWorkers: 'block', ...options });
  // A returning user: the first launch's introduction would cover the board.
  await context.addInitScript(returningUser);
  await context.addInitScript(watchFirstPicture);
  return context;
}

// This script's own view of the start: the moment the first frame that shows
// cell_1's picture has been painted. The picture is drawn in the cell's sprite
// layer (its SVG inline, or a mask for a picture from its own file); once that
// layer is shown with it, the next frame draws it, and a message posted from
// inside that frame arrives once it is painted.
function watchFirstPicture() {
  const found = () => {
    const sprite = document.querySelector('[data-el="cell_1"] .kc-sprite');
    if (!sprite || sprite.hidden || !sprite.checkVisibility?.()) return false;
    if (sprite.querySelector('svg path')) return true;
    const mask = sprite.style.maskImage || sprite.style.webkitMaskImage;
    return Boolean(mask && mask !== 'none');
  };
  const seen = () => {
    observer.disconnect();
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => performance.mark('bench-cell1-painted');
      channel.port2.postMessage(0);
    });
  };
  const observer = new MutationObserver(() => {
    if (found()) seen();
  });
  observer.observe(document, {
    subtree: true,
    childList: true,
    attributes: true,
    attributeFilter: ['style', 'hidden', 'class'],
  });
}

async function throttle(context, page) {
  if (CPU <= 1) return;
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU });
}

// The script looks at the page on a timer, not in every animation frame
// (Playwright's default): a check in every frame makes the page draw a frame
// every 16 ms while it starts, work the page itself never asks for.
const POLL_MS = 20;

async function open(page, { timeout = 30000 } = {}) {
  await page.goto(server.url, { timeout });
  await page.waitForFunction(() => globalThis.kcHost && (globalThis.kcHost.ready || globalThis.kcHost.crashed), null, {
    timeout,
    polling: POLL_MS,
  });
  if (await page.evaluate(() => globalThis.kcHost.crashed)) throw new Error('the app crashed');
  // The picture may come after the page's own mark, on a build that draws the
  // board before its pictures.
  await page.waitForFunction(() => performance.getEntriesByName('bench-cell1-painted').length > 0, null, {
    timeout,
    polling: POLL_MS,
  });
  return page.evaluate(() => ({
    picture: performance.getEntriesByName('bench-cell1-painted')[0]?.startTime ?? NaN,
    board: performance.getEntriesByName('kc-first-board')[0]?.startTime ?? NaN,
    firstFrame: performance.getEntriesByName('kc-first-frame')[0]?.duration ?? NaN,
    dom: document.getElementsByTagName('*').length,
  }));
}

// A fresh context's page, throttled, with the app open on it.
async function openThrottled(options = {}) {
  const context = await newContext(options);
  const page = await context.newPage();
  await throttle(context, page);
  await open(page);
  return { context, page };
}

// The main thread's task time so far, in seconds, through the DevTools protocol.
async function taskTimer(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
}

async function codeSize() {
  const out = [];
  async function walk(dir) {
    for (const e of await fs.readdir(dir, { withFileTypes: true })) {
      const p = join(dir, e.name);
      if (e.isDirectory()) await walk(p);
      else if (['.wasm', '.js', '.css'].includes(extname(e.name))) out.push(p);
    }
  }
  await walk(site);
  let total = 0;
  const files = [];
  for (const p of out) {
    const raw = await fs.readFile(p);
    const br = brotliCompressSync(raw, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }).length;
    total += br;
    files.push({ name: relative(site, p), br });
  }
  return { total, files: files.sort((a, b) => b.br - a.br) };
}

async function firstVisit() {
  const context = await newContext({ serviceWorkers: 'allow' });
  const page = await context.newPage();
  bucket = [];
  await open(page);
  // The offline cache is complete once its worker is active.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForTimeout(500);
  const served = bucket;
  bucket = null;
  await context.close();
  return served;
}

async function startTimes() {
  const cold = [];
  const warm = [];
  const marks = [];
  const firstFrames = [];
  let dom = NaN;
  for (let i = 0; i < LOADS; i++) {
    const context = await newContext();
    const page = await context.newPage();
    await throttle(context, page);
    const c = await open(page);
    cold.push(c.picture);
    marks.push(c.board);
    firstFrames.push(c.firstFrame);
    dom = c.dom;
    const w = await open(page);
    warm.push(w.picture);
    await context.close();
  }
  return { cold, warm, marks, firstFrames, dom };
}

// A cold start on the slow phone: nothing cached, the CPU and the link slowed
// down through the DevTools protocol before the page is asked for.
async function slowStarts() {
  const times = [];
  const marks = [];
  for (let i = 0; i < SLOW_LOADS; i++) {
    const context = await newContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOW.cpu });
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: SLOW.rttMs,
      downloadThroughput: SLOW.downloadBitsPerSecond / 8,
      uploadThroughput: SLOW.uploadBitsPerSecond / 8,
    });
    const c = await open(page, { timeout: 60000 });
    times.push(c.picture);
    marks.push(c.board);
    await context.close();
  }
  return { times, marks };
}

// The board left on the table: main-thread task time in IDLE_WINDOWS windows of
// IDLE_SECONDS each, from the moment the start has settled (its pictures in,
// the offline cache's worker blocked). The first window holds what follows the
// start once (the browser's memory-reducing collection of the start's garbage,
// about half a minute after the page loaded); the last is the board as it lies
// on the table for hours.
async function idleBoard() {
  const { context, page } = await openThrottled();
  await page.waitForFunction(() => globalThis.kcHost.idle);
  await page.waitForTimeout(2000);
  const taskTime = await taskTimer(context, page);
  const windows = [];
  let from = await taskTime();
  for (let w = 0; w < IDLE_WINDOWS; w++) {
    await page.waitForTimeout(IDLE_SECONDS * 1000);
    const to = await taskTime();
    windows.push((to - from) * 1000);
    from = to;
  }
  const moving = await page.evaluate(() => document.getAnimations().filter((a) => a.playState === 'running').length);
  await context.close();
  return { windows, moving };
}

// The app open for the probes, or null on a page built before them (an older
// build, for a before and after).
async function probedPage(options) {
  const { context, page } = await openThrottled(options);
  if (await page.evaluate(() => Boolean(globalThis.kcHost.bench))) return { context, page };
  await context.close();
  return null;
}

// Measures a part that needs the page's probes and reports it, or says that
// the page has none.
async function onProbes(name, measure, report) {
  const result = await measure();
  if (result) report(result);
  else console.log(`${name}: not measured, the page has no probes`);
}

async function library() {
  const probed = await probedPage();
  if (!probed) return null;
  const { context, page } = probed;
  const r = await page.evaluate((reps) => {
    const text = globalThis.kcHost.bench.statBlockText();
    const wasm = [];
    const js = [];
    // Interleaved, so that a busy moment of the machine costs both alike.
    // Each sample the mean of a batch: one parse is near the clock's grain.
    const BATCH = 10;
    for (let i = 0; i < reps; i++) {
      wasm.push(globalThis.kcHost.bench.statBlockParse(BATCH));
      const start = performance.now();
      for (let k = 0; k < BATCH; k++) JSON.parse(text);
      js.push((performance.now() - start) / BATCH);
    }
    return { wasm, js, bytes: text.length };
  }, REPS);
  await context.close();
  return r;
}

async function screenshot() {
  const probed = await probedPage(CAPTURE);
  if (!probed) return null;
  const { context, page } = probed;
  const r = await page.evaluate(
    async (reps) => {
      const raster = [];
      const encode = [];
      const toBlob = [];
      let size = null;
      for (let i = 0; i < reps; i++) {
        const { ms: took, canvas } = await globalThis.kcHost.bench.rasterise();
        raster.push(took);
        size = `${canvas.width}x${canvas.height}`;
        encode.push(globalThis.kcHost.bench.pngEncode(canvas));
        const start = performance.now();
        await new Promise((ok) => canvas.toBlob(ok, 'image/png'));
        toBlob.push(performance.now() - start);
      }
      return { raster, encode, toBlob, size };
    },
    Math.max(3, Math.round(REPS / 2)),
  );

  // A real share, then the page left alone: what it still costs, beside what
  // the same page costs left alone before it (its monsters' motions).
  const taskTime = await taskTimer(context, page);
  const idleStart = await taskTime();
  await page.waitForTimeout(5000);
  const idleBefore = ((await taskTime()) - idleStart) * 1000;
  const shares = await page.evaluate(() => globalThis.kcHost.stats.shares);
  await page.evaluate(() => performance.clearMeasures());
  await page.locator('[data-el="shareBt"]').click();
  await page.waitForFunction((n) => globalThis.kcHost.stats.shares > n && globalThis.kcHost.idle, shares);
  const share = await page.evaluate(() => ({
    raster: performance.getEntriesByName('kc-capture-raster')[0]?.duration ?? NaN,
    encode: performance.getEntriesByName('kc-capture-share')[0]?.duration ?? NaN,
    bytes: globalThis.kcHost.stats.lastShare?.bytes ?? 0,
  }));
  const before = await taskTime();
  await page.waitForTimeout(5000);
  const idleCpu = ((await taskTime()) - before) * 1000;
  await context.close();
  return { ...r, share, idleCpu, idleBefore };
}

// A tap as a finger makes it: down, a pause, up. A press and release sent at
// once would have the up wait behind all the work of the down (focus, styles),
// and the tap's measure, which starts at the up, would count that too.
async function fingerTap(page, locator) {
  const box = await locator.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
}

async function taps() {
  const { context, page } = await openThrottled();
  const idle = () => page.waitForFunction(() => globalThis.kcHost.idle);
  await idle();
  await page.evaluate(() => performance.clearMeasures());
  const cell = page.locator('[data-el="cell_1"]');
  for (let i = 0; i < TAPS; i++) {
    await fingerTap(page, cell);
    await idle();
  }
  const tap = await page.evaluate(() => performance.getEntriesByName('kc-tap').map((e) => e.duration));

  await context.close();

  // Heavy hits with a full board, on a fresh page so that no cell is selected
  // while the gallery fills it: each tap is measured with six monsters on the
  // board, and a monster that dies is replaced from the gallery before the next.
  const { context: heavyContext, page: board } = await openThrottled();
  await board.waitForFunction(() => globalThis.kcHost.idle);
  const CELLS = ['cell_1', 'cell_2', 'cell_3', 'cell_4', 'cell_5', 'cell_6'];
  const click = async (name) => {
    await board.locator(`[data-el="${name}"]`).first().click();
    await board.waitForFunction(() => globalThis.kcHost.idle);
  };
  const shown = async () => {
    const out = [];
    for (const name of CELLS) if (await board.locator(`[data-el="${name}"]`).first().isVisible()) out.push(name);
    return out;
  };
  const heavy = [];
  for (let i = 0; i < TAPS; i++) {
    let cells = await shown();
    if (cells.length < 6) {
      await click('galleryIcon');
      while ((cells = await shown()).length < 6) await click('galleryItem_0_0');
      await click('closeGalleryBt');
    }
    await click(cells[i % cells.length]);
    await board.evaluate(() => performance.clearMeasures('kc-tap'));
    await fingerTap(board, board.locator('[data-el="heavyHitBt"]').first());
    await board.waitForFunction(() => globalThis.kcHost.idle);
    heavy.push(...(await board.evaluate(() => performance.getEntriesByName('kc-tap').map((e) => e.duration))));
  }
  await heavyContext.close();

  // The gallery opened for the first time on a fresh page: its first page's
  // entries and pictures drawn, from the tap to the frame after it painted.
  const gallery = [];
  for (let i = 0; i < 5; i++) {
    const { context: c, page: p } = await openThrottled();
    await p.waitForFunction(() => globalThis.kcHost.idle);
    await p.evaluate(() => performance.clearMeasures());
    await fingerTap(p, p.locator('[data-el="galleryIcon"]').first());
    await p.waitForFunction(() => globalThis.kcHost.idle && performance.getEntriesByName('kc-tap-paint').length > 0);
    gallery.push(await p.evaluate(() => performance.getEntriesByName('kc-tap-paint').at(-1).duration));
    await c.close();
  }
  return { tap, heavy, gallery };
}

async function lighthouse() {
  if (LIGHTHOUSE <= 0) return null;
  let lh;
  let launcher;
  try {
    lh = (await import('lighthouse')).default;
    launcher = await import('chrome-launcher');
  } catch {
    console.log('lighthouse: not installed (npm ci), skipped');
    return null;
  }
  const scores = [];
  const audits = [];
  for (let i = 0; i < LIGHTHOUSE; i++) {
    const chrome = await launcher.launch({
      chromePath: process.env.CHROME_PATH || findChromium(),
      chromeFlags: [
        '--headless',
        '--disable-gpu',
        '--no-sandbox',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
      ],
    });
    try {
      const r = await lh(server.url, {
        port: chrome.port,
        onlyCategories: ['performance', ...CATEGORIES],
        logLevel: 'error',
        output: 'json',
      });
      scores.push(r.lhr.categories.performance.score * 100);
      for (const c of CATEGORIES) {
        const cat = r.lhr.categories[c];
        if (!cat) continue;
        const failed = cat.auditRefs
          .map((ref) => r.lhr.audits[ref.id])
          .filter((a) => a && a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'notApplicable')
          .map((a) => a.id);
        console.log(
          `lighthouse ${c}: ${Math.round(cat.score * 100)}${failed.length ? ` (failed: ${failed.join(', ')})` : ''}`,
        );
      }
      const a = r.lhr.audits;
      audits.push({
        lcp: a['largest-contentful-paint']?.numericValue,
        tbt: a['total-blocking-time']?.numericValue,
        fcp: a['first-contentful-paint']?.numericValue,
        dom: a['dom-size']?.numericValue,
      });
    } finally {
      await chrome.kill();
    }
  }
  return { scores, audits };
}

try {
  console.log(`site: ${site}${CPU > 1 ? `, CPU slowed down ${CPU}x` : ''}`);
  if (part('code')) {
    const code = await codeSize();
    console.log(`code (wasm + JS + CSS), brotli: ${kb(code.total)}`);
    for (const f of code.files.slice(0, 6)) console.log(`  ${kb(f.br).padStart(9)}  ${f.name}`);
    figure('code (wasm + JS + CSS), brotli', code.total, 150 * 1024, { unit: 'KiB' });
  }

  if (part('visit')) {
    const visit = await firstVisit();
    const visitBytes = visit.reduce((a, r) => a + r.bytes, 0);
    const heaviest = new Map();
    for (const r of visit) heaviest.set(r.url, (heaviest.get(r.url) ?? 0) + r.bytes);
    console.log(`first visit with the offline cache: ${visit.length} requests, ${kib(visitBytes)} as sent`);
    for (const [url, bytes] of [...heaviest].sort((a, b) => b[1] - a[1]).slice(0, 6))
      console.log(`  ${kib(bytes).padStart(10)}  ${url}`);
    figure('first visit, all bytes as sent, offline cache included', visitBytes, 300 * 1024, { unit: 'KiB' });
    figure('first visit, requests', visit.length, 30, { unit: 'n' });
  }

  if (part('start')) {
    const start = await startTimes();
    console.log(`cold start: median ${ms(median(start.cold))} of ${LOADS} (${spread(start.cold)})`);
    console.log(`warm start: median ${ms(median(start.warm))} of ${LOADS} (${spread(start.warm)})`);
    console.log(`the page's kc-first-board mark, cold: median ${ms(median(start.marks))}`);
    console.log(`first frame: median ${ms(median(start.firstFrames))}; DOM elements: ${start.dom}`);
    figure('cold start to the board with its monster pictures painted', median(start.cold), 110);
    figure('warm start to the board with its pictures painted', median(start.warm), 100);
    figure('DOM elements after start', start.dom, 300, { unit: 'n' });
  }

  if (part('slow')) {
    const slow = await slowStarts();
    console.log(
      `slow profile (CPU ${SLOW.cpu}x, ${SLOW.downloadBitsPerSecond / 1e6} Mbit/s, ${SLOW.rttMs} ms RTT), cold to cell_1's picture painted: ` +
        `median ${ms(median(slow.times))} of ${SLOW_LOADS} (${spread(slow.times)}); kc-first-board mark ${ms(median(slow.marks))}`,
    );
    figure('slow profile (CPU 4x, 1.6 Mbit/s, 150 ms RTT), cold to the board with pictures', median(slow.times), 1200);
  }

  if (part('idle')) {
    const idle = await idleBoard();
    const per5 = (cpu) => (cpu * 5) / IDLE_SECONDS;
    const first = idle.windows[0];
    const last = idle.windows[idle.windows.length - 1];
    console.log(
      `idle board: ${idle.windows.map(ms).join(', ')} of main-thread tasks in consecutive windows of ${IDLE_SECONDS} s ` +
        `from the settled start (${idle.moving} motions running)`,
    );
    figure('CPU in 5 idle seconds on the board, the first 30 s after the start', per5(first), 5, {
      note: `${ms(first)} in ${IDLE_SECONDS} s`,
    });
    figure(
      `CPU in 5 idle seconds on the board, ${(IDLE_WINDOWS - 1) * IDLE_SECONDS} s later (the table for hours)`,
      per5(last),
      5,
      {
        note: `${ms(last)} in ${IDLE_SECONDS} s`,
      },
    );
  }

  if (part('library'))
    await onProbes('stat-block library', library, (lib) => {
      const wasm = median(lib.wasm);
      const js = median(lib.js);
      console.log(
        `stat-block library (${lib.bytes} characters): module ${wasm.toFixed(2)} ms, JSON.parse ${js.toFixed(2)} ms, medians of ${REPS} batches`,
      );
      figure('stat-block parse / JSON.parse', wasm / js, 1, {
        unit: 'x',
        note: `${wasm.toFixed(2)} ms vs ${js.toFixed(2)} ms`,
      });
    });

  if (part('screenshot'))
    await onProbes('screenshot', screenshot, (shot) => {
      const raster = median(shot.raster);
      const encode = median(shot.encode);
      const blob = median(shot.toBlob);
      console.log(
        `screenshot ${shot.size}: page to pixels ${ms(raster)}, PNG in the module ${ms(encode)}, canvas.toBlob ${ms(blob)}`,
      );
      console.log(
        `a share: page to pixels ${ms(shot.share.raster)}, then encode, write and share ${ms(shot.share.encode)}, PNG ${kb(shot.share.bytes)}`,
      );
      console.log(
        `idle: ${ms(shot.idleCpu)} of main-thread tasks in 5 s after the share, ${ms(shot.idleBefore)} in 5 s before it`,
      );
      figure('screenshot: page to pixels', raster, 100);
      figure('screenshot: PNG encode / canvas.toBlob', encode / blob, 1, {
        unit: 'x',
        note: `${ms(encode)} vs ${ms(blob)}`,
      });
      figure('CPU in 5 idle s after a share', shot.idleCpu, 10, { note: `${ms(shot.idleBefore)} before it` });
    });

  if (part('taps')) {
    const t = await taps();
    console.log(
      `tap to DOM: median ${ms(median(t.tap))} of ${t.tap.length}; heavy hit, six monsters: median ${ms(median(t.heavy))} of ${t.heavy.length} (max ${ms(Math.max(...t.heavy))})`,
    );
    figure('heavy hit, six monsters, tap to DOM', median(t.heavy), 2);
    console.log(
      `gallery opened the first time, tap to painted: median ${ms(median(t.gallery))} of ${t.gallery.length}`,
    );
  }

  if (part('lighthouse')) {
    const lh = await lighthouse();
    if (lh) {
      const score = median(lh.scores);
      const m = (k) => median(lh.audits.map((a) => a[k]));
      console.log(
        `lighthouse mobile performance: ${lh.scores.join(', ')} (LCP ${ms(m('lcp'))}, TBT ${ms(m('tbt'))}, FCP ${ms(m('fcp'))}, DOM ${m('dom')})`,
      );
      figure('Lighthouse mobile performance', score, 95, { unit: 'n', atLeast: true });
    }
  }

  console.log('\n| figure | now | goal | now / goal | met |');
  console.log('|---|---|---|---|---|');
  for (const f of figures)
    console.log(
      `| ${f.name} | ${f.now}${f.note ? ` (${f.note})` : ''} | ${f.goal} | ${f.ratio} | ${f.met ? 'yes' : 'no'} |`,
    );
} finally {
  await browser.close();
  await server.close();
}
