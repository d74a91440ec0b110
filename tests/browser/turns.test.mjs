// Turns as the game master sees them at the table: Next round pressed in the
// middle of a round, conditions that count the round counter, one initiative
// roll per fight, Next turn at hand; notifications that leave by themselves,
// cover no control and let taps through; whose turn it is on the board, chips
// that select their monster, and a strip of one row on a phone.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import {
  appTest,
  badges,
  el,
  heroes,
  isShown,
  pick,
  settle,
  shownCells,
  TABLET,
  tap,
  text,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';

const env = useSiteAndBrowser();

const PHONE = { width: 390, height: 844 };
const PHONE_LANDSCAPE = { width: 844, height: 390 };

const box = (page, name) => el(page, name).boundingBox();
const overlaps = (a, b) =>
  a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;

// Gallery entries of the first page, by slot, beside the monster the board starts with.
// The chips of the strip in order.
async function chips(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('[data-el^="turnChip_"]')]
      .filter((n) => /^turnChip_\d+$/.test(n.dataset.el) && !n.hidden)
      .map((n) => ({
        el: n.dataset.el,
        name: /^-?\d+ (.*)$/.exec(n.innerText.trim())[1],
        current: n.classList.contains('current'),
        hero: n.classList.contains('hero'),
        label: n.getAttribute('aria-label') ?? '',
        top: Math.round(n.getBoundingClientRect().top),
      })),
  );
}

// "A", "A and B", "A, B and C".
const joined = (names) => (names.length < 2 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names.at(-1)}`);

async function cellNamed(page, name) {
  for (const cell of await shownCells(page)) if ((await text(page, `${cell}_name`)) === name) return cell;
  return null;
}

describe('Next round in the middle of a round', () => {
  appTest(
    env,
    'says who had not acted, and one undo takes it back',
    {
      viewport: PHONE,
      ...heroes([
        { name: 'Aria', init: 99 },
        { name: 'Zed', init: -20 },
      ]),
    },
    async (page) => {
      await pick(page, 1);
      await tap(page, 'nextRoundBt');
      await tap(page, 'nextTurnBt');
      const order = await chips(page);
      assert.deepEqual(
        order.map((c) => c.current),
        [false, true, false, false],
      );
      const waiting = order.slice(2).map((c) => c.name);
      await tap(page, 'nextRoundBt');
      assert.equal(await text(page, 'turnRound'), 'Round 2');
      assert.equal(
        await text(page, 'notfBottomtext'),
        `Round 2: initiative rolled again; ${joined(waiting)} had not acted. Undo to go back`,
      );
      await tap(page, 'undoBt');
      assert.equal(await text(page, 'turnRound'), 'Round 1');
      assert.deepEqual(
        (await chips(page)).map((c) => [c.name, c.current]),
        order.map((c) => [c.name, c.current]),
      );
    },
  );

  appTest(
    env,
    "a condition set before the monster's turn lasts its two rounds by the round counter",
    { viewport: PHONE, ...heroes([{ name: 'Aria', init: 99 }]) },
    async (page) => {
      await tap(page, 'nextRoundBt'); // Aria's turn, then the goblin's
      await tap(page, 'cell_1');
      await tap(page, 'infoPanelBt');
      await tap(page, 'conditionBt_poisoned');
      await tap(page, 'conditionRoundsUpBt_poisoned');
      await tap(page, 'conditionRoundsUpBt_poisoned');
      await tap(page, 'charInfoPanelCloseBt');
      await tap(page, 'clearSelectionBt');
      const steps = [
        ['Round 1', 'Poi2'],
        ['Round 2', 'Poi2'],
        ['Round 2', 'Poi1'],
        ['Round 3', 'Poi1'],
        ['Round 3', ''],
      ];
      for (const [round, badge] of steps) {
        await tap(page, 'nextTurnBt');
        assert.deepEqual([await text(page, 'turnRound'), await badges(page, 'cell_1')], [round, badge]);
      }
      assert.equal(await text(page, 'notfBottomtext'), 'Goblin is no longer poisoned');
    },
  );

  appTest(
    env,
    'with one roll per fight chosen, it keeps the rolled order and only starts the next round',
    { viewport: TABLET },
    async (page) => {
      const stored = () => page.evaluate(() => localStorage.getItem('kc.InitiativeOncePerFight'));
      const inits = () =>
        page.evaluate(() => [1, 2, 3].map((n) => document.querySelector(`[data-el="cell_${n}_init"]`).innerText));
      await pick(page, 1, 2);
      await tap(page, 'nextRoundBt');
      assert.equal(await stored(), null, 'nothing is stored until the user picks');
      await tap(page, 'optionsBt');
      assert.equal(await text(page, 'initiativeOptionBt'), 'Initiative: every round');
      await tap(page, 'initiativeOptionBt');
      assert.equal(await text(page, 'initiativeOptionBt'), 'Initiative: once per fight');
      assert.equal(await stored(), '1');
      await tap(page, 'optionsPanelCloseBt');

      const rolled = await inits();
      await tap(page, 'nextTurnBt');
      await tap(page, 'nextRoundBt');
      assert.equal(await text(page, 'turnRound'), 'Round 2');
      assert.deepEqual(await inits(), rolled);
      assert.match(await text(page, 'notfBottomtext'), /^Round 2: \S.* had not acted\. Undo to go back$/);
      assert.doesNotMatch(await text(page, 'notfBottomtext'), /rolled/);

      await page.reload();
      await waitReady(page);
      await settle(page);
      await tap(page, 'optionsBt');
      assert.equal(await text(page, 'initiativeOptionBt'), 'Initiative: once per fight');
    },
  );

  for (const [name, viewport] of [
    ['phone', PHONE],
    ['tablet', TABLET],
  ]) {
    appTest(
      env,
      `Next turn stands in the strip as large as the bottom bar's buttons (${name})`,
      { viewport },
      async (page) => {
        await tap(page, 'nextRoundBt');
        const next = await box(page, 'nextTurnBt');
        const bottom = await box(page, 'nextRoundBt');
        const strip = await box(page, 'turnStrip');
        assert.ok(
          next.width >= bottom.width - 0.5 && next.height >= bottom.height - 0.5,
          `${JSON.stringify(next)} against ${JSON.stringify(bottom)}`,
        );
        assert.ok(next.y >= strip.y && next.y + next.height <= strip.y + strip.height + 0.5, 'in the strip');
      },
    );
  }
});

describe('notifications', () => {
  for (const reducedMotion of ['no-preference', 'reduce']) {
    appTest(
      env,
      `a notification leaves by itself after a few seconds, a long one later (motion: ${reducedMotion})`,
      { viewport: PHONE, ...heroes([{ name: 'Aria', init: 99 }]) },
      async (page) => {
        await page.emulateMedia({ reducedMotion });
        const gone = (ms) =>
          page.waitForFunction(() => document.querySelector('[data-el="notfBottomPanel"]').hidden, null, {
            timeout: ms,
          });
        await tap(page, 'newFightBt');
        await tap(page, 'undoBt');
        const shownAt = Date.now();
        assert.equal(await text(page, 'notfBottomtext'), 'Undid: new fight');
        await gone(8000);
        const short = Date.now() - shownAt;
        assert.ok(short >= 3000, `it stayed ${short} ms`);
        // Gone from the model too: a panel opened now shows none.
        await tap(page, 'galleryIcon');
        assert.equal(await isShown(page, 'notfBottomPanel'), false);
        await tap(page, 'closeGalleryBt');

        if (reducedMotion === 'reduce') return;
        await pick(page, 1, 2, 3);
        await tap(page, 'nextRoundBt');
        await tap(page, 'nextRoundBt'); // Aria's turn: none of the four monsters had acted
        assert.ok((await text(page, 'notfBottomtext')).length > 100);
        const longAt = Date.now();
        await gone(15000);
        const long = Date.now() - longAt;
        assert.ok(long > short + 500, `a long text stayed ${long} ms, a short one ${short} ms`);
      },
    );
  }

  for (const [name, viewport] of [
    ['phone', PHONE],
    ['phone landscape', PHONE_LANDSCAPE],
    ['tablet', TABLET],
  ]) {
    appTest(
      env,
      `a notification covers no life bar and no control, and a tap goes through it (${name})`,
      { viewport },
      async (page) => {
        await pick(page, 1, 2, 3, 4, 5);
        await tap(page, 'newFightBt');
        await tap(page, 'undoBt');
        assert.ok(await isShown(page, 'notfBottomPanel'));
        const notice = await box(page, 'notfBottomPanel2');
        const controls = await page.evaluate(() =>
          [
            ...document.querySelectorAll(
              '[data-el="topBar"] button, [data-el="bottomBar"] button, [data-el="board"] .cell, [data-el="board"] .lifebar',
            ),
          ]
            .filter((n) => n.getClientRects().length && !n.closest('[data-el="notfBottomPanel"]'))
            .map((n) => ({ name: n.dataset.el, ...n.getBoundingClientRect().toJSON() })),
        );
        assert.ok(controls.length >= 6 + 6 + 3);
        for (const c of controls) assert.ok(!overlaps(notice, c), `the notification covers ${c.name}`);

        // A tap where it stands goes to whatever is under it, and a monster tapped meanwhile is selected.
        const under = await page.evaluate(
          ({ x, y }) => document.elementFromPoint(x, y)?.closest('[data-el="notfBottomPanel"]') === null,
          {
            x: notice.x + notice.width / 2,
            y: notice.y + notice.height / 2,
          },
        );
        assert.ok(under, 'the notification takes the tap');
        await tap(page, 'cell_6');
        assert.ok(await isShown(page, 'cell_6_blink'));
      },
    );
  }

  appTest(
    env,
    "a notification covers neither the gallery's entries nor the creature form's Save",
    { viewport: PHONE },
    async (page) => {
      await tap(page, 'galleryIcon');
      for (let i = 0; i < 6; i++) await tap(page, 'galleryItem_0_0');
      assert.equal(await text(page, 'notfBotGallerytext'), 'The board is full');
      const notice = await box(page, 'notfBotGalleryPanel2');
      // Each entry as far as it is in view: a scrolled grid clips what lies past its edge.
      const entries = await page.evaluate(() =>
        [...document.querySelectorAll('[data-el="monsterGalleryPanel"] button')]
          .filter((n) => n.getClientRects().length && !n.closest('[data-el="notfBotGalleryPanel"]'))
          .map((n) => {
            const r = n.getBoundingClientRect();
            let [top, bottom] = [r.top, r.bottom];
            for (let p = n.parentElement; p; p = p.parentElement) {
              if (getComputedStyle(p).overflowY === 'visible') continue;
              const c = p.getBoundingClientRect();
              [top, bottom] = [Math.max(top, c.top), Math.min(bottom, c.bottom)];
            }
            return { name: n.dataset.el, x: r.x, width: r.width, y: top, height: Math.max(0, bottom - top) };
          })
          .filter((e) => e.height > 0),
      );
      assert.ok(entries.some((e) => e.name.startsWith('galleryItem_')));
      for (const e of entries) assert.ok(!overlaps(notice, e), `the gallery's notification covers ${e.name}`);

      // A creature saved, and the next one begun while its notice is up.
      await tap(page, 'yourCreaturesBt');
      await tap(page, 'newCreatureBt');
      await el(page, 'creatureName').locator('input').fill('Bog Hag');
      await settle(page);
      await tap(page, 'creatureSaveBt');
      assert.equal(await text(page, 'notfBottomtext'), 'Bog Hag joins your creatures');
      await tap(page, 'newCreatureBt');
      await el(page, 'creatureSaveBt').scrollIntoViewIfNeeded();
      assert.ok(
        !overlaps(await box(page, 'notfBottomPanel2'), await box(page, 'creatureSaveBt')),
        'the notification covers Save',
      );
    },
  );
});

describe('whose turn', () => {
  appTest(
    env,
    "the current monster's cell is marked, and each chip selects its monster",
    { viewport: TABLET, ...heroes([{ name: 'Aria', init: 99 }]) },
    async (page) => {
      await pick(page, 1, 2);
      const marked = () =>
        page.evaluate(() =>
          [...document.querySelectorAll('[data-el="board"] .cell.turn')]
            .filter((n) => !n.hidden)
            .map((n) => n.dataset.el),
        );
      await tap(page, 'nextRoundBt');
      assert.deepEqual(await marked(), [], "a hero's turn marks no cell");
      await tap(page, 'nextTurnBt');
      let order = await chips(page);
      const current = order.find((c) => c.current);
      assert.deepEqual(await marked(), [await cellNamed(page, current.name)]);
      assert.match(await el(page, (await marked())[0]).getAttribute('aria-label'), /current turn/);

      // Heroes and monsters tell apart by look and by word.
      const hero = order.find((c) => c.hero);
      assert.equal(hero.name, 'Aria');
      assert.match(hero.label, /hero/);
      for (const c of order.filter((o) => !o.hero)) assert.match(c.label, /monster/);
      const look = (name) =>
        el(page, name).evaluate((n) => `${getComputedStyle(n).borderRadius} ${getComputedStyle(n).backgroundColor}`);
      const other = order.find((c) => !c.hero && !c.current);
      assert.notEqual(await look(hero.el), await look(other.el));

      // A monster's chip selects it on the board; the hero's opens the heroes.
      await tap(page, other.el);
      const cell = await cellNamed(page, other.name);
      assert.ok(await isShown(page, `${cell}_blink`), `${other.name} is selected`);
      assert.ok(await isShown(page, 'damageBtsPanel'));
      await tap(page, hero.el);
      assert.ok(await isShown(page, 'heroesPanel'));
    },
  );

  appTest(
    env,
    'ten combatants keep the strip to one row on a phone, the current chip in view',
    {
      viewport: PHONE,
      ...heroes([
        { name: 'Aria', init: 30 },
        { name: 'Brom', init: 14 },
        { name: 'Cael', init: 9 },
        { name: 'Dunya', init: -5 },
      ]),
    },
    async (page) => {
      await pick(page, 1, 2, 3, 4, 5);
      await tap(page, 'nextRoundBt');
      for (let turn = 0; turn < 10; turn++) {
        const order = await chips(page);
        assert.equal(order.length, 10);
        assert.equal(new Set(order.map((c) => c.top)).size, 1, 'one row');
        const current = order.find((c) => c.current);
        const seen = await box(page, 'turnChips');
        const chip = await box(page, current.el);
        // Scroll positions are whole pixels: a pixel either side is in view.
        assert.ok(chip.x >= seen.x - 1 && chip.x + chip.width <= seen.x + seen.width + 1, `${current.name} is in view`);
        await tap(page, 'nextTurnBt');
      }
      const strip = await box(page, 'turnStrip');
      assert.ok(strip.height < 100, `the strip is ${strip.height} px tall`);
    },
  );
});
