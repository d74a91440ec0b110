// Nothing the game master made is lost to the browser's storage: two tabs of
// the app on one fight, a storage filled nearly to its quota, an old backup
// imported over later edits, and stored records that cannot be read.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import {
  appTest,
  el,
  isShown,
  notice,
  openApp,
  PHONE,
  screenshot,
  settle,
  tap,
  text,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';

const env = useSiteAndBrowser();

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);

async function makeCreature(page, name, armorClass) {
  await tap(page, 'galleryIcon');
  await tap(page, 'yourCreaturesBt');
  await tap(page, 'newCreatureBt');
  await el(page, 'creatureName').locator('input').fill(name);
  await el(page, 'creatureArmorClass').locator('input').fill(String(armorClass));
  await settle(page);
  await tap(page, 'creatureSaveBt');
  assert.equal(await notice(page), `${name} joins your creatures`);
  await tap(page, 'yourCreaturesPanelCloseBt');
  await tap(page, 'closeGalleryBt');
}

const creatureNames = async (page) =>
  JSON.parse((await stored(page, 'kc.Creatures')) ?? '{"creatures":[]}').creatures.map((c) => c.name);

describe('two tabs on one fight', () => {
  test('the tab not in use steps back, writes nothing over the newer fight, and takes it over with every list', async () => {
    const app = await openApp(env.browser, env.url, { viewport: PHONE });
    const a = app.page;
    try {
      await tap(a, 'cell_1');
      await tap(a, 'weakHitBt');
      assert.equal(await isShown(a, 'tabClaimPanel'), false);

      // The same app opened beside it: that tab is the one in use now.
      const b = await app.context.newPage();
      await b.goto(env.url);
      await waitReady(b);
      await settle(b);
      // A page in the background draws no frames: the one looked at is brought forward.
      await a.bringToFront();
      await a.waitForFunction(() => !document.querySelector('[data-el="tabClaimPanel"]')?.hidden);
      assert.equal(await text(a, 'tabClaimTitle'), 'This fight is open in another tab');
      assert.equal(await isShown(b, 'tabClaimPanel'), false);
      await screenshot(a, 'storage-other-tab-phone.png');

      // A kill in the tab in use; the other tab's taps reach nothing and it writes nothing.
      await b.bringToFront();
      await tap(b, 'cell_1');
      for (let i = 0; i < 10 && (await isShown(b, 'cell_1')); i++) await tap(b, 'heavyHitBt');
      assert.equal(await isShown(b, 'cell_1'), false);
      await makeCreature(b, 'Imp', 13);
      const newer = await stored(b, 'kc.SavedFight');
      await a.bringToFront();
      await a.mouse.click(60, 300);
      await settle(a);
      assert.equal(await stored(a, 'kc.SavedFight'), newer, 'the kill stays');

      // Taken over: the fight as the other tab left it, and its creature stays beside a new one.
      await tap(a, 'takeOverBt');
      assert.equal(await isShown(a, 'tabClaimPanel'), false);
      assert.equal(await isShown(a, 'cell_1'), false, 'the killed goblin is gone here too');
      await makeCreature(a, 'Wolf', 12);
      await b.bringToFront();
      await b.waitForFunction(() => !document.querySelector('[data-el="tabClaimPanel"]')?.hidden);
      assert.deepEqual((await creatureNames(a)).sort(), ['Imp', 'Wolf']);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});

describe('a storage filled nearly to its quota', () => {
  appTest(
    env,
    'the fight is still saved with a shorter undo history, and that is said',
    { viewport: PHONE },
    async (page) => {
      await tap(page, 'nextRoundBt');
      for (let i = 0; i < 40; i++) await tap(page, 'nextTurnBt');
      // A filler key takes all but 4 KiB of what the origin may store.
      const free = await page.evaluate(() => {
        let fits = 0;
        let fails = 16 * 1024 * 1024;
        while (fails - fits > 64) {
          const n = Math.floor((fits + fails) / 2);
          try {
            localStorage.setItem('filler', 'x'.repeat(n));
            fits = n;
          } catch {
            fails = n;
          }
        }
        localStorage.setItem('filler', 'x'.repeat(Math.max(0, fits - 2048)));
        return fits - Math.max(0, fits - 2048);
      });
      assert.ok(free <= 10 * 1024);

      const said = [];
      for (let i = 0; i < 12; i++) {
        await tap(page, 'nextTurnBt');
        said.push(await notice(page));
      }
      assert.ok(said.includes("The undo history is shorter: the device's storage is full"), said.join(' | '));
      assert.equal(said.filter(Boolean).length, 1, `told once: ${said.join(' | ')}`);
      const round = await text(page, 'turnRound');
      const current = await page.evaluate(() => document.querySelector('[data-el^="turnChip_"].current')?.dataset.el);

      await page.reload();
      await waitReady(page);
      await settle(page);
      assert.equal(await text(page, 'turnRound'), round, 'a reload brings back the latest fight');
      assert.equal(
        await page.evaluate(() => document.querySelector('[data-el^="turnChip_"].current')?.dataset.el),
        current,
      );
      await tap(page, 'undoBt');
      assert.equal(await notice(page), 'Undid: turn step', 'the newest steps are kept');
    },
  );
});

describe('an import over later edits', () => {
  appTest(
    env,
    'an old backup keeps the edited creature and joins beside it renamed, and says so',
    { viewport: PHONE },
    async (page) => {
      await makeCreature(page, 'Bog Hag', 12);
      await tap(page, 'galleryIcon');
      await tap(page, 'yourCreaturesBt');
      const [file] = await Promise.all([page.waitForEvent('download'), el(page, 'exportCreaturesBt').click()]);
      const backup = await readFile(await file.path(), 'utf8');
      await settle(page);
      await notice(page);
      await tap(page, 'ownRow_0_edit');
      await el(page, 'creatureArmorClass').locator('input').fill('18');
      await settle(page);
      await tap(page, 'creatureSaveBt');
      await notice(page);

      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), el(page, 'importCreaturesBt').click()]);
      await chooser.setFiles({ name: 'backup.json', mimeType: 'application/json', buffer: Buffer.from(backup) });
      await page.waitForFunction(() =>
        /Imported/.test(document.querySelector('[data-el="notfBottomtext"]')?.textContent),
      );
      await settle(page);
      assert.equal(
        await notice(page),
        'Imported 1 creature and 0 encounters. Yours differed, so both are kept: the imported one is Bog Hag (2)',
      );
      const kept = JSON.parse(await stored(page, 'kc.Creatures')).creatures;
      assert.deepEqual(
        kept.map((c) => [c.name, c.armorClass]),
        [
          ['Bog Hag', 18],
          ['Bog Hag (2)', 12],
        ],
      );
    },
  );
});

describe('stored records that cannot be read', () => {
  appTest(
    env,
    'broken heroes are kept aside and told once, and each broken list keeps its own generation',
    { viewport: PHONE },
    async (page) => {
      const broken = ['[{"name":"Aria","init":', '{"v":1,"creatures":[', '{"v":1,"creatures":{'];
      const reload = async () => {
        await page.reload();
        await waitReady(page);
        await settle(page);
      };
      await page.evaluate((b) => localStorage.setItem('kc.Heroes', b), broken[0]);
      await reload();
      assert.equal(await notice(page), 'The heroes could not be read; they were kept aside');

      await tap(page, 'optionsBt');
      await tap(page, 'heroesOptionsBt');
      await el(page, 'heroNewName').locator('input').fill('Bran');
      await tap(page, 'heroAddBt');
      assert.equal(await stored(page, 'kc.Heroes.unreadable'), broken[0], 'the next hero writes nothing over it');
      assert.deepEqual(
        JSON.parse(await stored(page, 'kc.Heroes')).map((h) => h.name),
        ['Bran'],
      );

      await reload();
      assert.equal(await notice(page), '', 'told once');

      // A second broken list of creatures is kept beside the first.
      for (const text of broken.slice(1)) {
        await page.evaluate((b) => localStorage.setItem('kc.Creatures', b), text);
        await reload();
        assert.match(await notice(page), /Your creatures could not be read/);
      }
      assert.equal(await stored(page, 'kc.Creatures.unreadable'), broken[1]);
      assert.equal(await stored(page, 'kc.Creatures.unreadable.2'), broken[2]);
    },
  );
});
