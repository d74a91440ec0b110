// A fight of six monsters and four heroes at the devices of the table: in a
// high-contrast theme the pictures and the life bars still show; a phone on its
// side shows the gallery's entries and keeps the board's pictures at a size one
// can tell them by beside an open panel; the monster panel leaves the selected
// monster, the damage bar and Next turn in reach.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import {
  addHeroes,
  appTest,
  el,
  isShown,
  overlap,
  pick,
  reachable,
  rect,
  screenshot,
  settle,
  tap,
  useSiteAndBrowser,
} from './harness.mjs';

const env = useSiteAndBrowser();

const PHONE_UP = { width: 390, height: 844 };
const PHONE_SIDE = { width: 844, height: 390 };
const TABLET_UP = { width: 768, height: 1024 };
const TABLET_SIDE = { width: 1024, height: 768 };
const TABLET_LARGE = { width: 1366, height: 1024 };
const size = (v) => `${v.width}x${v.height}`;

// Four heroes join the turn order, five more monsters the board, and the first
// round starts: ten combatants in the strip.
async function midFight(page) {
  await tap(page, 'optionsBt');
  await tap(page, 'heroesOptionsBt');
  await addHeroes(page, [
    ['Aria', 12],
    ['Bram', 8],
    ['Cleo', 15],
    ['Dunn', 5],
  ]);
  await tap(page, 'heroesPanelCloseBt');
  if (await isShown(page, 'optionsPanel')) await tap(page, 'optionsPanelCloseBt');
  await pick(page, 1, 2, 3, 4, 5);
  await tap(page, 'nextRoundBt');
  assert.ok(await isShown(page, 'turnStrip'), 'the turn order is not shown');
}

// The share of the pixels drawn in a box of the page that stand out from the
// page's background (in a forced-colours theme, Canvas).
async function ink(page, box) {
  const png = await page.screenshot({ clip: box, animations: 'disabled' });
  return page.evaluate(
    async ([data]) => {
      const background = (getComputedStyle(document.body).backgroundColor.match(/\d+/g) || []).map(Number);
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const g = canvas.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, canvas.width, canvas.height).data;
      let drawn = 0;
      for (let i = 0; i < d.length; i += 4) {
        const off =
          Math.abs(d[i] - background[0]) + Math.abs(d[i + 1] - background[1]) + Math.abs(d[i + 2] - background[2]);
        if (off > 96) drawn++;
      }
      return drawn / (d.length / 4);
    },
    [png.toString('base64')],
  );
}

// A part of an element's box, given as shares of its width and height.
async function part(page, selector, [x0, x1], [y0, y1]) {
  const r = await page.locator(selector).first().boundingBox();
  return { x: r.x + x0 * r.width, y: r.y + y0 * r.height, width: (x1 - x0) * r.width, height: (y1 - y0) * r.height };
}

describe('forced colours', () => {
  for (const viewport of [PHONE_UP, TABLET_SIDE]) {
    appTest(
      env,
      `${size(viewport)}: pictures, icons and the life bar's fill are drawn, and the life's length reads`,
      {
        viewport,
        contextOptions: { forcedColors: 'active' },
      },
      async (page) => {
        // A normal hit takes a monster without resistance to half its life.
        await tap(page, 'cell_1');
        await tap(page, 'normalHitBt');
        await tap(page, 'clearSelectionBt');
        assert.equal(await el(page, 'cell_1_lifebar').getAttribute('aria-valuenow'), '50');
        await screenshot(page, `viewports-forced-${size(viewport)}.png`);
        const drawn = [
          ['the monster on the board', '[data-el="cell_1_picture"]', [0, 1], [0, 1], 0.05],
          ['the options button', '[data-el="optionsBt"] .kc-sprite', [0, 1], [0, 1], 0.05],
          ['the dice button of the bottom bar', '[data-el="dicesBt"] .kc-sprite', [0, 1], [0, 1], 0.05],
          ['the filled half of the life bar', '[data-el="cell_1_lifebar"] .kc-track', [0.06, 0.3], [0.3, 0.7], 0.9],
        ];
        for (const [what, selector, xs, ys, least] of drawn) {
          const share = await ink(page, await part(page, selector, xs, ys));
          assert.ok(share >= least, `${what}: ${(share * 100).toFixed(0)} % of it drawn`);
        }
        const empty = await ink(
          page,
          await part(page, '[data-el="cell_1_lifebar"] .kc-track', [0.75, 0.94], [0.3, 0.7]),
        );
        assert.ok(empty < 0.1, `the empty half of the life bar: ${(empty * 100).toFixed(0)} % of it drawn`);
      },
    );
  }
});

// The shown cells whose picture is smaller than min on a side, or that an open
// panel covers, or that lie off the screen.
function cellsOutOfUse(page, panel, min) {
  return page.evaluate(
    ([panelName, least]) => {
      const sheet = document.querySelector(`[data-el="${panelName}"]`).getBoundingClientRect();
      const out = [];
      for (const cell of document.querySelectorAll('.board .cell')) {
        if (!cell.checkVisibility()) continue;
        const c = cell.getBoundingClientRect();
        const p = cell.querySelector('.cell-picture').getBoundingClientRect();
        const name = cell.dataset.el;
        if (Math.min(p.width, p.height) < least)
          out.push(`${name} picture ${p.width.toFixed(0)}x${p.height.toFixed(0)}`);
        if (c.left < sheet.right && sheet.left < c.right && c.top < sheet.bottom && sheet.top < c.bottom)
          out.push(`${name} under the panel`);
        if (c.left < 0 || c.top < 0 || c.right > innerWidth || c.bottom > innerHeight)
          out.push(`${name} off the screen`);
      }
      return out;
    },
    [panel, min],
  );
}

// The rows of entries of a grid wholly inside the box that scrolls them.
function wholeRows(page, box, entries) {
  return page.evaluate(
    ([boxName, prefix]) => {
      const frame = document.querySelector(`[data-el="${boxName}"]`).getBoundingClientRect();
      const tops = new Set();
      for (const n of document.querySelectorAll(`[data-el^="${prefix}"]`)) {
        if (!/_\d+$/.test(n.dataset.el) || !n.checkVisibility()) continue;
        const r = n.getBoundingClientRect();
        if (
          r.top >= frame.top - 0.5 &&
          r.bottom <= frame.bottom + 0.5 &&
          r.left >= frame.left - 0.5 &&
          r.right <= frame.right + 0.5
        ) {
          tops.add(Math.round(r.top));
        }
      }
      return tops.size;
    },
    [box, entries],
  );
}

describe('a phone on its side, mid-fight', () => {
  appTest(
    env,
    `${size(PHONE_SIDE)}: the gallery shows rows of entries and of results, the board's pictures stay usable beside every panel`,
    {
      viewport: PHONE_SIDE,
    },
    async (page) => {
      await midFight(page);
      await tap(page, 'cell_6');

      await tap(page, 'galleryIcon');
      await el(page, 'galleryPages').evaluate((n) => {
        n.scrollTop = 0;
      });
      await screenshot(page, `viewports-${size(PHONE_SIDE)}-gallery.png`);
      assert.ok(
        (await wholeRows(page, 'galleryPages', 'galleryItem_')) >= 2,
        'fewer than two rows of the gallery in view',
      );
      assert.deepEqual(await cellsOutOfUse(page, 'monsterGalleryPanel', 40), [], 'beside the gallery');
      await el(page, 'searchField').locator('input').fill('wolf');
      await settle(page);
      assert.ok((await wholeRows(page, 'searchResults', 'searchItem_')) >= 2, 'fewer than two rows of results in view');
      await tap(page, 'closeGalleryBt');

      await tap(page, 'infoPanelBt');
      assert.deepEqual(await cellsOutOfUse(page, 'charInfoPanel', 40), [], 'beside the monster panel');
      await tap(page, 'charInfoPanelCloseBt');
      await tap(page, 'clearSelectionBt');
      await tap(page, 'dicesBt');
      assert.deepEqual(await cellsOutOfUse(page, 'dicesPanel', 40), [], 'beside the dice tray');
    },
  );
});

describe('the monster panel open, mid-fight', () => {
  for (const viewport of [PHONE_UP, PHONE_SIDE, TABLET_UP, TABLET_SIDE, TABLET_LARGE]) {
    appTest(
      env,
      `${size(viewport)}: the selected monster, the damage bar and Next turn stay in reach`,
      { viewport },
      async (page) => {
        await midFight(page);
        // A monster of the second row where the board has two.
        await tap(page, 'cell_6');
        await tap(page, 'infoPanelBt');
        await screenshot(page, `viewports-${size(viewport)}-panel.png`);
        const panel = await rect(page, 'charInfoPanel');
        const scrolls = await page.evaluate(() => {
          const s = document.querySelector('.root');
          return s.scrollHeight - s.clientHeight;
        });
        assert.equal(scrolls, 0, 'the screen scrolls under the panel');
        for (const part of ['cell_6', 'cell_6_lifebar', 'damageBtsPanel']) {
          const r = await rect(page, part);
          assert.ok(!overlap(panel, r), `the panel covers ${part}`);
          assert.ok(
            r.top >= 0 && r.left >= 0 && r.bottom <= viewport.height && r.right <= viewport.width,
            `${part} is off the screen`,
          );
        }
        for (const control of ['cell_6', 'heavyHitBt', 'nextTurnBt'])
          assert.ok(await reachable(page, control), `a tap on ${control} lands on something else`);

        // Next turn moves the turn on under the open panel, and the panel's rolls can be reached.
        const current = () => page.locator('.turn-chip.current').first().innerText();
        const before = await current();
        await tap(page, 'nextTurnBt');
        assert.notEqual(await current(), before, 'Next turn did not move the turn');
        assert.ok(await isShown(page, 'charInfoPanel'), 'Next turn closed the panel');
        await el(page, 'charDiceBt').scrollIntoViewIfNeeded();
        assert.ok(await reachable(page, 'charDiceBt'), 'the roll of the panel cannot be tapped');
      },
    );
  }
});
