// The encounter generator as a user drives it: open the panel, pick a party
// level on the pop-up slider and an environment, generate, see monsters on the
// board; after a reload the panel comes back with the same level and
// environment. The panel must fit a phone.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import {
  appTest,
  el,
  isShown,
  PHONE,
  screenshot,
  settle,
  shownCells,
  tap,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

const levelText = (page) => el(page, 'sliderlvltext').textContent();
const envValue = (page) => el(page, 'envs_dropd').locator('select').inputValue();

// Everything of the panel lies inside the viewport, so nothing needs scrolling.
async function assertInsideViewport(page, names) {
  const { width, height } = page.viewportSize();
  for (const name of names) {
    const box = await el(page, name).boundingBox();
    assert.ok(box, `${name} is drawn`);
    assert.ok(
      box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.5 && box.y + box.height <= height + 0.5,
      `${name} fits the ${width} x ${height} screen: ${JSON.stringify(box)}`,
    );
  }
}

describe('encounter generator', () => {
  appTest(
    env,
    'level and environment picked, an encounter generated, both restored after a reload',
    { viewport: PHONE },
    async (page, app) => {
      await tap(page, 'generatorPanelBt');
      assert.ok(await isShown(page, 'generatorPanel'));
      assert.equal(await levelText(page), '1.0', 'a first launch starts at level 1');
      assert.equal(await envValue(page), '0', 'and with the first environment');
      assert.equal(await isShown(page, 'slider_panel'), false);

      await tap(page, 'sliderlvltext');
      assert.ok(await isShown(page, 'slider_panel'), 'the level field opens the slider');
      await el(page, 'slider_lvl').locator('input').fill('4.5');
      await settle(page);
      assert.equal(await levelText(page), '4.5');

      const select = el(page, 'envs_dropd').locator('select');
      const options = await select.locator('option').allTextContents();
      assert.ok(options.length >= 3, 'the dropdown offers the environments');
      await select.selectOption('2');
      await settle(page);
      const map = await el(page, 'preview').getAttribute('data-sprite');
      assert.ok(map && map !== 'treasure-map', 'the preview shows the chosen environment’s map');
      assert.equal(await el(page, 'bg').getAttribute('data-sprite'), map);

      await assertInsideViewport(page, ['sliderlvltext', 'slider_lvl', 'envs_dropd', 'preview', 'generateBt']);
      assert.ok(await screenshot(page, 'generator-panel-phone.png'));

      await tap(page, 'generateBt');
      assert.equal(await isShown(page, 'generatorPanel'), false, 'generate closes the panel');
      const cells = await shownCells(page);
      assert.ok(cells.length >= 1, 'the encounter stands on the board');
      for (const cell of cells) {
        assert.ok(await el(page, `${cell}_picture`).getAttribute('data-sprite'), `${cell} shows a monster`);
      }
      assert.ok(await screenshot(page, 'generator-board-phone.png'));

      const stored = await page.evaluate(() => [
        localStorage.getItem('kc.PartyLevel'),
        localStorage.getItem('kc.LastEnv'),
      ]);
      assert.equal(Number(stored[0]), 4.5);
      assert.equal(stored[1], '2');

      await page.reload();
      await waitReady(page);
      await tap(page, 'generatorPanelBt');
      assert.equal(await levelText(page), '4.5', 'the level comes back');
      assert.equal(await envValue(page), '2', 'and the environment');
      assert.equal(await el(page, 'envs_dropd').locator('select option:checked').textContent(), options[2]);
    },
  );
});
