// The fight around the board as a game master runs it: clearing the selection,
// numbered monsters, the turn order across a death and a join, a condition
// that runs out, undo back to the start, a reload that brings the fight back,
// and a stored fight that cannot be read.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import {
  addHeroes,
  appTest,
  badges,
  el,
  inMonsterPanel,
  isShown,
  kill,
  life,
  names,
  PHONE,
  pick,
  screenshot,
  settle,
  shownCells,
  TABLET,
  tap,
  text,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';

const env = useSiteAndBrowser();

// The chips of the turn strip, in order, as [initiative, name, current].
async function chips(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('[data-el^="turnChip_"]')]
      .filter((n) => /^turnChip_\d+$/.test(n.dataset.el) && !n.hidden)
      .map((n) => {
        const [, init, name] = /^(-?\d+) (.*)$/.exec(n.innerText.trim());
        return [Number(init), name, n.classList.contains('current')];
      }),
  );
}

describe('the fight', () => {
  appTest(
    env,
    'a tapped monster is let go by the clear button or a tap on the empty board',
    { viewport: PHONE },
    async (page, app) => {
      for (const clear of ['clearSelectionBt', 'board']) {
        await tap(page, 'cell_1');
        assert.ok(await isShown(page, 'damageBtsPanel'));
        if (clear === 'board') await el(page, 'board').click({ position: { x: 10, y: 10 } });
        else await tap(page, clear);
        await settle(page);
        assert.ok(await isShown(page, 'diceBtsPanel'), clear);
        assert.ok(await isShown(page, 'generatorPanelBt'), clear);
        assert.equal(await el(page, 'cell_1_blink').isVisible(), false, clear);
      }
    },
  );

  appTest(
    env,
    'four goblins are numbered 1 to 4 and a death leaves 1, 3 and 4',
    { viewport: PHONE },
    async (page, app) => {
      assert.deepEqual(await names(page), ['Goblin']);
      await pick(page, 0, 0, 0);
      assert.deepEqual(await names(page), ['Goblin 1', 'Goblin 2', 'Goblin 3', 'Goblin 4']);
      await kill(page, 'cell_2');
      assert.deepEqual(await names(page), ['Goblin 1', 'Goblin 3', 'Goblin 4']);
    },
  );

  appTest(
    env,
    'a round of turns goes on across a death and a join, heroes included',
    { viewport: TABLET },
    async (page, app) => {
      await tap(page, 'optionsBt');
      await tap(page, 'heroesOptionsBt');
      await addHeroes(page, [['Aria', '12']]);
      assert.equal(await text(page, 'heroRow_0_name'), 'Aria');
      await tap(page, 'heroesPanelCloseBt');
      await tap(page, 'optionsPanelCloseBt');

      await pick(page, 0, 3);
      assert.equal(await isShown(page, 'turnStrip'), false);
      await tap(page, 'nextRoundBt');
      assert.ok(await isShown(page, 'turnStrip'));
      assert.equal(await text(page, 'turnRound'), 'Round 1');
      let order = await chips(page);
      assert.equal(order.length, 4);
      assert.ok(order.some(([init, name]) => init === 12 && name === 'Aria'));
      for (let i = 1; i < order.length; i++) assert.ok(order[i - 1][0] >= order[i][0], 'highest initiative first');
      assert.deepEqual(
        order.map(([, , current]) => current),
        [true, false, false, false],
      );
      await screenshot(page, 'fight-turns-tablet.png');

      // The second creature's turn; then the first monster in the order that is
      // not current dies and leaves.
      await tap(page, 'nextTurnBt');
      order = await chips(page);
      assert.equal(order[1][2], true);
      const current = order[1][1];
      const victim = order.find(([, name, now]) => !now && name !== 'Aria')[1];
      for (const cell of await shownCells(page))
        if ((await text(page, `${cell}_name`)) === victim) await kill(page, cell);
      order = await chips(page);
      assert.equal(order.length, 3, 'the dead leave the order');
      assert.ok(!order.some(([, name]) => name === victim));
      assert.equal(order.find(([, , now]) => now)[1], current, 'the turn stays where it was');

      // A monster that joins during the round rolls at once and takes its place.
      await pick(page, 5);
      order = await chips(page);
      assert.equal(order.length, 4);
      for (let i = 1; i < order.length; i++) assert.ok(order[i - 1][0] >= order[i][0]);

      // Turn after turn to the end of the order, then the next round from the top.
      for (let i = 0; i < 6 && (await text(page, 'turnRound')) === 'Round 1'; i++) await tap(page, 'nextTurnBt');
      assert.equal(await text(page, 'turnRound'), 'Round 2');
      assert.equal((await chips(page))[0][2], true);
    },
  );

  appTest(
    env,
    "a condition with a duration runs out at the start of the monster's turn",
    { viewport: PHONE },
    async (page, app) => {
      await tap(page, 'nextRoundBt');
      await tap(page, 'cell_1');
      await tap(page, 'infoPanelBt');
      await tap(page, 'conditionBt_poisoned');
      assert.ok((await el(page, 'conditionBt_poisoned').getAttribute('class')).split(' ').includes('on'));
      await tap(page, 'conditionRoundsUpBt_poisoned');
      assert.equal(await text(page, 'conditionRoundsValue_poisoned'), '1 round');
      await tap(page, 'charInfoPanelCloseBt');
      assert.equal(await badges(page, 'cell_1'), 'Poi1');
      await tap(page, 'clearSelectionBt');
      await tap(page, 'nextTurnBt');
      assert.equal(await text(page, 'turnRound'), 'Round 2');
      assert.equal(await badges(page, 'cell_1'), '');
      assert.equal(await text(page, 'notfBottomtext'), 'Goblin is no longer poisoned');
    },
  );

  appTest(env, 'ten mixed steps are undone one by one back to the start', { viewport: PHONE }, async (page, app) => {
    const start = await names(page);
    const startLife = await life(page, 'cell_1');
    // Ten steps: two picks, three hits, a cycle, a condition, a round, a turn, a new fight.
    await pick(page, 0, 3);
    await tap(page, 'cell_2');
    await tap(page, 'weakHitBt');
    await inMonsterPanel(page, 'changeMonsterBt');
    await tap(page, 'weakHitBt');
    await tap(page, 'normalHitBt');
    await inMonsterPanel(page, 'conditionBt_prone');
    await tap(page, 'clearSelectionBt');
    await tap(page, 'nextRoundBt');
    await tap(page, 'nextTurnBt');
    await tap(page, 'newFightBt');
    assert.deepEqual(await shownCells(page), []);

    await tap(page, 'undoBt');
    assert.equal(await text(page, 'notfBottomtext'), 'Undid: new fight');
    assert.equal((await shownCells(page)).length, 3);
    for (let i = 1; i < 10; i++) await tap(page, 'undoBt');
    assert.deepEqual(await names(page), start);
    assert.equal(await life(page, 'cell_1'), startLife);
    assert.equal(await isShown(page, 'turnStrip'), false);
    assert.ok(await el(page, 'undoBt').isDisabled(), 'nothing left to undo');
    assert.equal(await page.evaluate(() => globalThis.kcHost.selfCheck()), '');
  });

  appTest(env, 'a reload in the middle of a fight brings back every field', { viewport: PHONE }, async (page, app) => {
    await pick(page, 0, 0, 3);
    await tap(page, 'nextRoundBt');
    await tap(page, 'nextTurnBt');
    await tap(page, 'cell_2');
    await tap(page, 'weakHitBt');
    await inMonsterPanel(page, 'conditionBt_grappled');
    await tap(page, 'clearSelectionBt');
    const before = {
      names: await names(page),
      life: await life(page, 'cell_2'),
      inits: await page.evaluate(() =>
        [1, 2, 3, 4].map((n) => document.querySelector(`[data-el="cell_${n}_init"]`).innerText),
      ),
      chips: await chips(page),
      round: await text(page, 'turnRound'),
      badge: await badges(page, 'cell_2'),
    };
    await page.reload();
    await waitReady(page);
    await settle(page);
    assert.deepEqual(await names(page), before.names);
    assert.equal(await life(page, 'cell_2'), before.life);
    assert.equal(before.life, 66);
    assert.deepEqual(
      await page.evaluate(() =>
        [1, 2, 3, 4].map((n) => document.querySelector(`[data-el="cell_${n}_init"]`).innerText),
      ),
      before.inits,
    );
    assert.deepEqual(await chips(page), before.chips);
    assert.equal(await text(page, 'turnRound'), before.round);
    assert.equal(await badges(page, 'cell_2'), before.badge);
    await tap(page, 'undoBt');
    assert.equal(await text(page, 'notfBottomtext'), 'Undid: grappled on Goblin 2');
    assert.equal(await page.evaluate(() => globalThis.kcHost.selfCheck()), '');
  });

  appTest(
    env,
    'a stored fight that cannot be read is kept aside and the app starts fresh',
    { viewport: PHONE, wait: false },
    async (page, app) => {
      // Stored as the reloaded page starts: the first load, still starting, never reads it.
      await page.addInitScript(() => {
        if (sessionStorage.getItem('seeded')) return;
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('kc.SavedFight', '{"v":1,"state":{"cells":[{"shown":tru');
      });
      await page.reload();
      await waitReady(page);
      await settle(page);
      assert.deepEqual(await shownCells(page), ['cell_1']);
      assert.match(await text(page, 'notfBottomtext'), /could not be read/);
      assert.equal(
        await page.evaluate(() => localStorage.getItem('kc.SavedFight.unreadable')),
        '{"v":1,"state":{"cells":[{"shown":tru',
      );
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.SavedFight')), null);
    },
  );
});
