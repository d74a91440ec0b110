// The app in the game master's language: the choice (the browser's languages,
// a stored pick, the address), the same moments of the app in Portuguese and
// Spanish as in English with each text from its catalogue, English browsers
// and browsers of other languages unchanged, a pick that stores and reloads,
// a broken language that starts in English, the player page following the
// game master's language, and the page's message formatter.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browserLanguage, chooseLanguage, format } from '../../web/i18n.js';
import { CHANNEL_NAME, PROTOCOL } from '../../web/playerlink.js';
import { CATALOGUES, checkTranslations } from './catalogue.mjs';
import { appTest, el, openApp, PHONE, settle, tap, text, useSiteAndBrowser, waitReady } from './harness.mjs';

const env = useSiteAndBrowser();

describe('choosing the language', () => {
  test('the browser languages, a stored pick and the address choose it', () => {
    const cases = [
      [{ preferred: ['pt'] }, 'pt-BR'],
      [{ preferred: ['pt-BR'] }, 'pt-BR'],
      [{ preferred: ['pt-PT', 'en'] }, 'pt-BR'],
      [{ preferred: ['es'] }, 'es'],
      [{ preferred: ['es-MX'] }, 'es'],
      [{ preferred: ['en-GB', 'pt-BR'] }, 'en'],
      [{ preferred: ['de-DE', 'es-AR'] }, 'es', 'the first of ours among them'],
      [{ preferred: ['de-DE', 'fr'] }, 'en', 'none of ours'],
      [{ preferred: [] }, 'en'],
      [{ preferred: ['es'], stored: 'pt-BR' }, 'pt-BR', 'a pick wins over the browser'],
      [{ preferred: ['es'], stored: 'klingon' }, 'es', 'a broken stored value is no pick'],
      [{ preferred: ['es'], stored: 'en-XA' }, 'es', 'the pseudo-language is never stored'],
      [{ preferred: ['es'], stored: 'pt-BR', search: '?lang=en-XA' }, 'en-XA', 'the address wins'],
      [{ preferred: ['es'], search: '?lang=xx' }, 'es', 'an unknown address language is none'],
    ];
    for (const [given, want, why = ''] of cases)
      assert.equal(chooseLanguage(given), want, `${JSON.stringify(given)} ${why}`);
    assert.equal(browserLanguage(undefined), 'en');
  });

  test('the page formats its messages as the catalogues write them', () => {
    const monsters = '{count, plural, =0 {no monster} one {# monster} other {# monsters}}';
    const cases = [
      ['Round {round}', { round: 3 }, 'en', 'Round 3'],
      [monsters, { count: 0 }, 'en', 'no monster'],
      [monsters, { count: 1 }, 'en', '1 monster'],
      [monsters, { count: 3 }, 'en', '3 monsters'],
      ['{count, plural, one {# monstro} other {# monstros}}', { count: 1500 }, 'pt-BR', '1.500 monstros'],
      ['{n, number}', { n: 2.5 }, 'pt-BR', '2,5'],
      ['{n, number}', { n: 2.5 }, 'en', '2.5'],
      ['{kind, select, hero {a hero} other {a monster}}', { kind: 'hero' }, 'en', 'a hero'],
      ['{kind, select, hero {a hero} other {a monster}}', { kind: 'orc' }, 'en', 'a monster'],
      ["the monster's turn", {}, 'en', "the monster's turn"],
      ["'{braces}' and ''quotes''", {}, 'en', "{braces} and 'quotes'"],
      ['{count, plural, one {# is one} other {#, not one}}', { count: 2 }, 'es', '2, not one'],
      ['broken {', {}, 'en', 'broken {'],
    ];
    for (const [pattern, args, tag, want] of cases) assert.equal(format(pattern, args, tag), want, pattern);
  });
});

// The moments the languages are checked at, as a browser of the locale
// shows them: the first start, a tutorial page, the difficulty line, a hit
// and its announcement, and the plural of the search's count.
async function moments(locale) {
  const seen = {};
  const first = await openApp(env.browser, env.url, { viewport: PHONE, firstVisit: true, contextOptions: { locale } });
  try {
    const { page } = first;
    seen.lang = await page.evaluate(() => document.documentElement.lang);
    seen.title = await page.title();
    seen.greetingTitle = await text(page, 'infoPaneltittle');
    seen.greeting = await text(page, 'infoPaneltext');
    await tap(page, 'infoBt');
    seen.questionTitle = await text(page, 'yesNoPaneltittle');
    seen.question = await text(page, 'yesNoPaneltext');
    await tap(page, 'yesBt');
    seen.tutorialTitle = await text(page, 'infoPaneltittle');
    seen.tutorial = await text(page, 'infoPaneltext');
    assert.deepEqual(first.errors, []);
  } finally {
    await first.close();
  }
  const app = await openApp(env.browser, env.url, { viewport: PHONE, contextOptions: { locale } });
  try {
    const { page } = app;
    await page.evaluate(() => localStorage.setItem('kc.PartyLevel', '3'));
    await page.reload();
    await waitReady(page);
    await settle(page);
    seen.difficulty = await text(page, 'difficultyText');
    seen.party = await text(page, 'difficultyParty');
    await tap(page, 'cell_1');
    await tap(page, 'weakHitBt');
    seen.cell = await el(page, 'cell_1').getAttribute('aria-label');
    seen.announced = await text(page, 'announcer');
    await tap(page, 'galleryIcon');
    const field = page.locator('[data-el="searchField"] input, input[data-el="searchField"]').first();
    await field.fill('gob');
    await settle(page);
    seen.many = await text(page, 'searchSummary');
    await field.fill('goblin archer');
    await settle(page);
    seen.one = await text(page, 'searchSummary');
    await tap(page, 'closeGalleryBt');
    await tap(page, 'optionsBt');
    seen.sound = await text(page, 'soundToggle');
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
  return seen;
}

let englishSeen = null;
const english = async () => (englishSeen ??= await moments('en-US'));

describe('Portuguese and Spanish', () => {
  for (const [locale, tag] of [
    ['pt-BR', 'pt-BR'],
    ['es-ES', 'es'],
  ]) {
    test(`a ${locale} browser sees the first start, a tutorial, the difficulty, a hit and plurals in ${tag}`, async (t) => {
      const en = await english();
      const seen = await moments(locale);
      assert.equal(seen.lang, tag);
      assert.equal(seen.title, CATALOGUES[tag]['web.app_name']);
      checkTranslations(
        t,
        tag,
        Object.keys(en)
          .filter((k) => !['lang', 'title'].includes(k))
          .map((k) => [k, seen[k], en[k]]),
      );
    });
  }
});

test('an English browser and a browser of another language see the English texts unchanged', async () => {
  const en = await english();
  assert.equal(en.lang, 'en');
  assert.equal(en.title, 'Combat Companion');
  assert.equal(en.greetingTitle, 'Hello Adventurer!');
  assert.equal(en.questionTitle, 'Tutorial');
  assert.equal(en.tutorialTitle, 'Adding Monsters');
  assert.equal(en.difficulty, '50 XP · Low');
  assert.equal(en.party, 'for 4 heroes of level 3');
  assert.match(en.announced, /: 66 percent/);
  assert.equal(en.many, '4 monsters');
  assert.equal(en.one, '1 monster');
  assert.equal(en.sound, 'Sound: On');
  assert.deepEqual(await moments('de-DE'), en);
});

describe('picking a language', () => {
  appTest(
    env,
    'a pick is stored and reloads into it, the fight kept; the browser’s choice stores nothing',
    { viewport: PHONE, contextOptions: { locale: 'en-US' } },
    async (page) => {
      assert.equal(
        await page.evaluate(() => localStorage.getItem('kc.Language')),
        null,
        'nothing picked, nothing stored',
      );
      await tap(page, 'cell_1');
      await tap(page, 'weakHitBt');
      const hurt = await el(page, 'cell_1').getAttribute('aria-label');

      const pick = async (name) => {
        await tap(page, 'optionsBt');
        await tap(page, 'languageBt');
        await Promise.all([page.waitForEvent('load'), el(page, name).click()]);
        await waitReady(page);
        await settle(page);
      };
      await pick('language_es');
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.Language')), 'es');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'es');
      await tap(page, 'optionsBt');
      assert.equal(await text(page, 'languageBt'), CATALOGUES.es['options.language'].replace('{name}', 'Español'));
      await tap(page, 'optionsPanelCloseBt');
      assert.match(await el(page, 'cell_1').getAttribute('aria-label'), /66/, 'the hurt monster is still hurt');
      assert.ok(hurt.includes('66'));

      await pick('languageBrowserBt');
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.Language')), null);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      await tap(page, 'optionsBt');
      assert.equal(await text(page, 'languageBt'), 'Language: English');
    },
  );

  test('an address that asks for a language is left on a pick', async () => {
    const app = await openApp(env.browser, `${env.url}?lang=es`, { viewport: PHONE });
    try {
      const { page } = app;
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'es');
      assert.equal(await page.evaluate(() => localStorage.getItem('kc.Language')), null, 'the address is not stored');
      await tap(page, 'optionsBt');
      await tap(page, 'languageBt');
      await Promise.all([page.waitForEvent('load'), el(page, 'language_pt-BR').click()]);
      await waitReady(page);
      assert.equal(new URL(page.url()).search, '');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'pt-BR');
    } finally {
      await app.close();
    }
  });
});

describe('a language that cannot be used', () => {
  for (const [what, body, status] of [
    ['a broken language resource', '["not", "this build"', 200],
    ['a language resource of another build', '["0000000000000000","pt-BR","Som: ligado"]', 200],
    ['a missing language resource', 'gone', 404],
  ]) {
    appTest(
      env,
      `${what} starts in English`,
      {
        viewport: PHONE,
        contextOptions: { locale: 'pt-BR' },
        allow: [/404/],
        route: (page) =>
          page.route(/\/res\/i18n\/pt-BR\.json$/, (r) => r.fulfill({ status, contentType: 'application/json', body })),
      },
      async (page) => {
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
        assert.equal(await page.title(), 'Combat Companion');
        await tap(page, 'optionsBt');
        assert.equal(await text(page, 'soundToggle'), 'Sound: On');
        assert.equal(await text(page, 'languageBt'), 'Language: English');
      },
    );
  }
});

test('the player page speaks its browser’s language, then the game master’s', async () => {
  const context = await env.browser.newContext({ locale: 'pt-BR', viewport: PHONE });
  try {
    const page = await context.newPage();
    await page.goto(`${env.url}play.html#local`);
    await page.waitForFunction(() => globalThis.kcPlay && document.documentElement.lang === 'pt-BR');
    assert.equal((await page.locator('#status').innerText()).trim(), CATALOGUES['pt-BR']['web.play_waiting']);
    const master = await context.newPage();
    await master.goto(`${env.url}play.css`);
    await master.evaluate(
      ([name, v]) =>
        (globalThis.channel = new BroadcastChannel(name)).postMessage({
          v,
          type: 'state',
          state: { round: 2, order: [], lang: 'es' },
        }),
      [CHANNEL_NAME, PROTOCOL],
    );
    await page.waitForFunction(() => document.documentElement.lang === 'es');
    assert.equal(
      (await page.locator('#round').innerText()).trim(),
      CATALOGUES.es['web.play_round'].replace('{round}', '2'),
    );
  } finally {
    await context.close();
  }
});

test('the language a page ran in is kept offline, and only that one', async () => {
  const app = await openApp(env.browser, env.url, {
    viewport: PHONE,
    serviceWorkers: 'allow',
    contextOptions: { locale: 'es-ES' },
  });
  const { page, context } = app;
  try {
    const kept = () =>
      page.evaluate(async () => {
        const names = [];
        for (const key of await caches.keys())
          for (const r of await (await caches.open(key)).keys()) names.push(new URL(r.url).pathname);
        return names.filter((p) => p.includes('/i18n/') || p.includes('manifest')).sort();
      });
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker keeps the language's files after the first board, one by
    // one and in no order: the test waits for all of them.
    await page.waitForFunction(async () => {
      const files = ['res/i18n/es.json', 'res/i18n/web.es.json', 'manifest.es.webmanifest'];
      const found = new Set();
      for (const key of await caches.keys())
        for (const f of files) if (await (await caches.open(key)).match(f, { ignoreSearch: true })) found.add(f);
      return found.size === files.length;
    });
    assert.deepEqual(await kept(), [
      '/manifest.es.webmanifest',
      '/manifest.webmanifest',
      '/res/i18n/es.json',
      '/res/i18n/web.es.json',
    ]);
    await context.setOffline(true);
    await page.reload();
    await waitReady(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'es');
    await tap(page, 'optionsBt');
    assert.equal(await text(page, 'soundToggle'), CATALOGUES.es['options.sound_on']);
    assert.deepEqual(app.errors, []);
  } finally {
    await context.setOffline(false);
    await app.close();
  }
});
