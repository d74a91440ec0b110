// A long session of random play: seeded taps on whatever controls are on
// screen, with moves of the sliders, picks in the dropdowns and the back key
// between them. Any crash screen, console error or broken invariant of the
// scene (the board's count against its shown cells, among others) fails it,
// naming the seed and the tap.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { PHONE, openApp, settle, useSiteAndBrowser } from './harness.mjs';

const env = useSiteAndBrowser();

// Seeds 2 and 6 reached the old stack overflow (a seventh add) within 4,000 taps.
const SEEDS = [2, 6];
const TAPS = 4000;
const BATCH = 25;

// Runs one batch of random input in the page; returns what was done, for the
// failure message. The controls that leave the page (links, sharing) are left out.
function playBatch({ seed, count }) {
  let s = seed >>> 0;
  const random = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const skip = new Set([
    'shareBt',
    'contactBt',
    'socialBt',
    'storeBt',
    'creditsPageBt',
    'companionBt',
    'webSiteBt',
    'creditsMoreBt',
    'quitBt',
  ]);
  const done = [];
  for (let i = 0; i < count; i++) {
    const controls = [...document.querySelectorAll('#app button, #app select, #app input')].filter(
      (n) => n.getClientRects().length > 0 && !n.disabled && !skip.has(n.closest('[data-el]')?.dataset.el),
    );
    const roll = random();
    if (roll < 0.05 || controls.length === 0) {
      dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
      done.push('Escape');
      continue;
    }
    const target = controls[Math.floor(random() * controls.length)];
    const name = target.closest('[data-el]')?.dataset.el;
    if (target instanceof HTMLSelectElement) {
      target.selectedIndex = Math.floor(random() * target.options.length);
      target.dispatchEvent(new Event('change', { bubbles: true }));
    } else if (target instanceof HTMLInputElement && target.type === 'range') {
      const min = Number(target.min);
      const max = Number(target.max);
      target.value = String(min + random() * (max - min));
      target.dispatchEvent(new Event('input', { bubbles: true }));
    } else {
      target.click();
    }
    done.push(name);
  }
  return { seed: s, done };
}

describe('a long session', () => {
  for (const seed of SEEDS) {
    test(`${TAPS} random taps with seed ${seed} leave a working, consistent app`, async () => {
      const app = await openApp(env.browser, env.url, { viewport: PHONE });
      const { page } = app;
      try {
        let state = seed;
        for (let tapped = 0; tapped < TAPS; tapped += BATCH) {
          const { seed: next, done } = await page.evaluate(playBatch, { seed: state, count: BATCH });
          state = next;
          await settle(page);
          const where = `seed ${seed}, taps ${tapped}-${tapped + BATCH}: ${done.join(', ')}`;
          assert.equal(await page.evaluate(() => globalThis.kcHost.crashed), false, `crash screen at ${where}`);
          assert.equal(await page.evaluate(() => globalThis.kcHost.selfCheck()), '', where);
          assert.deepEqual(app.errors, [], where);
        }
      } finally {
        await app.close();
      }
    });
  }
});
