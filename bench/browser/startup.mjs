// Browser timings of the built site in headless chromium. Prints figures and
// asserts nothing.
//   start:  navigation to the first drawn board (the page's kc-first-board mark),
//           median of N fresh loads, with the total compressed download
//   tap:    a click on a board cell to the DOM showing its effect (kc-tap) and
//           to the next painted frame (kc-tap-paint), median of M taps
//   heavy:  a click on the heavy-damage button with six monsters on the board to
//           the DOM updated (kc-tap), median of M taps
//   idle:   frames run by an idle page in two seconds
// Usage: node bench/browser/startup.mjs [--loads N] [--taps M] [--cpu-slowdown X]
import { promises as fs } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../../scripts/chromium.mjs';
import { startServer } from '../../scripts/serve.mjs';
import { median, newPage, opt } from './common.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = join(resolve(repo, process.env.KC_BUILD_DIR || 'build'), 'site');

const LOADS = opt('--loads', 7);
const TAPS = opt('--taps', 21);
const CPU = opt('--cpu-slowdown', 1);
const VIEWPORT = { width: 360, height: 640 };

const ms = (x) => `${x.toFixed(1)} ms`;
const kib = (x) => `${(x / 1024).toFixed(1)} KiB`;

async function load(browser, url, countBytes) {
  const { context, page } = await newPage(browser, VIEWPORT, CPU);
  const bodies = [];
  if (countBytes) {
    page.on('response', (r) => {
      bodies.push(r.body().then((b) => ({ url: r.url(), raw: b.length, gz: gzipSync(b, { level: 9 }).length })).catch(() => null));
    });
  }
  await page.goto(url);
  await page.waitForFunction(() => globalThis.kcHost && (globalThis.kcHost.ready || globalThis.kcHost.crashed));
  if (await page.evaluate(() => globalThis.kcHost.crashed)) throw new Error('the app crashed');
  const marks = await page.evaluate(() => {
    const at = (n) => performance.getEntriesByName(n)[0]?.startTime ?? NaN;
    return { module: at('kc-module'), resources: at('kc-resources'), started: at('kc-started'), board: at('kc-first-board') };
  });
  let files = [];
  if (countBytes) {
    // Let late fetches (sounds decoded on first use are not among them) finish.
    await page.waitForTimeout(300);
    files = (await Promise.all(bodies)).filter(Boolean);
  }
  return { context, page, marks, files };
}

const server = await startServer({ root: site });
const browser = await launchChromium();
try {
  const wasm = await fs.readFile(join(site, 'kc.wasm'));
  const js = await fs.readFile(join(site, 'kc.js'));
  console.log(`site: ${site}${CPU > 1 ? `, CPU slowed down ${CPU}x` : ''}`);
  console.log(`kc.wasm: ${kib(wasm.length)} (${kib(gzipSync(wasm, { level: 9 }).length)} gzip -9)`);
  console.log(`kc.js:   ${kib(js.length)} (${kib(gzipSync(js, { level: 9 }).length)} gzip -9)`);

  // Start-up.
  const starts = [];
  const boards = [];
  const modules = [];
  const texts = [];
  let files = [];
  for (let i = 0; i < LOADS; i++) {
    const r = await load(browser, server.url, i === 0);
    if (i === 0) files = r.files;
    starts.push(r.marks.started);
    modules.push(r.marks.module);
    texts.push(r.marks.resources);
    boards.push(r.marks.board);
    await r.context.close();
  }
  const raw = files.reduce((a, f) => a + f.raw, 0);
  const gz = files.reduce((a, f) => a + f.gz, 0);
  console.log(`download at start: ${files.length} files, ${kib(raw)} raw, ${kib(gz)} gzip -9`);
  for (const f of files.sort((a, b) => b.gz - a.gz).slice(0, 6))
    console.log(`  ${kib(f.gz).padStart(10)}  ${new URL(f.url).pathname}`);
  console.log(`start to module ready:   median ${ms(median(modules))} of ${LOADS}`);
  console.log(`start to texts fetched:  median ${ms(median(texts))} of ${LOADS}`);
  console.log(`start to scene started:  median ${ms(median(starts))} of ${LOADS}`);
  console.log(`start to first board:    median ${ms(median(boards))} of ${LOADS} (min ${ms(Math.min(...boards))}, max ${ms(Math.max(...boards))})`);

  // Taps and idle frames.
  const { context, page } = await load(browser, server.url, false);
  await page.waitForFunction(() => globalThis.kcHost.idle);
  const before = await page.evaluate(() => globalThis.kcHost.stats.frames);
  await page.waitForTimeout(2000);
  const idleFrames = (await page.evaluate(() => globalThis.kcHost.stats.frames)) - before;
  await page.evaluate(() => performance.clearMeasures());
  const cell = page.locator('[data-el="cell_1"]');
  for (let i = 0; i < TAPS; i++) {
    await cell.click();
    await page.waitForFunction(() => globalThis.kcHost.idle);
  }
  const tap = await page.evaluate(() => ({
    dom: performance.getEntriesByName('kc-tap').map((e) => e.duration),
    paint: performance.getEntriesByName('kc-tap-paint').map((e) => e.duration),
  }));
  console.log(`tap to DOM updated:      median ${ms(median(tap.dom))} of ${tap.dom.length} (max ${ms(Math.max(...tap.dom))})`);
  console.log(`tap to frame painted:    median ${ms(median(tap.paint))} of ${tap.paint.length}`);
  console.log(`idle page: ${idleFrames} frames in 2 s`);

  await context.close();

  // Heavy hits with a full board, on a fresh page so that no cell is selected
  // while the gallery fills it: each tap is measured with six monsters on the
  // board, and a monster that dies is replaced from the gallery before the next.
  const { context: heavyContext, page: board } = await load(browser, server.url, false);
  await board.waitForFunction(() => globalThis.kcHost.idle);
  const CELLS = ['cell_1', 'cell_2', 'cell_3', 'cell_4', 'cell_5', 'cell_6'];
  const idle = () => board.waitForFunction(() => globalThis.kcHost.idle);
  const click = async (name) => {
    await board.locator(`[data-el="${name}"]`).first().click();
    await idle();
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
    await click('heavyHitBt');
    heavy.push(...(await board.evaluate(() => performance.getEntriesByName('kc-tap').map((e) => e.duration))));
  }
  console.log(`heavy hit, six monsters: median ${ms(median(heavy))} of ${heavy.length} (max ${ms(Math.max(...heavy))}) tap to DOM updated`);
  await heavyContext.close();
} finally {
  await browser.close();
  await server.close();
}
