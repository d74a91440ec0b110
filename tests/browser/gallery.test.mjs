// The whole monster gallery as a user pages through it: every page opens in
// turn, every entry shows a picture that the site really serves, and the last
// page wraps round to the first.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { appTest, el, isShown, PHONE, tap, useSiteAndBrowser } from './harness.mjs';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

describe('monster gallery', () => {
  appTest(
    env,
    'every page shows its entries with served pictures and the pages wrap',
    { viewport: PHONE },
    async (page, app) => {
      // The pages are drawn once the gallery opens.
      await tap(page, 'galleryIcon');
      const pageNames = await page.evaluate(() =>
        [...document.querySelectorAll('[data-el^="rosterPage_"]')]
          .map((n) => n.dataset.el)
          .filter((name) => /^rosterPage_\d+$/.test(name)),
      );
      assert.ok(pageNames.length > 1, 'the gallery has several pages');

      const sprites = new Set();
      for (let p = 0; p < pageNames.length; p++) {
        assert.ok(await isShown(page, `rosterPage_${p}`), `page ${p} is shown`);
        const entries = await el(page, `rosterPage_${p}`).evaluate((node) =>
          [...node.querySelectorAll('[data-el^="galleryItem_"]')]
            .filter((n) => /^galleryItem_\d+_\d+$/.test(n.dataset.el))
            .map((n) => ({
              name: n.dataset.el,
              visible: n.checkVisibility(),
              sprite: (n.dataset.sprite ? n : n.querySelector('[data-sprite]'))?.dataset.sprite || '',
            })),
        );
        assert.ok(entries.length > 0, `page ${p} has entries`);
        for (const e of entries) {
          assert.ok(e.sprite, `${e.name} has a picture`);
          sprites.add(e.sprite);
        }
        const otherShown = [];
        for (const name of pageNames)
          if (name !== `rosterPage_${p}` && (await isShown(page, name))) otherShown.push(name);
        assert.deepEqual(otherShown, [], `only page ${p} is shown`);
        await tap(page, 'nextPageBt');
      }
      assert.ok(await isShown(page, 'rosterPage_0'), 'next on the last page shows the first');

      const broken = await page.evaluate(
        async (ids) => {
          const out = [];
          for (const id of ids) {
            const response = await fetch(`res/pics/${id}.svg`);
            const text = response.ok ? await response.text() : '';
            if (!text.includes('<svg')) out.push(`${id}: ${response.status}`);
          }
          return out;
        },
        [...sprites],
      );
      assert.deepEqual(broken, []);
    },
  );
});
