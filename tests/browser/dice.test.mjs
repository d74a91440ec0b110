// The dice tray as a user taps it: dice roll into the expression and the total,
// the bonus slider moves the bonus and the total together, the reset clears
// the dice but keeps the bonus, and the tray fits a phone.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { appTest, el, isShown, PHONE, screenshot, settle, tap, text, useSiteAndBrowser } from './harness.mjs';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

// The terms of the drawn expression, as [value, die] pairs: "3(d6) +17(d20)".
function terms(expression) {
  if (expression === '') return [];
  return expression.split(' +').map((t) => {
    const m = /^(\d+)\(d(\d+)\)$/.exec(t.trim());
    assert.ok(m, `"${t}" is a number and its die`);
    return [Number(m[1]), Number(m[2])];
  });
}

// Moves the bonus slider as a keyboard user does, one whole step a key.
async function stepBonus(page, steps) {
  const input = el(page, 'bonusSlider').locator('input');
  const key = steps < 0 ? 'ArrowLeft' : 'ArrowRight';
  for (let i = 0; i < Math.abs(steps); i++) await input.press(key);
  await settle(page);
}

describe('dice tray', () => {
  appTest(
    env,
    'dice roll into the expression and the total, with the bonus',
    { viewport: PHONE },
    async (page, app) => {
      await tap(page, 'dicesBt');
      assert.ok(await isShown(page, 'dicesPanel'));
      assert.equal(await text(page, 'totalMath'), '');
      assert.equal(await text(page, 'bonus'), '0');
      assert.equal(await isShown(page, 'bonusSliderPanel'), false);

      const rolled = [6, 20, 6, 4, 8, 12];
      for (const sides of rolled) await tap(page, `d${sides}Bt`);
      const expression = terms(await text(page, 'totalMath'));
      assert.deepEqual(
        expression.map(([, d]) => d),
        rolled,
        'one term per die, in the order rolled',
      );
      for (const [value, sides] of expression) assert.ok(value >= 1 && value <= sides, `${value} on a d${sides}`);
      const sum = expression.reduce((s, [v]) => s + v, 0);
      assert.equal(await text(page, 'totalResult'), String(sum));
      // A die's label shows its latest roll only.
      assert.equal(await text(page, 'resultd6'), String(expression[2][0]));
      assert.equal(await text(page, 'resultd20'), String(expression[1][0]));

      await tap(page, 'bonusBt');
      assert.ok(await isShown(page, 'bonusSliderPanel'));
      await stepBonus(page, -3);
      assert.equal(await text(page, 'bonus'), '-3');
      assert.equal(await text(page, 'totalResult'), String(sum - 3), 'the total follows the slider');
      await stepBonus(page, 5);
      assert.equal(await text(page, 'bonus'), '+2');
      assert.equal(await text(page, 'totalResult'), String(sum + 2));

      const shot = await screenshot(page, 'dice-phone.png');
      assert.ok(shot);
      // Every control of the tray is on screen at once on a phone.
      for (const name of ['d4Bt', 'd20Bt', 'bonusBt', 'resetDiceBt', 'bonusSlider', 'dicesPanelCloseBt']) {
        const box = await el(page, name).boundingBox();
        assert.ok(box && box.y >= 0 && box.y + box.height <= PHONE.height, `${name} is on screen`);
        assert.ok(box.x >= 0 && box.x + box.width <= PHONE.width, `${name} fits the width`);
      }

      await tap(page, 'resetDiceBt');
      for (const name of ['totalMath', 'totalResult', 'resultd4', 'resultd6', 'resultd8', 'resultd12', 'resultd20'])
        assert.equal(await text(page, name), '', `${name} is cleared`);
      assert.equal(await text(page, 'bonus'), '+2', 'the reset keeps the bonus');
      assert.ok(await isShown(page, 'bonusSliderPanel'));

      await tap(page, 'd12Bt');
      const [[value]] = terms(await text(page, 'totalMath'));
      assert.equal(await text(page, 'totalResult'), String(value + 2), 'the next roll counts the bonus');

      // Closing and reopening keeps the tray.
      await tap(page, 'dicesPanelCloseBt');
      await tap(page, 'dicesBt');
      assert.equal(await text(page, 'totalResult'), String(value + 2));
    },
  );
});
