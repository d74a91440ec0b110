// The monster information as a user taps it: the next round rolls initiative,
// a selected monster's information opens with its summary, the die button
// rolls its attack with advantage and then its damage, the full stat block of
// an SRD monster shows its scores, a monster without one shows the notice, and
// the panel fits a phone with the stat block scrolling inside it.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { appTest, el, isShown, PHONE, screenshot, settle, tap, text, useSiteAndBrowser } from './harness.mjs';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

const tint = (page, name) => el(page, name).evaluate((n) => n.style.getPropertyValue('--tint').trim());

async function onScreen(page, name) {
  const box = await el(page, name).boundingBox();
  return !!box && box.y >= 0 && box.y + box.height <= PHONE.height && box.x >= 0 && box.x + box.width <= PHONE.width;
}

describe('monster information', () => {
  appTest(
    env,
    'the goblin rolls its attack with advantage, its damage, and shows its stat block',
    { viewport: PHONE },
    async (page, app) => {
      // The starting monster is the goblin, initiative bonus +2.
      assert.equal(await text(page, 'cell_1_init'), '');
      await tap(page, 'nextRoundBt');
      const init = Number(await text(page, 'cell_1_init'));
      assert.ok(init >= 3 && init <= 22, `initiative ${init}`);

      await tap(page, 'cell_1');
      await tap(page, 'infoPanelBt');
      assert.ok(await isShown(page, 'charInfoPanel'));
      assert.equal(await text(page, 'charTittle'), await text(page, 'cell_1_name'));
      assert.equal(await text(page, 'charTittle'), 'Goblin');
      assert.equal(await text(page, 'charMClass'), 'Monster class : basic');
      assert.equal(await text(page, 'charCr'), '0.25');
      const range = /^Dmg : (-?\d+)-(-?\d+)$/.exec(await text(page, 'charDmgRange'));
      assert.ok(range, 'the damage range reads "Dmg : min-max"');
      const [min, max] = [Number(range[1]), Number(range[2])];
      assert.match(await text(page, 'charInitBonus'), /^Init :\+2$/);
      assert.match(await text(page, 'charDiceTestSum'), /^\+ -?\d+$/, 'the bare bonus before any roll');
      assert.equal(await text(page, 'charInfoDmgDiceResult'), '.');
      assert.equal(await isShown(page, 'fullstatsPanel'), false);
      assert.equal(await isShown(page, 'fulldescPanel'), false);

      // Advantage: its button takes its colour, the other two turn grey.
      const normalBefore = await tint(page, 'normalSet');
      await tap(page, 'advantageSet');
      const grey = await tint(page, 'normalSet');
      assert.notEqual(grey, normalBefore);
      assert.equal(await tint(page, 'disadvantageSet'), grey);
      assert.notEqual(await tint(page, 'advantageSet'), grey);

      await tap(page, 'charDiceBt');
      const hit = /^\((\d+) or (\d+)\)\+(-?\d+)$/.exec(await text(page, 'charDiceTestSum'));
      assert.ok(hit, 'two dice and the bonus');
      const [a, b, bonus] = hit.slice(1).map(Number);
      const natural = Math.max(a, b);
      assert.equal(await text(page, 'charInfoTestDiceResult'), String(natural + bonus));

      await tap(page, 'charDiceBt');
      const dmg = await text(page, 'charInfoDmgDiceResult');
      const note = await text(page, 'charDiceDmgSum');
      if (natural === 1) {
        assert.deepEqual([dmg, note], ['0', 'Miss']);
      } else if (natural === 20) {
        assert.equal(note, 'Critic');
        assert.ok(Number(dmg) >= 2 * min && Number(dmg) <= 2 * max, `critical ${dmg}`);
      } else {
        assert.equal(note, '');
        assert.ok(Number(dmg) >= min && Number(dmg) <= max, `damage ${dmg} in ${min}-${max}`);
      }
      const shot = await screenshot(page, 'info-phone.png');
      assert.ok(shot);
      for (const name of ['charIcon', 'advantageSet', 'normalSet', 'charDiceBt', 'reRollDmgBt', 'fullInfoBt'])
        assert.ok(await onScreen(page, name), `${name} is on screen`);

      await tap(page, 'charDiceBt');
      for (const name of ['charInfoTestDiceResult', 'charDiceTestSum', 'charInfoDmgDiceResult', 'charDiceDmgSum'])
        assert.equal(await text(page, name), '', `the third press clears ${name}`);

      await tap(page, 'fullInfoBt');
      assert.ok(await isShown(page, 'fullstatsPanel'));
      assert.ok(await isShown(page, 'fulldescPanel'));
      const scores = [];
      for (const name of ['str', 'dex', 'cons', 'inte', 'wis', 'cha']) scores.push(await text(page, name));
      assert.deepEqual(scores, [
        'str: 8 (-1)',
        'dex: 14 (+2)',
        'cons: 10 (+0)',
        'inte: 10 (+0)',
        'wis: 8 (-1)',
        'cha: 8 (-1)',
      ]);
      const desc = await text(page, 'full_desc');
      assert.match(desc, /^Senses: darkvision 60 ft\./);
      assert.match(desc, /Skills: Stealth \+6/);
      assert.match(desc, /-{30}/);
      assert.match(desc, /Actions:\s*Scimitar\./);

      // The long block scrolls inside the panel; its end can be brought into view.
      await el(page, 'full_desc').evaluate((n) => n.scrollIntoView({ block: 'end' }));
      await settle(page);
      const body = await el(page, 'charInfoPanelBody').evaluate((n) => [n.scrollHeight, n.clientHeight, n.scrollTop]);
      assert.ok(body[0] > body[1] && body[2] > 0, 'the panel body scrolls');
      assert.ok(await onScreen(page, 'charInfoPanelCloseBt'), 'the header stays in place');
      await screenshot(page, 'info-statblock-phone.png');

      // The back key closes the panel; reopening shows what the goblin rolled last.
      await page.keyboard.press('Escape');
      await settle(page);
      assert.equal(await isShown(page, 'charInfoPanel'), false);
      await tap(page, 'infoPanelBt');
      if (natural === 1) {
        assert.equal(await text(page, 'charInfoDmgDiceResult'), '.');
      } else {
        assert.equal(await text(page, 'charInfoDmgDiceResult'), dmg);
        assert.equal(await text(page, 'charInfoTestDiceResult'), String(natural + bonus));
      }
      assert.ok(await isShown(page, 'fulldescPanel'), 'the stat block stays open for the same monster');
      assert.equal(await text(page, 'str'), 'str: 8 (-1)');
    },
  );

  appTest(env, 'a monster without a stat block shows the notice', { viewport: PHONE }, async (page, app) => {
    await tap(page, 'cell_1');
    await tap(page, 'galleryIcon');
    const entry = await page.evaluate(() => {
      const names = [...document.querySelectorAll('[data-el$="_name"]')];
      const hit = names.find(
        (n) => n.dataset.el.startsWith('galleryItem_') && n.innerText.trim() === 'Goblin Chieftain',
      );
      return hit ? hit.dataset.el.replace(/_name$/, '') : null;
    });
    assert.ok(entry, 'the gallery offers the Goblin Chieftain');
    await tap(page, entry);
    assert.equal(await text(page, 'cell_1_name'), 'Goblin Chieftain');

    await tap(page, 'infoPanelBt');
    await tap(page, 'fullInfoBt');
    assert.equal(await text(page, 'str'), 'str: -');
    assert.equal(await text(page, 'cha'), 'cha: -');
    assert.match(await text(page, 'full_desc'), /^This monster is a variation of a known monster/);
    await tap(page, 'fullInfoBt');
    assert.equal(await isShown(page, 'fulldescPanel'), false);
    assert.equal(await isShown(page, 'fullstatsPanel'), false);
  });
});
