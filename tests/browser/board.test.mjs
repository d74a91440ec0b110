// The encounter board as a user taps it: monsters picked from the gallery fill
// the cells in order, hits empty a life bar through its colours until the
// monster leaves, the back key closes the gallery, and the board fits a phone.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import {
  appTest,
  CELLS,
  el,
  isShown,
  life,
  PHONE,
  screenshot,
  settle,
  shownCells,
  tap,
  useSiteAndBrowser,
} from './harness.mjs';

// The scene's life-bar colours as the renderer writes them.
const GOOD = 'rgba(77, 184, 92, 1)';
const MEDIUM = 'rgba(245, 181, 41, 1)';
const CRITICAL = 'rgba(219, 41, 41, 1)';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

async function fill(page, cell) {
  return el(page, `${cell}_lifebar`).evaluate((n) => n.style.getPropertyValue('--fill').trim());
}

// Every gallery entry, page by page, as [page index, entry name]. A page's
// entries are drawn when the page is first shown, so the gallery is paged
// through once, round to the page it showed, and left as it was found.
async function galleryEntries(page) {
  const wasOpen = await isShown(page, 'monsterGalleryPanel');
  if (!wasOpen) await tap(page, 'galleryIcon');
  const count = await page.evaluate(
    () =>
      [...document.querySelectorAll('[data-el^="rosterPage_"]')].filter((n) => /^rosterPage_\d+$/.test(n.dataset.el))
        .length,
  );
  const out = [];
  for (let i = 0; i < count; i++) {
    out.push(
      ...(await page.evaluate(() =>
        [...document.querySelectorAll('[data-el^="rosterPage_"]:not([hidden]) [data-el^="galleryItem_"]')]
          .filter((n) => /^galleryItem_\d+_\d+$/.test(n.dataset.el))
          .map((n) => [Number(n.dataset.el.split('_')[1]), n.dataset.el]),
      )),
    );
    await tap(page, 'nextPageBt');
  }
  if (!wasOpen) await tap(page, 'closeGalleryBt');
  return out.sort((a, b) => a[0] - b[0]);
}

// Opens the gallery on the given page; it reopens on the page shown last.
async function openGalleryAt(page, index) {
  await tap(page, 'galleryIcon');
  for (let i = 0; i < 40 && !(await isShown(page, `rosterPage_${index}`)); i++) await tap(page, 'nextPageBt');
  assert.ok(await isShown(page, `rosterPage_${index}`), `gallery page ${index} opens`);
}

describe('encounter board', () => {
  appTest(
    env,
    'five picks fill cells 2 to 6 in order, then a heavy-hit kill frees one',
    { viewport: PHONE },
    async (page, app) => {
      assert.deepEqual(await shownCells(page), ['cell_1']);
      assert.equal(await isShown(page, 'bot_line'), false);

      await tap(page, 'galleryIcon');
      assert.ok(await isShown(page, 'monsterGalleryPanel'));
      const entries = (await galleryEntries(page)).filter(([p]) => p === 0);
      assert.ok(entries.length >= 5, 'the first gallery page offers five monsters');
      const pictures = [];
      for (let i = 0; i < 5; i++) {
        await tap(page, entries[i][1]);
        pictures.push(await el(page, `${entries[i][1]}_icon`).getAttribute('data-sprite'));
        assert.deepEqual(await shownCells(page), CELLS.slice(0, i + 2), `pick ${i + 1}`);
        assert.equal(await el(page, `${CELLS[i + 1]}_picture`).getAttribute('data-sprite'), pictures[i]);
        assert.equal(await isShown(page, 'bot_line'), i >= 1, `lower row after pick ${i + 1}`);
      }
      await tap(page, entries[0][1]);
      assert.deepEqual(await shownCells(page), CELLS, 'a full board takes no seventh monster');
      assert.match(await el(page, 'notfBotGallerytext').innerText(), /full/);
      await tap(page, 'closeGalleryBt');
      assert.equal(await isShown(page, 'monsterGalleryPanel'), false);

      await tap(page, 'cell_4');
      assert.ok(await isShown(page, 'damageBtsPanel'));
      assert.equal(await isShown(page, 'diceBtsPanel'), false);
      assert.ok(await isShown(page, 'infoPanelBt'));
      assert.ok(await isShown(page, 'cell_4_blink'));
      assert.ok((await el(page, 'cell_4_blink').getAttribute('class')).includes('tween-blink'));
      const shot = await screenshot(page, 'board-phone-selected.png');
      assert.ok(shot);

      let hits = 0;
      while ((await isShown(page, 'cell_4')) && hits < 10) {
        await tap(page, 'heavyHitBt');
        hits++;
      }
      assert.equal(await isShown(page, 'cell_4'), false, 'the dead monster leaves its cell');
      assert.deepEqual(await shownCells(page), ['cell_1', 'cell_2', 'cell_3', 'cell_5', 'cell_6']);
      assert.equal(await isShown(page, 'damageBtsPanel'), false, 'nothing is selected');
      assert.ok(await isShown(page, 'diceBtsPanel'));
      assert.ok(await isShown(page, 'generatorPanelBt'));
      for (const name of CELLS) assert.equal(await isShown(page, `${name}_blink`), false);
    },
  );

  appTest(
    env,
    'the life bar is good at 51, medium at 50 and critical at 20',
    { viewport: PHONE },
    async (page, app) => {
      // A weak hit never kills from full life and reveals the resistance:
      // 34 / (RES + 1) points off.
      const entries = await galleryEntries(page);
      await tap(page, 'cell_1');
      const byRes = new Map();
      for (const [p, entry] of entries) {
        if (byRes.has(1) && byRes.has(2)) break;
        await openGalleryAt(page, p);
        await tap(page, entry);
        await tap(page, 'weakHitBt');
        const res = Math.round(34 / (100 - (await life(page, 'cell_1')))) - 1;
        if (!byRes.has(res)) byRes.set(res, [p, entry]);
      }
      assert.ok(byRes.has(1) && byRes.has(2), 'the gallery offers monsters of RES 1 and 2');

      // A pick on the selected cell brings it back to full life.
      const replaceWith = async ([p, entry]) => {
        await openGalleryAt(page, p);
        await tap(page, entry);
        assert.equal(await life(page, 'cell_1'), 100);
        assert.equal(await fill(page, 'cell_1'), GOOD);
      };
      await replaceWith(byRes.get(2));
      await tap(page, 'heavyHitBt');
      await tap(page, 'normalHitBt');
      assert.equal(await life(page, 'cell_1'), 51);
      assert.equal(await fill(page, 'cell_1'), GOOD);

      await replaceWith(byRes.get(1));
      await tap(page, 'heavyHitBt');
      assert.equal(await life(page, 'cell_1'), 50);
      assert.equal(await fill(page, 'cell_1'), MEDIUM);

      await replaceWith(byRes.get(2));
      for (let i = 0; i < 5; i++) await tap(page, 'normalHitBt');
      assert.equal(await life(page, 'cell_1'), 20);
      assert.equal(await fill(page, 'cell_1'), CRITICAL);
    },
  );

  appTest(env, 'the back key closes the gallery', { viewport: PHONE }, async (page, app) => {
    await tap(page, 'galleryIcon');
    assert.ok(await isShown(page, 'monsterGalleryPanel'));
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await isShown(page, 'monsterGalleryPanel'), false);
  });

  appTest(env, 'a life bar is a meter that no key or pointer moves', { viewport: PHONE }, async (page, app) => {
    const bar = el(page, 'cell_1_lifebar');
    assert.equal(await bar.getAttribute('role'), 'meter');
    assert.equal(await bar.getAttribute('aria-valuenow'), '100');
    assert.equal(await bar.locator('input').count(), 0, 'nothing to move');
    await tap(page, 'cell_1');
    await tap(page, 'weakHitBt');
    assert.equal(await life(page, 'cell_1'), 66);
    // Tab through every control and press the keys a range input takes.
    for (let i = 0; i < 12; i++) {
      await page.keyboard.press('Tab');
      for (const key of ['PageDown', 'ArrowLeft', 'Home']) await page.keyboard.press(key);
    }
    await settle(page);
    assert.equal(await life(page, 'cell_1'), 66);
    assert.equal(await bar.evaluate((n) => n.style.getPropertyValue('--pct')), '66%');
  });
});
