// The introduction and the tutorials as a first-time user meets them: the
// greeting, the question, the main tutorial's pages with their highlights over
// the controls, and the monster information tutorial ended by the back key.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { appTest, el, isShown, PHONE, screenshot, settle, tap, text, useSiteAndBrowser } from './harness.mjs';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

// Whether the highlight is drawn above the tutorial overlay at its top edge.
// Highlights let touches through, so for the hit test they take them a moment.
async function aboveOverlay(page, name) {
  return el(page, name).evaluate((node) => {
    node.style.pointerEvents = 'auto';
    const r = node.getBoundingClientRect();
    const stack = document.elementsFromPoint(r.left + r.width / 2, r.top + 2);
    node.style.pointerEvents = '';
    const blinker = stack.indexOf(node);
    const overlay = stack.findIndex((n) => n.dataset?.el === 'tutorialPanel');
    return blinker >= 0 && (overlay < 0 || blinker < overlay);
  });
}

describe('introduction and tutorials', () => {
  appTest(
    env,
    'a first visit greets, asks, and walks through the main tutorial',
    { viewport: PHONE, firstVisit: true },
    async (page, app) => {
      assert.ok(await isShown(page, 'infoPanel'));
      assert.equal(await text(page, 'infoPaneltittle'), 'Hello Adventurer!');
      assert.match(await text(page, 'infoPaneltext'), /^Warning! This app is not a game\./);
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.TimesAppWasOpened')), '1');
      await screenshot(page, 'tutorials-intro.png');

      await tap(page, 'infoBt');
      assert.equal(await isShown(page, 'infoPanel'), false);
      assert.ok(await isShown(page, 'yesNoPanel'));
      assert.equal(await text(page, 'yesNoPaneltittle'), 'Tutorial');
      await screenshot(page, 'tutorials-question.png');

      await tap(page, 'yesBt');
      assert.equal(await isShown(page, 'yesNoPanel'), false);
      assert.ok(await isShown(page, 'tutorialPanel'), 'the overlay is up');
      const pages = [
        ['Adding Monsters', ['blinkerOnGalleryIcon']],
        ['Monster Functions', ['blinkerOnGeneratorIcon']],
        ['Manage Monster Life', ['blinkerDmg1', 'blinkerDmg2', 'blinkerDmg3']],
        ['Manage Monster Life', ['blinkerDmg1', 'blinkerDmg2', 'blinkerDmg3']],
        ['Random Encounter', ['blinkerOnGeneratorIcon']],
        ['Roll Initiative', ['blinkerOnNextRoundIcon']],
        ['Roll many dices', ['blinkerOnDicesIcon']],
      ];
      for (const [i, [title, lit]] of pages.entries()) {
        if (i > 0) await tap(page, 'infoBt');
        assert.equal(await text(page, 'infoPaneltittle'), title, `page ${i + 1}`);
        for (const name of lit) {
          assert.ok(await isShown(page, name), `${name} on page ${i + 1}`);
          assert.ok(await aboveOverlay(page, name), `${name} drawn above the overlay`);
        }
        if (i === 0) await screenshot(page, 'tutorials-main-gallery.png');
        if (i === 1) assert.ok(await isShown(page, 'cell_1_blink'), 'the first monster is selected');
        if (i === 2) await screenshot(page, 'tutorials-main-damage.png');
        if (i === 6) await screenshot(page, 'tutorials-main-dices.png');
      }

      await tap(page, 'infoBt');
      assert.equal(await isShown(page, 'tutorialPanel'), false);
      assert.equal(await text(page, 'infoPaneltittle'), 'Roll many dices', 'the last page stays');
      assert.ok(await isShown(page, 'infoPanel'));
      assert.equal(await isShown(page, 'blinkerOnDicesIcon'), false);
      await tap(page, 'infoBt');
      assert.equal(await isShown(page, 'infoPanel'), false);

      // The next launch is not the first one any more.
      await page.reload();
      await page.waitForFunction(() => globalThis.kcHost?.ready);
      await settle(page);
      assert.equal(await isShown(page, 'infoPanel'), false);
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.TimesAppWasOpened')), '2');
    },
  );

  appTest(
    env,
    'the monster information tutorial from the help panel ends on the back key',
    { viewport: PHONE },
    async (page, app) => {
      assert.equal(await isShown(page, 'infoPanel'), false, 'no greeting for a returning user');
      await tap(page, 'optionsBt');
      await tap(page, 'tutorialsBt');
      assert.ok(await isShown(page, 'tutorialHelpPanel'));
      await screenshot(page, 'tutorials-help.png');
      await tap(page, 'helpCharInfoBt');
      assert.ok(await isShown(page, 'charInfoPanel'));
      assert.equal(await text(page, 'infoPanelToptittle'), 'Monster Class');
      assert.ok(await isShown(page, 'blinkerMonsterClass'));
      await screenshot(page, 'tutorials-char-info.png');
      await tap(page, 'infoTopBt');
      assert.equal(await text(page, 'infoPanelToptittle'), 'Dmg Range');
      assert.ok(await isShown(page, 'blinkerDmgRange'));

      await page.keyboard.press('Escape');
      await settle(page);
      assert.equal(await isShown(page, 'infoPanelTop'), false);
      assert.equal(await isShown(page, 'blinkerDmgRange'), false);
      assert.equal(await isShown(page, 'tutorialPanel'), false);
      assert.ok(await isShown(page, 'charInfoPanel'), 'one tier per press');
    },
  );
});
