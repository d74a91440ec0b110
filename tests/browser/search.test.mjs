// Finding a monster in the gallery and rating the fight, as a game master does
// it: typing a name with the keyboard, a challenge filter, a jump to a page by
// its marker, and the difficulty line following the board.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import {
  appTest,
  el,
  isShown,
  PHONE,
  pick,
  settle,
  shownCells,
  TABLET,
  tap,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

// The results shown now: the name and the challenge of each, in order.
function results(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('[data-el="searchGrid"] > [data-el^="searchItem_"]')]
      .filter((n) => n.checkVisibility())
      .map((n) => ({
        name: n.querySelector(':scope > [data-el$="_name"]').innerText.trim(),
        cr: n.querySelector(':scope > [data-el$="_cr"]').innerText.trim(),
      })),
  );
}

// "CR 1/4" as a number.
function challenge(text) {
  const v = text.replace(/^CR\s*/, '');
  const [a, b] = v.split('/');
  return b ? Number(a) / Number(b) : Number(a);
}

async function pageShown(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('[data-el^="rosterPage_"]')]
      .filter((n) => /^rosterPage_\d+$/.test(n.dataset.el) && n.checkVisibility())
      .map((n) => n.dataset.el),
  );
}

describe('gallery search', () => {
  appTest(
    env,
    'typing "gob" with the keyboard lists the goblins and a pick adds one',
    { viewport: PHONE },
    async (page, app) => {
      await tap(page, 'galleryIcon');
      const field = page.getByRole('searchbox', { name: 'Search monsters by name' });
      await field.focus();
      await page.keyboard.type('gob');
      await settle(page);
      assert.deepEqual(
        (await results(page)).map((r) => r.name),
        ['Goblin', 'Goblin Archer', 'Goblin Chieftain', 'Hobgoblin'],
      );
      assert.equal(await el(page, 'searchSummary').innerText(), '4 monsters');
      assert.deepEqual(await pageShown(page), [], 'the results stand in the page’s place');

      // A result is a button named by its monster and challenge, reached and
      // pressed from the keyboard.
      const archer = page.getByRole('button', { name: 'Goblin Archer, CR 1/4' });
      assert.equal(await archer.count(), 1);
      await archer.focus();
      await page.keyboard.press('Enter');
      await settle(page);
      assert.deepEqual(await shownCells(page), ['cell_1', 'cell_2']);
      assert.equal(await el(page, 'cell_2_name').innerText(), 'Goblin Archer');
      assert.equal(await el(page, 'notfBotGallerytext').innerText(), 'Goblin Archer joins the fight');

      // Accents and case do not matter; clearing brings the page back.
      await field.fill('');
      await page.keyboard.type('HÒBG');
      await settle(page);
      assert.deepEqual(
        (await results(page)).map((r) => r.name),
        ['Hobgoblin'],
      );
      await field.fill('');
      await settle(page);
      assert.deepEqual(await pageShown(page), ['rosterPage_0']);
      assert.equal(await isShown(page, 'searchResults'), false);
    },
  );

  appTest(env, 'a challenge filter alone shows its whole band and only it', { viewport: TABLET }, async (page, app) => {
    await tap(page, 'galleryIcon');
    await tap(page, 'searchBand_2');
    const listed = await results(page);
    assert.ok(listed.length > 10, `the 5-10 band lists ${listed.length}`);
    const outside = listed.filter((r) => !(challenge(r.cr) > 4 && challenge(r.cr) <= 10));
    assert.deepEqual(outside, [], 'results outside CR 5-10');
    assert.equal(await el(page, 'searchSummary').innerText(), `${listed.length} monsters`);
    assert.equal(await el(page, 'searchBand_2').getAttribute('aria-label'), 'Challenge 5-10, on');

    // With a type the band narrows; the clear button gives the page back.
    await el(page, 'searchType').locator('select').selectOption({ label: 'Dragon' });
    await settle(page);
    const dragons = await results(page);
    assert.ok(dragons.length > 0 && dragons.length < listed.length);
    assert.ok(
      dragons.every((r) => /dragon|wyrmling|drake|wyvern/i.test(r.name)),
      JSON.stringify(dragons),
    );
    await tap(page, 'searchClearBt');
    assert.deepEqual(await pageShown(page), ['rosterPage_0']);
  });

  appTest(env, 'a page marker tap opens its page', { viewport: PHONE }, async (page, app) => {
    await tap(page, 'galleryIcon');
    const marker = el(page, 'rosterMarker_7');
    await marker.scrollIntoViewIfNeeded();
    assert.match(await marker.getAttribute('aria-label'), /^Page 8: /);
    await marker.click();
    await settle(page);
    assert.deepEqual(await pageShown(page), ['rosterPage_7']);
    await tap(page, 'nextPageBt');
    assert.deepEqual(await pageShown(page), ['rosterPage_8'], 'paging goes on from the marker’s page');

    // A search and its clearing come back to that page.
    await page.getByRole('searchbox').fill('orc');
    await settle(page);
    assert.deepEqual(await pageShown(page), []);
    await page.getByRole('searchbox').fill('');
    await settle(page);
    assert.deepEqual(await pageShown(page), ['rosterPage_8']);
  });
});

describe('encounter difficulty', () => {
  appTest(
    env,
    'four goblins for a level-3 party of four read 200 XP, Low; killing one updates it',
    { viewport: PHONE },
    async (page, app) => {
      await page.evaluate(() => localStorage.setItem('kc.PartyLevel', '3'));
      await page.reload();
      await waitReady(page);
      await settle(page);
      const line = el(page, 'difficultyText');
      const party = el(page, 'difficultyParty');
      assert.equal(await line.innerText(), '50 XP · Low', 'the starting goblin');
      assert.equal(await party.innerText(), 'for 4 heroes of level 3');

      await pick(page, 0, 0, 0);
      assert.equal((await shownCells(page)).length, 4);
      assert.equal(await line.innerText(), '200 XP · Low');

      await tap(page, 'cell_3');
      await tap(page, 'heavyHitBt');
      assert.equal((await shownCells(page)).length, 3);
      assert.equal(await line.innerText(), '150 XP · Low');

      await tap(page, 'difficultyBt');
      assert.equal(
        await el(page, 'notfBottomtext').innerText(),
        '3 monsters, 150 XP; 4 heroes of level 3: Low up to 600, Moderate up to 900, High up to 1,600',
      );

      // The party size is stored; a smaller party makes the same fight harder.
      await tap(page, 'generatorPanelBt');
      await el(page, 'partySizeDropd').locator('select').selectOption('1');
      await settle(page);
      assert.equal(
        await el(page, 'generatorAim').innerText(),
        'Aims for Beyond High: about 600 XP for 1 hero of level 3',
      );
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.PartySize')), '1');
      await tap(page, 'generatorPanelCloseBt');
      assert.equal(await line.innerText(), '150 XP · Low');
      assert.equal(await party.innerText(), 'for 1 hero of level 3');
    },
  );
});
