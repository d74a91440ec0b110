// The page on a phone in portrait and landscape and on a tablet: the main
// screen fits without scrolling, controls are big enough to tap at a table,
// and screenshots of each (build/screenshots) show what a user sees.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { LANDSCAPE, PHONE, TABLET, el, openApp, screenshot, tap, useSiteAndBrowser } from './harness.mjs';

const VIEWPORTS = [
  ['phone', PHONE],
  ['landscape', LANDSCAPE],
  ['tablet', TABLET],
];
const TOUCH_MIN = 48;

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

// Shown buttons smaller than a fingertip, by name.
function smallButtons(page) {
  return page.evaluate((min) => {
    const out = [];
    for (const b of document.querySelectorAll('button[data-el]')) {
      const r = b.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      if (r.width < min - 0.5 || r.height < min - 0.5) out.push(`${b.dataset.el} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
    }
    return out;
  }, TOUCH_MIN);
}

function overflow(page) {
  return page.evaluate(() => {
    const s = document.scrollingElement;
    return { x: s.scrollWidth - innerWidth, y: s.scrollHeight - innerHeight };
  });
}

// The part of an element that lies outside the viewport, in CSS px.
function outside(page, name) {
  return el(page, name).evaluate((n) => {
    const r = n.getBoundingClientRect();
    return Math.max(0, -r.left, -r.top, r.right - innerWidth, r.bottom - innerHeight);
  });
}

describe('layout', () => {
  for (const [name, viewport] of VIEWPORTS) {
    test(`${name} ${viewport.width}x${viewport.height}`, async () => {
      const app = await openApp(env.browser, env.url, { viewport, deviceScaleFactor: 2 });
      const { page } = app;
      try {
        await screenshot(page, `${name}-board.png`);
        assert.deepEqual(await overflow(page), { x: 0, y: 0 }, 'the page scrolls');
        for (const part of ['topBar', 'cell_1', 'bottomBar']) assert.equal(await outside(page, part), 0, `${part} is cut off`);
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');

        // Five more monsters from the gallery fill the board.
        await tap(page, 'galleryIcon');
        await screenshot(page, `${name}-gallery.png`);
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');
        for (let i = 0; i < 5; i++) await tap(page, 'galleryItem_0_0');
        await tap(page, 'closeGalleryBt');
        await screenshot(page, `${name}-full.png`);
        assert.deepEqual(await overflow(page), { x: 0, y: 0 }, 'the page scrolls');
        for (let c = 1; c <= 6; c++) {
          assert.ok(await el(page, `cell_${c}`).isVisible(), `cell_${c} is not shown`);
          assert.equal(await outside(page, `cell_${c}`), 0, `cell_${c} is cut off`);
        }

        // A selected monster: the damage bar takes the dice bar's place.
        await tap(page, 'cell_1');
        await screenshot(page, `${name}-selected.png`);
        assert.equal(await outside(page, 'damageBtsPanel'), 0, 'the damage bar is cut off');
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');

        await tap(page, 'optionsBt');
        await screenshot(page, `${name}-options.png`);
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');
        await tap(page, 'optionsPanelCloseBt');
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }
});
