// The numbers the table calls out, as a game master types and taps them: damage
// by number from the pad, an area spell on several monsters with one undo, the
// rolls of a stat block, and the stat block's extra section.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { appTest, el, isShown, life, screenshot, settle, TABLET, tap, text, useSiteAndBrowser } from './harness.mjs';

const env = useSiteAndBrowser();
const PHONE = { width: 390, height: 844 };

// Finds a monster by its name in the gallery's search and picks it (a
// replacement when a monster is selected); the gallery closes after.
async function pickByName(page, name) {
  await tap(page, 'galleryIcon');
  // Cleared first: the field may still hold the last search.
  await page.getByRole('searchbox').fill('');
  await page.getByRole('searchbox').fill(name);
  await settle(page);
  const item = await page.evaluate(
    (wanted) =>
      [...document.querySelectorAll('[data-el="searchGrid"] > [data-el^="searchItem_"]')].find(
        (n) => !n.hidden && n.querySelector(':scope > [data-el$="_name"]')?.innerText.trim() === wanted,
      )?.dataset.el,
    name,
  );
  assert.ok(item, `${name} is found`);
  await tap(page, item);
  if (await isShown(page, 'monsterGalleryPanel')) await tap(page, 'closeGalleryBt');
}

// The starting goblin becomes the named monster.
async function replaceFirst(page, name) {
  await tap(page, 'cell_1');
  await pickByName(page, name);
  await tap(page, 'clearSelectionBt');
}

describe('damage by number', () => {
  for (const [viewport, tag] of [
    [PHONE, 'phone'],
    [TABLET, 'tablet'],
  ]) {
    appTest(env, `12 fire on a goblin from the pad (${tag})`, { viewport }, async (page) => {
      await tap(page, 'cell_1');
      assert.ok(await isShown(page, 'damagePadBt'));
      if (tag === 'phone') await screenshot(page, `numbers-damage-bar-${tag}.png`);
      await tap(page, 'damagePadBt');
      assert.match(await text(page, 'padTargets'), /^Goblin \(HP 7 \/ 7\)$/);
      await tap(page, 'padKey_1');
      await tap(page, 'padKey_2');
      await tap(page, 'padType_fire');
      await screenshot(page, `numbers-pad-${tag}.png`);
      await tap(page, 'padDamageBt');
      assert.equal(await isShown(page, 'cell_1'), false, 'a goblin of 7 hit points dies of 12');
      assert.equal(await text(page, 'notfBottomtext'), 'Goblin takes 12 fire, HP 0 / 7, and dies');
      await tap(page, 'undoBt');
      assert.ok(await isShown(page, 'cell_1'));
      assert.equal(await life(page, 'cell_1'), 100);
    });
  }

  appTest(
    env,
    'a typed entry, a refusal with its reason, and the hit points in the panel',
    { viewport: PHONE },
    async (page) => {
      await tap(page, 'cell_1');
      await tap(page, 'damagePadBt');
      await el(page, 'padAmount').locator('input').fill('ten');
      await tap(page, 'padDamageBt');
      assert.equal(await text(page, 'padProblem'), '"ten" is not a number: type the damage in digits');
      await el(page, 'padAmount').locator('input').fill('5 slashing');
      await tap(page, 'padDamageBt');
      assert.equal(await life(page, 'cell_1'), 29, '2 of 7 hit points left');
      await tap(page, 'cell_1');
      await tap(page, 'infoPanelBt');
      assert.equal(await text(page, 'charHitPoints'), 'HP 2 / 7');
    },
  );
});

describe('several targets', () => {
  for (const [viewport, tag] of [
    [PHONE, 'phone'],
    [TABLET, 'tablet'],
  ]) {
    appTest(env, `a fireball on three wolves at once, and one undo (${tag})`, { viewport }, async (page) => {
      await replaceFirst(page, 'Wolf');
      await pickByName(page, 'Wolf');
      await pickByName(page, 'Wolf');
      await tap(page, 'cell_1');
      await tap(page, 'severalBt');
      await tap(page, 'cell_2');
      await tap(page, 'cell_3');
      for (const cell of ['cell_1', 'cell_2', 'cell_3'])
        assert.ok((await el(page, cell).getAttribute('class')).includes('targeted'), cell);
      await screenshot(page, `numbers-several-${tag}.png`);
      await tap(page, 'damagePadBt');
      assert.equal(await text(page, 'padTargets'), 'Wolf 1 (HP 11 / 11), Wolf 2 (HP 11 / 11), Wolf 3 (HP 11 / 11)');
      await el(page, 'padAmount').locator('input').fill('8 fire');
      await tap(page, 'padDamageBt');
      for (const cell of ['cell_1', 'cell_2', 'cell_3']) assert.equal(await life(page, cell), 28, cell);
      await tap(page, 'undoBt');
      for (const cell of ['cell_1', 'cell_2', 'cell_3']) assert.equal(await life(page, cell), 100, cell);
      assert.match(await text(page, 'notfBottomtext'), /^Undid: 8 fire on 3 monsters/);
    });
  }
});

describe('the stat block', () => {
  for (const [viewport, tag] of [
    [PHONE, 'phone'],
    [TABLET, 'tablet'],
  ]) {
    appTest(
      env,
      `a tap on "+4 to hit" and on "1d6 + 2" in the goblin's stat block (${tag})`,
      { viewport },
      async (page) => {
        await tap(page, 'cell_1');
        await tap(page, 'infoPanelBt');
        await tap(page, 'fullInfoBt');
        assert.equal(await text(page, 'statRoll_0_name'), 'Scimitar');
        assert.equal(await text(page, 'statRoll_0_attack'), '+4 to hit');
        assert.equal(await text(page, 'statRoll_0_dmg_0'), '5 (1d6 + 2) slashing');
        await tap(page, 'statRoll_0_attack');
        const attack = await text(page, 'statRoll_0_result');
        const [, total, die] = /^(\d+) \((?:natural )?(\d+) \+ 4\)/.exec(attack) ?? [];
        assert.equal(Number(total), Number(die) + 4, attack);
        await tap(page, 'statRoll_0_dmg_0');
        const damage = await text(page, 'statRoll_0_result');
        const critical = Number(die) === 20;
        const m = /^(\d+) slashing \((\d)d6: ([\d +]+) \+ 2\)/.exec(damage);
        assert.ok(m, damage);
        assert.equal(Number(m[2]), critical ? 2 : 1, damage);
        const dice = m[3].split(' + ').map(Number);
        assert.equal(Number(m[1]), dice.reduce((a, b) => a + b, 0) + 2, damage);
        await el(page, 'statRoll_0').scrollIntoViewIfNeeded();
        await screenshot(page, `numbers-stat-block-${tag}.png`);
        // The description stays as it was.
        assert.match(await text(page, 'full_desc'), /^Senses: darkvision 60 ft\., passive Perception 9/);
      },
    );
  }

  appTest(env, 'Adult Red Dragon shows its fire immunity', { viewport: PHONE }, async (page) => {
    await replaceFirst(page, 'Adult Red Dragon');
    await tap(page, 'cell_1');
    await tap(page, 'infoPanelBt');
    await tap(page, 'fullInfoBt');
    const extras = await text(page, 'statExtras');
    assert.match(extras, /Damage Immunities: fire/);
    assert.match(extras, /Speed: 40 ft\., climb 40 ft\., fly 80 ft\./);
    assert.match(extras, /Languages: Common, Draconic/);
    assert.doesNotMatch(await text(page, 'full_desc'), /Damage Immunities/, 'the description is left as it is');
    // And fire from the pad does nothing to it.
    await tap(page, 'charInfoPanelCloseBt');
    await tap(page, 'damagePadBt');
    await el(page, 'padAmount').locator('input').fill('30 fire');
    await tap(page, 'padDamageBt');
    assert.equal(await text(page, 'notfBottomtext'), 'Adult Red Dragon takes 0 fire (immune), HP 256 / 256');
    assert.equal(await life(page, 'cell_1'), 100);
  });
});

describe('group initiative', () => {
  appTest(
    env,
    'with the option, four goblins share one initiative and stand together',
    { viewport: PHONE },
    async (page) => {
      await tap(page, 'optionsBt');
      await tap(page, 'groupInitBt');
      assert.equal(await text(page, 'groupInitBt'), 'Identical monsters share one initiative: On');
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.GroupInitiative')), '1');
      await tap(page, 'optionsPanelCloseBt');
      await tap(page, 'galleryIcon');
      for (let i = 0; i < 3; i++) await tap(page, 'galleryItem_0_0');
      await tap(page, 'galleryItem_0_7'); // an orc among them
      await tap(page, 'closeGalleryBt');
      await tap(page, 'nextRoundBt');
      const inits = [];
      for (const cell of ['cell_1', 'cell_2', 'cell_3', 'cell_4']) inits.push(await text(page, `${cell}_init`));
      assert.equal(new Set(inits).size, 1, inits.join(','));
      // In the turn order the four goblins follow one another.
      const order = await page.evaluate(() =>
        [...document.querySelectorAll('[data-el^="turnChip_"]')]
          .filter((n) => /^turnChip_\d+$/.test(n.dataset.el) && !n.hidden)
          .map((n) => n.innerText.trim().replace(/^-?\d+ /, '')),
      );
      const goblins = order.map((name, i) => (name.startsWith('Goblin') ? i : -1)).filter((i) => i >= 0);
      assert.equal(goblins.length, 4, order.join(','));
      assert.equal(goblins[3] - goblins[0], 3, order.join(','));
    },
  );
});

describe('the dice tray and the roll log', () => {
  appTest(
    env,
    'd10 and d100 beside the other dice, and the log of the last rolls',
    { viewport: PHONE },
    async (page) => {
      await tap(page, 'dicesBt');
      await tap(page, 'd10Bt');
      await tap(page, 'd100Bt');
      const d10 = Number(await text(page, 'resultd10'));
      const d100 = Number(await text(page, 'resultd100'));
      assert.ok(d10 >= 1 && d10 <= 10, String(d10));
      assert.ok(d100 >= 1 && d100 <= 100, String(d100));
      assert.equal(Number(await text(page, 'totalResult')), d10 + d100);
      await screenshot(page, 'numbers-dice-tray-phone.png');
      await tap(page, 'rollLogBt');
      assert.equal(await text(page, 'rollLog_0'), `Dice tray · d100: ${d100}`);
      assert.equal(await text(page, 'rollLog_1'), `Dice tray · d10: ${d10}`);
      await screenshot(page, 'numbers-roll-log-phone.png');
    },
  );
});

// Taps Next turn until the named creature's chip is the current one.
async function untilTurnOf(page, name) {
  for (let i = 0; i < 3; i++) {
    const current = await page.evaluate(
      () => [...document.querySelectorAll('[data-el^="turnChip_"].current')].map((n) => n.innerText.trim())[0] ?? '',
    );
    if (current.endsWith(` ${name}`)) return;
    await tap(page, 'nextTurnBt');
  }
  assert.fail(`${name}'s turn never came`);
}

// Closes the panel of the first cell's creature, taps advance, then Next turn
// until it is that creature's turn, and opens its panel again.
async function panelOnTurnOf(page, advance, name) {
  await tap(page, 'charInfoPanelCloseBt');
  await tap(page, 'clearSelectionBt');
  await tap(page, advance);
  await untilTurnOf(page, name);
  await tap(page, 'cell_1');
  await tap(page, 'infoPanelBt');
}

describe('legendary actions', () => {
  appTest(env, 'an adult dragon’s legendary counter across two of its turns', { viewport: PHONE }, async (page) => {
    await replaceFirst(page, 'Adult Red Dragon');
    await tap(page, 'cell_1');
    await tap(page, 'infoPanelBt');
    assert.equal(await text(page, 'legendCount'), 'Legendary actions: 3 of 3 left this round');
    assert.equal(await text(page, 'recharge_0_label'), 'Fire Breath (Recharge 5-6): ready');
    await tap(page, 'legendSpendBt');
    await tap(page, 'legendSpendBt');
    assert.equal(await text(page, 'legendCount'), 'Legendary actions: 1 of 3 left this round');
    await el(page, 'legendBox').scrollIntoViewIfNeeded();
    await screenshot(page, 'numbers-legendary-phone.png');
    // Its lair acts at 20 too: the dragon's own turn may come after it.
    await panelOnTurnOf(page, 'nextRoundBt', 'Adult Red Dragon');
    assert.equal(await text(page, 'legendCount'), 'Legendary actions: 3 of 3 left this round');
    await tap(page, 'legendSpendBt');
    assert.equal(await text(page, 'legendCount'), 'Legendary actions: 2 of 3 left this round');
    await panelOnTurnOf(page, 'nextTurnBt', 'Adult Red Dragon');
    assert.equal(await text(page, 'legendCount'), 'Legendary actions: 3 of 3 left this round');
  });
});
