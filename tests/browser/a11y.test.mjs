// Accessibility: axe-core finds no violation in any state a game master
// reaches (the board with six monsters, every panel, every tutorial page, the
// question), and a fight can be played with the keyboard alone, the focus
// going into each panel that opens and back to the control that opened it.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { appTest, el, isShown, openApp, PHONE, settle, TABLET, tap, useSiteAndBrowser } from './harness.mjs';
import { TOOL_PANELS, walkTheTutorials } from './walk.mjs';

const env = useSiteAndBrowser();
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The violations of the page as it stands, one line each.
async function violations(page) {
  await settle(page);
  if (!(await page.evaluate(() => Boolean(globalThis.axe)))) await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () => {
    const result = await globalThis.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map(
      (v) =>
        `${v.id}: ${v.nodes.map((n) => `${n.target.join(' ')} (${n.failureSummary?.split('\n')[1]?.trim()})`).join('; ')}`,
    );
  });
}

// axe runs as an injected script: the page's policy would refuse it.
const audited = (options = {}) => ({ ...options, contextOptions: { bypassCSP: true } });

async function expectClean(page, state, found) {
  const v = await violations(page);
  if (v.length) found.push(`${state}:\n  ${v.join('\n  ')}`);
}

// Tabs until the element the system names `name` has the focus (or fails).
async function focusOn(page, name, { shift = false, limit = 80 } = {}) {
  for (let i = 0; i < limit; i++) {
    const at = await page.evaluate(() => document.activeElement?.closest('[data-el]')?.dataset.el ?? '');
    if (at === name) return;
    await page.keyboard.press(shift ? 'Shift+Tab' : 'Tab');
  }
  const at = await page.evaluate(() => document.activeElement?.closest('[data-el]')?.dataset.el ?? '(none)');
  assert.fail(`Tab never reached ${name}; the focus is on ${at}`);
}

async function press(page, key) {
  await page.keyboard.press(key);
  await settle(page);
}

// Panels the options open over themselves, [opener, panel] (the heroes aside,
// which the tool bar opens too).
const OVER_THE_OPTIONS = [
  ['moreBt', 'optionsPanel2'],
  ['creditsBt', 'creditsPanel'],
  ['tutorialsBt', 'tutorialHelpPanel'],
];

const focusedName = (page) => page.evaluate(() => document.activeElement?.closest('[data-el]')?.dataset.el ?? '');

describe('accessibility', () => {
  for (const [size, viewport] of [
    ['phone', PHONE],
    ['tablet', TABLET],
  ]) {
    test(`axe finds nothing in any state on a ${size}`, async () => {
      const app = await openApp(env.browser, env.url, audited({ viewport }));
      const { page } = app;
      const found = [];
      try {
        await tap(page, 'galleryIcon');
        for (let i = 0; i < 5; i++) await tap(page, `galleryItem_0_${i}`);
        await expectClean(page, 'the gallery', found);
        await el(page, 'searchField').locator('input').fill('gob');
        await settle(page);
        await expectClean(page, 'the search', found);
        await el(page, 'searchField').locator('input').fill('');
        await tap(page, 'yourCreaturesBt');
        await expectClean(page, 'your creatures', found);
        await tap(page, 'newCreatureBt');
        await expectClean(page, 'the creature form', found);
        await tap(page, 'creatureFormPanelCloseBt');
        await tap(page, 'yourCreaturesPanelCloseBt');
        await tap(page, 'closeGalleryBt');
        await tap(page, 'nextRoundBt');
        await expectClean(page, 'the board with six monsters and the turn order', found);
        await tap(page, 'cell_2');
        await tap(page, 'infoPanelBt');
        await expectClean(page, 'the monster information', found);
        await tap(page, 'fullInfoBt');
        await expectClean(page, 'the full stat block', found);
        await tap(page, 'charInfoPanelCloseBt');
        await tap(page, 'clearSelectionBt');
        for (const [opener, panel, state] of TOOL_PANELS) {
          await tap(page, opener);
          assert.ok(await isShown(page, panel), panel);
          if (opener === 'dicesBt') await tap(page, 'd6Bt');
          await expectClean(page, state, found);
          await tap(page, `${panel}CloseBt`);
        }
        await tap(page, 'optionsBt');
        await expectClean(page, 'the options', found);
        await tap(page, 'encountersOptionsBt');
        await expectClean(page, 'the encounters', found);
        await tap(page, 'encountersPanelCloseBt');
        for (const [opener, panel] of OVER_THE_OPTIONS) {
          await tap(page, opener);
          await expectClean(page, panel, found);
          if (panel !== 'tutorialHelpPanel') await tap(page, `${panel}CloseBt`);
        }
        // The help panel is open: the walk starts there, and opens it again after each tutorial.
        await walkTheTutorials(page, (state) => expectClean(page, state, found));
        await page.evaluate(() => globalThis.kcHost.notify('Sharing failed'));
        // Audited once it has come in: mid-way its text is still faint.
        await page.waitForFunction(() =>
          document
            .querySelector('[data-el="notfBottomPanel"]')
            ?.getAnimations({ subtree: true })
            .every((a) => a.animationName !== 'kc-notice-in' || a.playState === 'finished'),
        );
        await expectClean(page, 'a notification', found);
        assert.deepEqual(found, []);
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }

  test("axe finds nothing in the first launch's greeting and question", async () => {
    const app = await openApp(env.browser, env.url, audited({ viewport: PHONE, firstVisit: true }));
    const { page } = app;
    const found = [];
    try {
      assert.ok(await isShown(page, 'infoPanel'));
      await expectClean(page, 'the greeting', found);
      await tap(page, 'infoBt');
      assert.ok(await isShown(page, 'yesNoPanel'));
      await expectClean(page, 'the question', found);
      assert.deepEqual(found, []);
    } finally {
      await app.close();
    }
  });

  appTest(
    env,
    'a fight played with the keyboard alone: add, select, hit, roll, every panel opened and closed',
    { viewport: PHONE },
    async (page, app) => {
      // Add a monster from the gallery: the focus goes into it, and back out with it.
      await focusOn(page, 'galleryIcon');
      await press(page, 'Enter');
      assert.ok(await isShown(page, 'monsterGalleryPanel'));
      assert.equal(
        await page.evaluate(() =>
          document
            .getElementById('app')
            .querySelector('[data-el="monsterGalleryPanel"]')
            .contains(document.activeElement),
        ),
        true,
        'the focus is in the gallery',
      );
      await focusOn(page, 'galleryItem_0_3');
      await press(page, 'Enter');
      assert.ok(await isShown(page, 'cell_2'));
      // Tab goes round inside the open gallery, never to the board behind it.
      for (let i = 0; i < 60; i++) {
        await page.keyboard.press('Tab');
        const inside = await page.evaluate(() =>
          document.querySelector('[data-el="monsterGalleryPanel"]').contains(document.activeElement),
        );
        assert.ok(inside, 'Tab left the open gallery');
      }
      await press(page, 'Escape');
      assert.equal(await isShown(page, 'monsterGalleryPanel'), false);
      assert.equal(await focusedName(page), 'galleryIcon', 'the focus is back on the control that opened it');

      // Select the new monster and hit it.
      await focusOn(page, 'cell_2');
      await press(page, 'Enter');
      assert.match(await el(page, 'cell_2').getAttribute('aria-label'), /^Hobgoblin, 100 percent, selected$/);
      await focusOn(page, 'weakHitBt');
      await press(page, 'Enter');
      assert.match(await el(page, 'cell_2').getAttribute('aria-label'), /^Hobgoblin, 66 percent, selected$/);
      assert.match(await page.locator('[data-el="announcer"]').innerText(), /Hobgoblin: 66 percent/);

      // Roll its attack and damage from its information.
      await focusOn(page, 'infoPanelBt');
      await press(page, 'Enter');
      await focusOn(page, 'charDiceBt');
      await press(page, 'Enter');
      await press(page, 'Enter');
      assert.match(await page.locator('[data-el="announcer"]').innerText(), /Damage|Miss/);
      await press(page, 'Escape');
      assert.equal(await isShown(page, 'charInfoPanel'), false);

      // Every other panel opens to the keyboard and closes on Escape.
      await focusOn(page, 'clearSelectionBt');
      await press(page, 'Enter');
      for (const [opener, panel] of [
        ['dicesBt', 'dicesPanel'],
        ['generatorPanelBt', 'generatorPanel'],
        ['optionsBt', 'optionsPanel'],
      ]) {
        await focusOn(page, opener);
        await press(page, 'Enter');
        assert.ok(await isShown(page, panel), panel);
        assert.ok(
          await page.evaluate(
            (p) => document.querySelector(`[data-el="${p}"]`).contains(document.activeElement),
            panel,
          ),
          `the focus is in ${panel}`,
        );
        if (panel === 'optionsPanel') {
          for (const [inner, over] of [...OVER_THE_OPTIONS, ['heroesOptionsBt', 'heroesPanel']]) {
            await focusOn(page, inner);
            await press(page, 'Enter');
            assert.ok(await isShown(page, over), over);
            await press(page, 'Escape');
            assert.equal(await isShown(page, over), false, `Escape closes ${over}`);
            assert.ok(await isShown(page, panel), `${panel} stays under it`);
            assert.equal(await focusedName(page), inner, `the focus is back on ${inner}`);
          }
        }
        await press(page, 'Escape');
        assert.equal(await isShown(page, panel), false, panel);
        assert.equal(await focusedName(page), opener, `the focus is back on ${opener}`);
      }
    },
  );
});
