// What the game master sees is what the fight holds: a reload draws every cell
// with its own monster, changing a monster is a control of its own that says
// what it did, a condition keeps its own duration, the exact name leads the
// search, the heroes are the party, a share without a share sheet says where
// the picture went, and the top bar keeps its controls at 200 % zoom.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import {
  addHeroes,
  appTest,
  badges,
  CELLS,
  CREATURES,
  el,
  isShown,
  life,
  settle,
  shownCells,
  tap,
  text,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';

const env = useSiteAndBrowser();

const PHONE = { width: 390, height: 844 };
const TABLET = { width: 1024, height: 768 };
// Page zoom 200 %: the same screens with half the CSS pixels, each drawn twice as large.
const PHONE_ZOOMED = { width: 195, height: 422 };
const TABLET_ZOOMED = { width: 512, height: 384 };

// Each cell's look as drawn: its name, picture, motion and height.
function looks(page) {
  return page.evaluate(
    (cells) =>
      cells.map((name) => {
        const cell = document.querySelector(`[data-el="${name}"]`);
        if (cell.hidden) return `${name}: -`;
        const picture = cell.querySelector(`[data-el="${name}_picture"]`);
        const motion = [...picture.classList].find((c) => c.startsWith('anim-')) ?? 'still';
        const who = cell.querySelector(`[data-el="${name}_name"]`).innerText.trim();
        return `${name}: ${who}, ${picture.dataset.sprite}, ${motion}, ${cell.style.height}`;
      }),
    CELLS,
  );
}

// Picks by [page, slot] (page 'own' for the game master's creatures), in order.
async function pick(page, picks) {
  await tap(page, 'galleryIcon');
  for (const [p, slot] of picks) {
    if (p === 'own') {
      await tap(page, 'yourCreaturesMarker');
      await tap(page, `ownItem_${slot}`);
    } else {
      await tap(page, `rosterMarker_${p}`);
      await tap(page, `galleryItem_${p}_${slot}`);
    }
  }
  await tap(page, 'closeGalleryBt');
}

describe('a fight the game master can trust', () => {
  appTest(
    env,
    'after a reload every cell draws its own monster, on boards of six different monsters',
    { viewport: PHONE },
    async (page) => {
      await page.evaluate((c) => localStorage.setItem('kc.Creatures', c), CREATURES);
      await page.reload();
      await waitReady(page);
      const boards = [
        // Five of the first page beside the goblin, which then turns into an orc.
        {
          picks: [
            [0, 1],
            [0, 2],
            [0, 3],
            [0, 4],
            [0, 5],
          ],
          replaceFirst: [0, 7],
        },
        {
          picks: [
            [1, 0],
            [1, 1],
            [1, 2],
            [1, 3],
            [1, 4],
            [1, 5],
          ],
        },
        // Own creatures in the lower row, where the pictures went wrong.
        {
          picks: [
            [2, 0],
            [2, 3],
            ['own', 0],
            ['own', 1],
            [2, 7],
            [0, 9],
          ],
        },
      ];
      for (const [i, board] of boards.entries()) {
        if (i > 0) await tap(page, 'newFightBt');
        await pick(page, board.picks);
        if (board.replaceFirst) {
          // A replacement closes the gallery itself.
          const [p, slot] = board.replaceFirst;
          await tap(page, 'cell_1');
          await tap(page, 'galleryIcon');
          await tap(page, `rosterMarker_${p}`);
          await tap(page, `galleryItem_${p}_${slot}`);
          await tap(page, 'clearSelectionBt');
        }
        assert.deepEqual(await shownCells(page), CELLS, `board ${i + 1} is full`);
        const before = await looks(page);
        assert.equal(new Set(before.map((l) => l.split(', ')[1])).size, 6, `board ${i + 1}: six different pictures`);
        await page.reload();
        await waitReady(page);
        await settle(page);
        assert.deepEqual(await looks(page), before, `board ${i + 1} after the reload`);
      }
    },
  );

  appTest(
    env,
    'Change monster stands in the monster panel, says what it did and is undone in one step',
    { viewport: PHONE },
    async (page) => {
      await pick(page, [[0, 0]]);
      await tap(page, 'cell_2');
      assert.deepEqual(
        await page
          .locator('[data-el="damageBtsPanel"] > button')
          .evaluateAll((bs) => bs.map((b) => b.innerText.trim())),
        ['Weak', 'Normal', 'Heavy', 'Clear', 'Damage…', 'Several'],
        'nothing beside the hits and the damage by number swaps the monster',
      );
      await tap(page, 'weakHitBt');
      await tap(page, 'infoPanelBt');
      await tap(page, 'conditionBt_prone');
      assert.equal(await text(page, 'changeMonsterBt'), 'Change monster');
      await tap(page, 'changeMonsterBt');
      assert.equal(await text(page, 'notfBottomtext'), 'Goblin 2 became Goblin Archer');
      assert.equal(await text(page, 'charTittle'), 'Goblin Archer', 'the panel shows the new monster');
      assert.equal(await text(page, 'cell_2_name'), 'Goblin Archer');
      assert.equal(await life(page, 'cell_2'), 100);
      assert.equal(await badges(page, 'cell_2'), '');
      await tap(page, 'charInfoPanelCloseBt');
      await tap(page, 'undoBt');
      assert.equal(await text(page, 'notfBottomtext'), 'Undid: Goblin 2 became Goblin Archer');
      assert.equal(await text(page, 'cell_2_name'), 'Goblin 2');
      assert.equal(await life(page, 'cell_2'), 66);
      assert.equal(await badges(page, 'cell_2'), 'Prn');
    },
  );

  appTest(
    env,
    "a condition's duration is set after it is on, shows on its badge and stays with its monster",
    { viewport: PHONE },
    async (page) => {
      await pick(page, [[0, 0]]);
      await tap(page, 'cell_1');
      await tap(page, 'infoPanelBt');
      await tap(page, 'conditionBt_poisoned');
      assert.ok(await isShown(page, 'conditionRounds_poisoned'), 'the poisoned condition has its own duration');
      await tap(page, 'conditionRoundsUpBt_poisoned');
      await tap(page, 'conditionRoundsUpBt_poisoned');
      await tap(page, 'conditionBt_prone');
      assert.equal(await text(page, 'conditionRoundsValue_poisoned'), '2 rounds');
      assert.equal(await text(page, 'conditionRoundsValue_prone'), 'Until removed');
      await tap(page, 'charInfoPanelCloseBt');
      assert.equal(await badges(page, 'cell_1'), 'Poi2 · Prn');

      await tap(page, 'cell_2');
      await tap(page, 'infoPanelBt');
      assert.equal(await isShown(page, 'conditionRounds_poisoned'), false);
      await tap(page, 'conditionBt_poisoned');
      assert.equal(await text(page, 'conditionRoundsValue_poisoned'), 'Until removed', 'nothing carried over');
      await tap(page, 'charInfoPanelCloseBt');
      assert.equal(await badges(page, 'cell_2'), 'Poi');
      assert.equal(await badges(page, 'cell_1'), 'Poi2 · Prn');
    },
  );

  appTest(
    env,
    '"wolf" lists the exact name first, on screen and in the reading order',
    { viewport: PHONE },
    async (page) => {
      await tap(page, 'galleryIcon');
      await el(page, 'searchField').locator('input').fill('wolf');
      await settle(page);
      const [read, drawn] = await page.evaluate(() => {
        const shown = [...document.querySelectorAll('[data-el="searchGrid"] > [data-el^="searchItem_"]')]
          .filter((n) => n.checkVisibility())
          .map((n) => ({
            name: n.querySelector(':scope > [data-el$="_name"]').innerText.trim(),
            r: n.getBoundingClientRect(),
          }));
        const rows = [...shown].sort((a, b) => a.r.top - b.r.top || a.r.left - b.r.left);
        return [shown.map((n) => n.name), rows.map((n) => n.name)];
      });
      assert.equal(read[0], 'Wolf');
      assert.deepEqual(drawn, read, 'drawn row by row as read');
      assert.ok(read.includes('Dire Wolf') && read.includes('Winter Wolf'), read.join(', '));
    },
  );

  appTest(
    env,
    'the page moves nodes into the order the scene gives, also nodes built later',
    { viewport: PHONE },
    async (page) => {
      const R = 910000;
      const apply = (batch) => page.evaluate((b) => globalThis.kcHost.apply(b), batch);
      const order = () =>
        page.evaluate(() => [...document.querySelectorAll('[data-el^="ordered"]')].map((n) => n.dataset.el));
      await apply([
        { id: R, new: true, parent: -1, name: 'orderedList', kinds: ['layout'], shown: true, style: '' },
        ...[1, 2, 3].map((k) => ({
          id: R + k,
          new: true,
          parent: R,
          name: `ordered${k}`,
          kinds: ['label'],
          shown: true,
          style: '',
          text: `${k}`,
        })),
      ]);
      await apply([{ id: R, order: [R + 3, R + 1, R + 2] }]);
      assert.deepEqual(await order(), ['orderedList', 'ordered3', 'ordered1', 'ordered2']);
      // Children that wait for a hidden parent take their places once it shows.
      await apply([
        {
          id: R + 10,
          new: true,
          parent: R,
          name: 'orderedBox',
          kinds: ['layout'],
          shown: false,
          style: '',
          order: [R + 12, R + 11],
        },
        {
          id: R + 11,
          new: true,
          parent: R + 10,
          name: 'orderedA',
          kinds: ['label'],
          shown: true,
          style: '',
          text: 'a',
        },
        {
          id: R + 12,
          new: true,
          parent: R + 10,
          name: 'orderedB',
          kinds: ['label'],
          shown: true,
          style: '',
          text: 'b',
        },
      ]);
      await apply([{ id: R + 10, shown: true }]);
      assert.deepEqual((await order()).slice(-3), ['orderedBox', 'orderedB', 'orderedA']);
    },
  );

  for (const viewport of [PHONE, TABLET]) {
    appTest(
      env,
      `condition buttons are at least 44 px tall at ${viewport.width}x${viewport.height}`,
      { viewport },
      async (page) => {
        await tap(page, 'cell_1');
        await tap(page, 'infoPanelBt');
        const heights = await page.evaluate(() =>
          [...document.querySelectorAll('[data-el^="conditionBt_"]')]
            .filter((n) => /^conditionBt_[a-z]+$/.test(n.dataset.el))
            .map((n) => [n.dataset.el, n.getBoundingClientRect().height]),
        );
        assert.equal(heights.length, 15);
        for (const [name, h] of heights) assert.ok(h >= 44, `${name}: ${h} px`);
      },
    );
  }

  appTest(
    env,
    'the heroes typed into the turn order are the party size until the user picks one',
    { viewport: PHONE },
    async (page) => {
      await tap(page, 'nextRoundBt');
      await tap(page, 'heroesBt');
      await addHeroes(page, [
        ['Aria', '12'],
        ['Bram', '9'],
      ]);
      await tap(page, 'heroesPanelCloseBt');
      assert.equal(await text(page, 'difficultyParty'), 'for 2 heroes of level 1');
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.PartySize')), null);
      await tap(page, 'generatorPanelBt');
      assert.equal(
        await el(page, 'partySizeDropd').locator('select').inputValue(),
        '1',
        'the dropdown shows two heroes',
      );
      await el(page, 'partySizeDropd').locator('select').selectOption({ label: '5' });
      await settle(page);
      await tap(page, 'generatorPanelCloseBt');
      assert.equal(await text(page, 'difficultyParty'), 'for 5 heroes of level 1');
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.PartySize')), '5');
    },
  );

  appTest(
    env,
    'a share where the browser has no share sheet downloads the picture and says where it went',
    {
      viewport: PHONE,
      route: (page) =>
        page.addInitScript(() => {
          delete Navigator.prototype.share;
          delete Navigator.prototype.canShare;
        }),
    },
    async (page) => {
      const [download] = await Promise.all([page.waitForEvent('download'), el(page, 'shareBt').click()]);
      await page.waitForFunction(() => !document.querySelector('[data-el="notfBottomPanel"]')?.hidden);
      const name = download.suggestedFilename();
      assert.match(name, /\.png$/);
      assert.equal(
        await text(page, 'notfBottomtext'),
        `No share sheet here: the screenshot was saved to your downloads as ${name}`,
      );
    },
  );

  for (const viewport of [PHONE_ZOOMED, TABLET_ZOOMED]) {
    appTest(
      env,
      `at 200 % zoom (${viewport.width}x${viewport.height} CSS px) Undo and Options stay on the top bar`,
      { viewport, deviceScaleFactor: 2 },
      async (page) => {
        const boxes = await page.evaluate(() =>
          Object.fromEntries(
            ['topBar', 'undoBt', 'optionsBt'].map((n) => {
              const r = document.querySelector(`[data-el="${n}"]`).getBoundingClientRect();
              return [n, { left: r.left, right: r.right, top: r.top, bottom: r.bottom }];
            }),
          ),
        );
        const width = await page.evaluate(() => innerWidth);
        for (const name of ['undoBt', 'optionsBt']) {
          const b = boxes[name];
          assert.ok(b.left >= 0 && b.right <= width, `${name} within the screen's width: ${JSON.stringify(b)}`);
          assert.ok(b.top >= boxes.topBar.top && b.bottom <= boxes.topBar.bottom, `${name} on the top bar`);
        }
        await tap(page, 'optionsBt');
        assert.ok(await isShown(page, 'optionsPanel'));
      },
    );
  }
});
