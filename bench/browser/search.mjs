// Browser timings of the gallery's search in headless chromium. Prints figures
// and asserts nothing.
//   keystroke: one key typed into the search field, over the whole catalogue,
//              from the input event to the DOM showing the results (kc-tap) and
//              to the next painted frame (kc-tap-paint); queries are typed one
//              key at a time and erased one key at a time, so the first key of
//              a query (the results replace the page) and the last erase (the
//              page comes back) are among them
//   filter:    a tap on a challenge chip to the DOM updated
// Usage: node bench/browser/search.mjs [--rounds N] [--cpu-slowdown X]
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../scripts/chromium.mjs';
import { startServer } from '../../scripts/serve.mjs';
import { median, newPage, opt } from './common.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = join(resolve(repo, process.env.KC_BUILD_DIR || 'build'), 'site');

const ROUNDS = opt('--rounds', 3);
const CPU = opt('--cpu-slowdown', 1);
const VIEWPORT = { width: 390, height: 844 };
// Short and long, many matches and few: "a" shows most of the catalogue.
const QUERIES = ['gob', 'dragon', 'a', 'young red', 'zombie', 'e', 'giant', 'mummy lord'];

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const ms = (x) => `${x.toFixed(2)} ms`;
const line = (label, xs) =>
  console.log(
    `${label.padEnd(26)} median ${ms(median(xs))} of ${xs.length} (p90 ${ms(quantile(xs, 0.9))}, max ${ms(Math.max(...xs))})`,
  );

const server = await startServer({ root: site });
const browser = await launchChromium();
try {
  const { context, page } = await newPage(browser, VIEWPORT, CPU);
  await page.goto(server.url);
  await page.waitForFunction(() => globalThis.kcHost && (globalThis.kcHost.ready || globalThis.kcHost.crashed));
  if (await page.evaluate(() => globalThis.kcHost.crashed)) throw new Error('the app crashed');
  const idle = () => page.waitForFunction(() => globalThis.kcHost.idle);
  await idle();
  console.log(`site: ${site}${CPU > 1 ? `, CPU slowed down ${CPU}x` : ''}`);

  await page.locator('[data-el="galleryIcon"]').click();
  await idle();
  const field = page.getByRole('searchbox');
  await field.focus();

  const dom = [];
  const paint = [];
  const take = async () => {
    const m = await page.evaluate(() => {
      const out = {
        dom: performance.getEntriesByName('kc-tap').map((e) => e.duration),
        paint: performance.getEntriesByName('kc-tap-paint').map((e) => e.duration),
      };
      performance.clearMeasures();
      return out;
    });
    dom.push(...m.dom);
    paint.push(...m.paint);
  };
  await page.evaluate(() => performance.clearMeasures());
  for (let r = 0; r < ROUNDS; r++) {
    for (const q of QUERIES) {
      for (const ch of q) {
        await page.keyboard.type(ch);
        await idle();
        await take();
      }
      for (let i = 0; i < q.length; i++) {
        await page.keyboard.press('Backspace');
        await idle();
        await take();
      }
    }
  }
  // Counted once the queries have shown them: the page draws a hidden
  // element's contents when it is first shown.
  const entries = await page.locator('[data-el^="searchItem_"][data-el$="_cr"]').count();
  console.log(`catalogue searched: ${entries} result entries`);
  line('keystroke to DOM updated:', dom);
  line('keystroke to frame painted:', paint);

  const chips = [];
  for (let r = 0; r < ROUNDS * 4; r++) {
    for (const b of [0, 1, 2, 3, 4]) {
      await page.locator(`[data-el="searchBand_${b}"]`).click();
      await idle();
      chips.push(...(await page.evaluate(() => performance.getEntriesByName('kc-tap').map((e) => e.duration))));
      await page.evaluate(() => performance.clearMeasures());
    }
  }
  line('challenge chip to DOM:', chips);
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
