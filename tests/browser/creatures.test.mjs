// The game master's own creatures and the prepared encounters as a game master
// uses them: a creature made in the form joins the board twice, takes a hit,
// outlives a reload and comes back from its exported file into a cleared
// storage; a file that is not one is refused and changes nothing; an encounter
// saved from the board comes back in place of a cleared board.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe } from 'node:test';
import {
  appTest,
  el,
  isShown,
  life,
  names,
  notice,
  openStatBlock,
  PHONE,
  pick,
  settle,
  tap,
  text,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';

const env = useSiteAndBrowser();

async function fill(page, field, value) {
  await el(page, field).locator('input, textarea').fill(value);
  await settle(page);
}

async function openCreatures(page) {
  await tap(page, 'galleryIcon');
  await tap(page, 'yourCreaturesBt');
}

async function makeCreature(page, name) {
  await openCreatures(page);
  await tap(page, 'newCreatureBt');
  await fill(page, 'creatureName', name);
  await fill(page, 'creatureArmorClass', '15');
  await el(page, 'creatureResClass').locator('select').selectOption({ index: 1 });
  await fill(page, 'creatureStatBlock', 'Claws.\nHex: <b>sleep</b>');
  await tap(page, 'creatureSaveBt');
  assert.equal(await notice(page), `${name} joins your creatures`);
  await tap(page, 'yourCreaturesPanelCloseBt');
  await tap(page, 'closeGalleryBt');
}

// The file the page offers as a download when the button is tapped.
async function download(page, button) {
  const [file] = await Promise.all([page.waitForEvent('download'), el(page, button).click()]);
  await settle(page);
  return { name: file.suggestedFilename(), text: await readFile(await file.path(), 'utf8') };
}

async function importFile(page, button, name, contents) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), el(page, button).click()]);
  await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(contents) });
  await page.waitForFunction(() => !document.querySelector('[data-el="notfBottomPanel"]')?.hidden);
  await settle(page);
}

describe('your creatures and prepared encounters', () => {
  appTest(
    env,
    'a creature joins the board twice, takes a hit, outlives a reload and comes back from its file',
    { viewport: PHONE },
    async (page, app) => {
      await makeCreature(page, 'Bog Hag');
      await tap(page, 'galleryIcon');
      await tap(page, 'yourCreaturesMarker');
      assert.equal(await text(page, 'ownItem_0_name'), 'Bog Hag');
      await tap(page, 'ownItem_0');
      await tap(page, 'ownItem_0');
      await tap(page, 'closeGalleryBt');
      assert.deepEqual(await names(page), ['Goblin', 'Bog Hag 1', 'Bog Hag 2']);
      await tap(page, 'cell_2');
      await tap(page, 'weakHitBt');
      assert.equal(await life(page, 'cell_2'), 83, 'average: RES 1, a weak hit takes 17');
      await openStatBlock(page);
      assert.equal(await text(page, 'full_desc'), 'Claws.\nHex: <b>sleep</b>', 'its own words, as typed');
      await tap(page, 'charInfoPanelCloseBt');

      await page.reload();
      await waitReady(page);
      assert.deepEqual(await names(page), ['Goblin', 'Bog Hag 1', 'Bog Hag 2']);
      assert.equal(await life(page, 'cell_2'), 83);

      await openCreatures(page);
      const file = await download(page, 'exportCreaturesBt');
      assert.equal(file.name, 'combat-companion-prepared.json');
      assert.match(file.text, /"name":"Bog Hag"/);

      await page.evaluate(() => localStorage.clear());
      await page.reload();
      await waitReady(page);
      assert.deepEqual(await names(page), ['Goblin'], 'a cleared storage starts afresh');
      await openCreatures(page);
      assert.equal(await isShown(page, 'ownRow_0'), false);
      await importFile(page, 'importCreaturesBt', file.name, file.text);
      assert.equal(await notice(page), 'Imported 1 creature and 0 encounters');
      assert.equal(await text(page, 'ownRow_0_name'), 'Bog Hag');
      assert.equal(await text(page, 'ownRow_0_detail'), 'CR 1 · AC 15 · Dmg 1-6');
    },
  );

  appTest(
    env,
    'a file that is not one of creatures and encounters is refused and changes nothing',
    { viewport: PHONE },
    async (page, app) => {
      await makeCreature(page, 'Bog Hag');
      const stored = await page.evaluate(() => localStorage.getItem('kc.Creatures'));
      await openCreatures(page);
      for (const [contents, reason] of [
        ['{"format": "combat-compan', 'not a file of creatures'],
        ['{"format":"combat-companion-prepared","v":1,"creatures":[{"id":"x","name":"<b>Hag</b>"}]}', 'Creature 1'],
      ]) {
        await importFile(page, 'importCreaturesBt', 'broken.json', contents);
        const said = await notice(page);
        assert.match(said, /^The file was not imported: /, contents);
        assert.ok(said.includes(reason), said);
        assert.equal(await page.evaluate(() => localStorage.getItem('kc.Creatures')), stored);
        assert.equal(await text(page, 'yourCreaturesCount'), '1 creature');
        assert.equal(await page.locator('[data-el^="ownRow_"][data-el$="_name"]').count(), 1);
      }
    },
  );

  appTest(
    env,
    'an encounter saved from the board comes back in place of a cleared board, one undo away',
    { viewport: PHONE },
    async (page, app) => {
      await pick(page, 1, 3);
      const before = await names(page);
      assert.equal(before.length, 3);
      await tap(page, 'optionsBt');
      await tap(page, 'encountersOptionsBt');
      await fill(page, 'encounterName', 'Ambush at the ford');
      await tap(page, 'saveEncounterBt');
      assert.equal(await notice(page), 'Ambush at the ford is saved');
      await tap(page, 'encountersPanelCloseBt');
      await tap(page, 'optionsPanelCloseBt');
      await tap(page, 'newFightBt');
      assert.deepEqual(await names(page), []);

      await tap(page, 'optionsBt');
      await tap(page, 'encountersOptionsBt');
      assert.equal(await el(page, 'encounterRow_0_name').locator('input').inputValue(), 'Ambush at the ford');
      await tap(page, 'encounterRow_0_load');
      assert.equal(await isShown(page, 'encountersPanel'), false, 'the board is in view');
      assert.deepEqual(await names(page), before);
      await tap(page, 'undoBt');
      assert.equal(await notice(page), 'Undid: encounter Ambush at the ford');
      assert.deepEqual(await names(page), []);
    },
  );

  appTest(
    env,
    'a text the page cannot take whole is refused in words, and nothing is kept',
    { viewport: PHONE },
    async (page) => {
      await openCreatures(page);
      await tap(page, 'newCreatureBt');
      const cases = [
        // A NUL once ended the text where it crossed into the module: "Claws." was saved.
        ['creatureStatBlock', 'Claws.\u0000Bite.', 'U+0000 (a control character)'],
        ['creatureName', 'Bog\u202eHag', 'U+202E (a direction control)'],
        ['creatureName', 'Bog\u200bHag', 'U+200B (an invisible character)'],
        ['creatureName', '\u0416'.repeat(61), 'The name is too long: 60 characters at most.'],
      ];
      for (const [field, value, says] of cases) {
        await fill(page, 'creatureName', 'Bog Hag');
        await fill(page, 'creatureStatBlock', '');
        await fill(page, field, value);
        await tap(page, 'creatureSaveBt');
        assert.equal(await isShown(page, 'creatureFormPanel'), true, says);
        assert.ok(
          (await text(page, 'creatureProblem')).includes(says),
          `${says}: ${await text(page, 'creatureProblem')}`,
        );
      }
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.Creatures')), null, 'nothing was stored');
      // Thirty-one letters of two bytes each are thirty-one characters, kept whole.
      await fill(page, 'creatureName', '\u0416'.repeat(31));
      await fill(page, 'creatureStatBlock', 'Claws.');
      await tap(page, 'creatureSaveBt');
      assert.equal(await notice(page), `${'\u0416'.repeat(31)} joins your creatures`);
    },
  );
});
