// The page host in Debian's chromium: start-up and a page that cannot start,
// the sound switch through Web Audio, a fault in the module, broken resources, rich
// text in a real label and in a stat block, full or blocked storage, the back
// key, the capture of the page and faults of the share, the offline cache and
// its updates.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  appTest,
  BUILD,
  PHONE,
  SITE,
  dismissNotice,
  el,
  firstCatalogueIcon,
  isShown,
  life,
  openApp,
  openStatBlock,
  pick,
  settle,
  startSite,
  tap,
  text,
  useSiteAndBrowser,
  waitReady,
} from './harness.mjs';
import { CUT_MARK, MAX_SHOWN } from '../../web/richtext.js';
import english from '../../content/i18n/en.json' with { type: 'json' };

// The page's texts, as the English catalogue writes them.
const SETTINGS_NOT_SAVED = english['web.settings_not_saved'];
const SHARE_FAILED = english['web.share_failed'];

const STAT_BLOCKS = 'srd_5e_monsters_apenas_possuidos.json';

// The name the first monster of the catalogue (the one in cell_1 at start)
// looks its stat block up by: its reference name, else its name.
async function firstMonsterLookupName() {
  const text = await readFile(join(BUILD, 'native', 'gen', 'content_data.cpp'), 'utf8');
  const m = /\.name = "((?:[^"\\]|\\.)*)",\s*\.ref_name = "((?:[^"\\]|\\.)*)"/.exec(text);
  if (!m) throw new Error('cannot find the first monster in content_data.cpp');
  return m[2] || m[1];
}

// The stat-block resource with the record of the first monster changed.
async function statBlocksWith(change) {
  const library = JSON.parse(await readFile(join(SITE, 'res', 'text', STAT_BLOCKS), 'utf8'));
  const name = await firstMonsterLookupName();
  const record = library.df.find((r) => r.name === name);
  if (!record) throw new Error(`no stat block named ${name}`);
  change(record);
  return JSON.stringify(library);
}

const notification = (page) => el(page, 'notfBottomtext').textContent();

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

const stats = (page) => page.evaluate(() => ({ ...globalThis.kcHost.stats }));

describe('start-up', () => {
  appTest(env, 'shows cell_1 with the first catalogue monster and nothing fails', async (page) => {
    assert.ok(await isShown(page, 'cell_1'));
    const icon = await firstCatalogueIcon();
    // The picture comes from the pack, its SVG drawn inline, once the pack
    // is in (it is asked for when the board is drawn).
    await page.waitForFunction(() =>
      [...document.querySelectorAll('[data-el="cell_1"] .kc-sprite')].some((s) => s.querySelector('svg path')),
    );
    const shown = await el(page, 'cell_1').evaluate((cell) =>
      [...cell.querySelectorAll('.kc-sprite')]
        .filter((s) => s.querySelector('svg path'))
        .map((s) => ({
          id: s.closest('[data-sprite]')?.dataset.sprite,
          path: s.querySelector('svg path').getAttribute('d'),
        })),
    );
    const pack = await page.evaluate(() => fetch('res/pics.json').then((r) => r.json()));
    const path = (svg) => /<path d="([^"]+)"/.exec(svg)?.[1];
    assert.ok(
      shown.some((p) => p.id === icon && p.path && p.path === path(pack[icon])),
      `no picture of ${icon} in cell_1: ${shown.map((p) => p.id).join(', ')}`,
    );
    // Its own file is there too, for a page that cannot read the pack.
    const pic = await page.evaluate((id) => fetch(`res/pics/${id}.svg`).then((r) => r.status), icon);
    assert.equal(pic, 200);
  });
});

describe('a slow start', () => {
  // A first visit on a slow network shows how far the start has come.
  appTest(
    env,
    'a module that is slow to come shows the progress bar, then the board',
    {
      wait: false,
      route: (page) =>
        page.route('**/kc.wasm', async (r) => {
          const response = await r.fetch();
          await new Promise((ok) => setTimeout(ok, 1200));
          await r.fulfill({ response });
        }),
    },
    async (page) => {
      const bar = page.locator('progress.loading-progress');
      await bar.waitFor({ state: 'visible', timeout: 4000 });
      assert.equal(await bar.getAttribute('aria-label'), 'Loading');
      assert.ok(Number(await bar.getAttribute('data-bytes')) > 100000, 'the build wrote the bytes of the start');
      await page.waitForFunction(() => globalThis.kcHost?.ready, null, { timeout: 8000 });
      assert.equal(await bar.count(), 0, 'the board replaced the loading screen');
    },
  );
});

describe('a page that cannot start', () => {
  // A file of the page that does not come, or comes broken, each alone: the
  // page's other modules are bundled into host.js, all but the player link.
  const missing = { status: 404, body: 'not found' };
  const cases = [
    ['playerlink.js', missing, /could not load/],
    ['kc.js', missing, /could not load/],
    [
      'kc.wasm',
      { status: 200, body: 'not wasm', contentType: 'application/wasm' },
      /could not load|stopped|went wrong/,
    ],
  ];
  for (const [file, answer, title] of cases) {
    test(`a ${file} that ${answer.status === 404 ? 'is missing' : 'is broken'} shows the crash screen with a reload button`, async () => {
      const app = await openApp(env.browser, env.url, {
        wait: false,
        allow: [/./],
        route: (page) => page.route(`**/${file}`, (r) => r.fulfill(answer)),
      });
      try {
        await app.page.locator('.crash').waitFor({ timeout: 8000 });
        assert.match(await app.page.locator('.crash h1').innerText(), title);
        assert.ok(await app.page.getByRole('button', { name: 'Reload' }).isVisible());
      } finally {
        await app.close();
      }
    });
  }

  test('a download that never ends shows the crash screen once the start takes too long', async () => {
    const app = await openApp(env.browser, env.url, {
      wait: false,
      allow: [/./],
      route: async (page) => {
        await page.addInitScript(() => {
          globalThis.kcStartTimeoutMs = 1500;
        });
        await page.route('**/kc.wasm', () => {}); // never answered
      },
    });
    try {
      await app.page.locator('.crash').waitFor({ timeout: 8000 });
      assert.match(await app.page.locator('.crash h1').innerText(), /did not start/);
      await app.page.getByRole('button', { name: 'Reload' }).waitFor();
    } finally {
      await app.close();
    }
  });
});

describe('sound', () => {
  // cell_1 plays a sound when tapped; the sound toggle sits in the options panel.
  async function toggleSound(page) {
    await tap(page, 'optionsBt');
    await tap(page, 'soundToggle');
    const caption = await el(page, 'soundToggle').innerText();
    await tap(page, 'optionsPanelCloseBt');
    return caption;
  }

  appTest(env, 'the sound switch turns Web Audio plays off and on', async (page) => {
    const s0 = await stats(page);
    await tap(page, 'cell_1');
    await page.waitForFunction((n) => globalThis.kcHost.stats.soundStarts > n, s0.soundStarts);
    const s1 = await stats(page);
    assert.ok(s1.soundRequests > s0.soundRequests);

    assert.match(await toggleSound(page), /off/i);
    const s2 = await stats(page);
    await tap(page, 'cell_1');
    await tap(page, 'cell_1');
    await page.waitForTimeout(200);
    const s3 = await stats(page);
    assert.equal(s3.soundRequests, s2.soundRequests, 'a sound was asked for while sound was off');
    assert.equal(s3.soundStarts, s2.soundStarts, 'a sound played while sound was off');

    assert.match(await toggleSound(page), /on/i);
    const s4 = await stats(page);
    await tap(page, 'cell_1');
    await page.waitForFunction((n) => globalThis.kcHost.stats.soundStarts > n, s4.soundStarts);
  });
});

describe('failures', () => {
  // A fault in the system's own code (here a position past a text's end, which
  // the standard library refuses) stops the module: the page says so, and its
  // reload brings the fight back as it was last saved.
  appTest(
    env,
    'a fault inside the module shows the crash screen, and the reload brings back the saved fight',
    { allow: [/The app stopped/, /[Aa]bort/, /RuntimeError/, /unreachable/] },
    async (page) => {
      await pick(page, 0, 0);
      await tap(page, 'nextRoundBt');
      await tap(page, 'cell_1');
      await tap(page, 'weakHitBt');
      await settle(page);
      const hurt = await life(page, 'cell_1');
      assert.ok(hurt > 0 && hurt < 100, `the hit left ${hurt} %`);
      const round = await text(page, 'turnRound');
      await page.evaluate(() => globalThis.kcHost.selftestFault());
      await page.locator('.crash').waitFor({ timeout: 8000 });
      assert.equal(await page.locator('.crash h1').innerText(), english['web.crash_stopped']);
      assert.equal(await page.evaluate(() => globalThis.kcHost.crashed), true);
      await page.locator('.crash button').click();
      await waitReady(page);
      await settle(page);
      assert.equal(await life(page, 'cell_1'), hurt);
      assert.equal(await text(page, 'turnRound'), round);
    },
  );

  // The module reads decimal numbers (stored records, imports, stat blocks)
  // through the page's own reader: it must read them as the native build's
  // C library does (tests/platform/DecimalTest.cpp has the same texts).
  appTest(env, 'decimal numbers read in the page as in the native build, and refused alike', async (page) => {
    const cases = [
      ['0.25', 0.25],
      ['-0.5', -0.5],
      ['1E+3', 1000],
      ['.5', 0.5],
      ['5.', 5],
      ['+7', 7],
      ['9007199254740993', 9007199254740992],
      ['2.2250738585072011e-308', 2.225073858507201e-308],
      ['4.9e-324', 4.9e-324],
      ['1e-400', 0],
      ['1e400', null],
      ['', null],
      [' 1', null],
      ['1 ', null],
      ['Infinity', null],
      ['inf', null],
      ['0x10', null],
      ['1e', null],
      ['.', null],
      ['+-1', null],
    ];
    const read = await page.evaluate(
      (texts) => texts.map((t) => globalThis.kcHost.selftestDecimal(t)),
      cases.map(([t]) => t),
    );
    assert.deepEqual(
      read.map((v) => (Number.isNaN(v) ? null : v)),
      cases.map(([, v]) => v),
    );
  });

  // The stat-block resource answered with nothing, an error or garbage.
  const broken = [
    ['missing (404)', { status: 404, body: 'not found' }],
    ['garbage', { status: 200, body: '{"df": [ {"name": "Goblin", "armor_class": \u0000\u00ff <script>' }],
    ['not JSON at all', { status: 200, body: '<!doctype html><h1>captive portal</h1>' }],
    ['empty', { status: 200, body: '' }],
  ];
  for (const [name, answer] of broken) {
    test(`a text resource that is ${name} leaves the app running`, async () => {
      const real = JSON.parse(await readFile(join(SITE, 'res', 'text', 'index.json'), 'utf8'));
      const listed = [...new Set([...real, STAT_BLOCKS])];
      const app = await openApp(env.browser, env.url, {
        allow: [new RegExp(`404.*${STAT_BLOCKS.replace('.', '\\.')}`)],
        route: async (page) => {
          await page.route('**/res/text/index.json', (r) => r.fulfill({ json: listed }));
          await page.route(`**/res/text/${STAT_BLOCKS}`, (r) =>
            r.fulfill({ status: answer.status, body: answer.body, contentType: 'application/json' }),
          );
        },
      });
      try {
        assert.ok(await isShown(app.page, 'cell_1'));
        await tap(app.page, 'cell_1');
        assert.ok(await isShown(app.page, 'cell_1_blink'));
        assert.equal(await app.page.evaluate(() => globalThis.kcHost.crashed), false);
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }
});

describe('stat-block resource', () => {
  test('fields nested ten thousand deep and a megabyte without a blank open cut and wrapped', async () => {
    const n = 10000;
    const body = await statBlocksWith((r) => {
      r.traits = '<color=#ff0000>'.repeat(n) + 'deep' + '</color>'.repeat(n);
      r.actions = 'x'.repeat(1 << 20);
    });
    const app = await openApp(env.browser, env.url, {
      route: (page) =>
        page.route(`**/res/text/${STAT_BLOCKS}`, (r) => r.fulfill({ body, contentType: 'application/json' })),
    });
    const { page } = app;
    try {
      await openStatBlock(page, 'cell_1');
      assert.equal(await page.evaluate(() => globalThis.kcHost.crashed), false);
      const desc = el(page, 'full_desc');
      assert.equal(await desc.locator('.kc-cut').textContent(), CUT_MARK, 'the cut shows');
      const shown = await desc.locator('.kc-text').textContent();
      assert.ok(shown.length <= MAX_SHOWN + CUT_MARK.length, `${shown.length} characters drawn`);
      const [scroll, client] = await desc.evaluate((d) => [d.scrollWidth, d.clientWidth]);
      assert.ok(scroll <= client, `the long word wraps: ${scroll} > ${client}`);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });

  // The library missing or broken is told once; a score of the wrong type is a dash.
  const told = 'The stat blocks could not be loaded.';
  const cases = [
    ['missing', { status: 404, body: 'not found' }, told, null],
    ['not JSON', { status: 200, body: '<!doctype html>' }, told, null],
    ['a score of the wrong type', { status: 200, body: null }, '', '- (-1)'],
  ];
  for (const [name, answer, notice, str] of cases) {
    test(`a stat-block resource ${name}`, async () => {
      const body = answer.body ?? (await statBlocksWith((r) => Object.assign(r, { str: '8', str_mod: '(-1)' })));
      const app = await openApp(env.browser, env.url, {
        allow: [/404/],
        route: (page) =>
          page.route(`**/res/text/${STAT_BLOCKS}`, (r) =>
            r.fulfill({ status: answer.status, body, contentType: 'application/json' }),
          ),
      });
      const { page } = app;
      try {
        await openStatBlock(page, 'cell_1');
        assert.equal(await isShown(page, 'notfBottomPanel'), Boolean(notice));
        if (notice) assert.equal(await notification(page), notice);
        if (str) assert.equal(await el(page, 'str').textContent(), `str: ${str}`);
        if (notice) {
          // Told once: closing and opening again says nothing more.
          await dismissNotice(page);
          await tap(page, 'fullInfoBt');
          await tap(page, 'fullInfoBt');
          assert.equal(await isShown(page, 'notfBottomPanel'), false);
        }
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }
});

describe('debug log', () => {
  // Trace lines wait until what they trace is on the page, then reach the
  // console in the order they were written.
  test("a hit's trace reaches the console after the hit, in order", async () => {
    const app = await openApp(env.browser, env.url);
    const lines = [];
    app.page.on('console', (m) => {
      if (m.type() === 'debug') lines.push(m.text());
    });
    try {
      await tap(app.page, 'cell_1');
      await tap(app.page, 'heavyHitBt');
      for (let i = 0; i < 50 && !lines.some((l) => l.startsWith('Life bar value: ')); i++)
        await app.page.waitForTimeout(20);
      const dealt = lines.findIndex((l) => l.startsWith('Dmg dealt:'));
      const life = lines.findIndex((l) => l.startsWith('Life bar value: '));
      assert.ok(dealt >= 0 && life > dealt, `the hit's trace in order: ${lines.join(' | ')}`);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});

describe('preferences', () => {
  // Stored values the app never wrote, and storage that refuses every call.
  const BROKEN = { 'kc.TimesAppWasOpened': 'lots', 'kc.PartyLevel': 'NaN', 'kc.LastEnv': '1e99', 'kc.Other': '\u0000' };
  const cases = [
    [
      'broken stored values',
      (values) => {
        for (const [k, v] of Object.entries(values)) localStorage.setItem(k, v);
      },
    ],
    [
      'storage that throws',
      () => {
        for (const m of ['getItem', 'setItem', 'removeItem'])
          Storage.prototype[m] = () => {
            throw new DOMException('blocked', 'SecurityError');
          };
      },
    ],
  ];
  for (const [name, prepare] of cases) {
    appTest(
      env,
      `${name} leave the app running`,
      {
        route: (page) => page.addInitScript(prepare, BROKEN),
      },
      async (page, app) => {
        await tap(page, 'cell_1');
        assert.ok(await isShown(page, 'cell_1_blink'));
        if (name === 'broken stored values') {
          // Unreadable values read as their defaults, which the generator's start
          // writes back, so storage holds values the app can use again.
          const kept = await page.evaluate(() => [
            localStorage.getItem('kc.PartyLevel'),
            localStorage.getItem('kc.LastEnv'),
          ]);
          assert.deepEqual(kept, ['1', '0']);
        }
      },
    );
  }
});

describe('full storage', () => {
  appTest(
    env,
    'saved settings still read, and the user is told once that new ones are not kept',
    {
      firstVisit: true,
      route: (page) =>
        page.addInitScript(() => {
          const saved = { 'kc.TimesAppWasOpened': '3', 'kc.PartyLevel': '5', 'kc.LastEnv': '2' };
          for (const [k, v] of Object.entries(saved)) localStorage.setItem(k, v);
          Storage.prototype.setItem = () => {
            throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
          };
        }),
    },
    async (page) => {
      assert.equal(await isShown(page, 'infoPanel'), false, 'a returning user gets no introduction');
      assert.ok(await isShown(page, 'notfBottomPanel'));
      assert.equal(await notification(page), SETTINGS_NOT_SAVED);
      await dismissNotice(page);
      await tap(page, 'generatorPanelBt');
      assert.equal(await el(page, 'sliderlvltext').textContent(), '5.0');
      assert.equal(await el(page, 'envs_dropd').locator('select').inputValue(), '2');
      // Another refused write says nothing more; the session keeps the value.
      await tap(page, 'sliderlvltext');
      await el(page, 'slider_lvl').locator('input').fill('7');
      await settle(page);
      assert.equal(await el(page, 'sliderlvltext').textContent(), '7.0');
      assert.equal(await isShown(page, 'notfBottomPanel'), false);
    },
  );
});

describe('frame loop', () => {
  test('an idle page runs no frames, an input runs them again', async () => {
    const app = await openApp(env.browser, env.url);
    const { page } = app;
    try {
      await settle(page);
      const frames = () => page.evaluate(() => globalThis.kcHost.stats.frames);
      const before = await frames();
      await page.waitForTimeout(500);
      assert.equal(await frames(), before, 'frames ran while nothing happened');
      await tap(page, 'cell_1');
      assert.ok((await frames()) > before);
    } finally {
      await app.close();
    }
  });
});

describe('rich text', () => {
  // What the scene could put into any label, and what the reader must see.
  const cases = [
    ['<img src=x onerror="window.__pwned=1">', '<img src=x onerror="window.__pwned=1">'],
    ['<script>window.__pwned=1</script>', '<script>window.__pwned=1</script>'],
    ['Tom &amp; Jerry &lt;b&gt;', 'Tom &amp; Jerry &lt;b&gt;'],
    ['<color=#ff0000>red</color> <b>not bold</b>', 'red <b>not bold</b>'],
    ['<color=#fff" onclick="window.__pwned=1>x</color>', 'x'],
  ];
  appTest(env, 'a label shows markup as text and formats only its tags', async (page) => {
    const label = page.locator('[data-el="generatorPanelBt_label"]');
    const id = Number(await label.getAttribute('data-kc-id'));
    for (const [input, shown] of cases) {
      await page.evaluate(([i, t]) => globalThis.kcHost.apply([{ id: i, text: t }]), [id, input]);
      const text = label.locator('.kc-text');
      assert.equal(await text.textContent(), shown, input);
      assert.equal(await text.locator('img, script, b, svg, a').count(), 0, input);
    }
    await page.evaluate(([i]) => globalThis.kcHost.apply([{ id: i, text: '<color=#ff0000>red</color>' }]), [id]);
    assert.equal(await label.locator('.kc-text span').evaluate((s) => getComputedStyle(s).color), 'rgb(255, 0, 0)');
    await page.waitForTimeout(100);
    assert.equal(await page.evaluate(() => globalThis.__pwned), undefined);
  });
});

describe('back key', () => {
  appTest(env, 'Escape and the browser back button close the options panel', async (page, app) => {
    await tap(page, 'optionsBt');
    assert.ok(await isShown(page, 'optionsPanel'));
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await isShown(page, 'optionsPanel'), false, 'Escape left the panel open');

    await tap(page, 'optionsBt');
    assert.ok(await isShown(page, 'optionsPanel'));
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => document.querySelector('[data-el="optionsPanel"]').hidden);
    // The app is still here, with its back entry kept for the next press.
    assert.ok(await isShown(page, 'cell_1'));
    assert.equal(await page.evaluate(() => history.state && history.state.kcBack), true);
  });
});

// Breaches of the security policy, as the page reports them.
const watchPolicy = (page) =>
  page.addInitScript(() => {
    globalThis.__violations = [];
    document.addEventListener('securitypolicyviolation', (e) =>
      globalThis.__violations.push(`${e.violatedDirective} ${e.blockedURI}`),
    );
  });

describe('capture', () => {
  // The picture has the screen's size in device pixels, fractional ratios too,
  // and drawing it needs nothing the security policy forbids.
  const screens = [
    [PHONE, 3, { width: 1080, height: 1920 }],
    [{ width: 412, height: 915 }, 2.625, { width: 1082, height: 2402 }],
  ];
  for (const [viewport, deviceScaleFactor, expected] of screens) {
    appTest(
      env,
      `the page rasterises at ${expected.width}x${expected.height}`,
      { viewport, deviceScaleFactor, route: watchPolicy },
      async (page) => {
        await openStatBlock(page, 'cell_1');
        const shot = await page.evaluate(() => globalThis.kcHost.capture());
        assert.deepEqual(shot, expected);
        assert.deepEqual(await page.evaluate(() => globalThis.__violations), []);
      },
    );
  }
});

describe('capture of what is drawn', () => {
  // The picture is the page as drawn: a life bar's fill comes out in the
  // fill's colour, where the page shows it, and a panel's background too.
  appTest(
    env,
    'the life bar and an open panel come out in their colours, where they stand',
    { viewport: PHONE, deviceScaleFactor: 3 },
    async (page) => {
      const sample = () =>
        page.evaluate(async () => {
          const { canvas } = await globalThis.kcHost.bench.rasterise();
          const ctx = canvas.getContext('2d');
          // The middle of a node, or a point just inside its left edge (a
          // panel's padding, clear of what it holds).
          const at = (node, inset = 0) => {
            const r = node.getBoundingClientRect();
            const x = Math.round((inset ? r.left + inset : r.left + r.width / 2) * devicePixelRatio);
            const y = Math.round((r.top + r.height / 2) * devicePixelRatio);
            return [...ctx.getImageData(x, y, 1, 1).data.slice(0, 3)];
          };
          const rgb = (css) => css.match(/\d+/g).slice(0, 3).map(Number);
          const fill = document.querySelector('[data-el="cell_1_lifebar"] .kc-fill');
          const panel = document.querySelector('[data-el="optionsPanel"]');
          return {
            fill: { drawn: at(fill), page: rgb(getComputedStyle(fill).backgroundColor) },
            panel: panel.hidden ? null : { drawn: at(panel, 4), page: rgb(getComputedStyle(panel).backgroundColor) },
          };
        });
      const close = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 8);
      const board = await sample();
      assert.ok(close(board.fill.drawn, board.fill.page), `the fill: ${JSON.stringify(board.fill)}`);
      await tap(page, 'optionsBt');
      const open = await sample();
      assert.ok(open.panel, 'the options panel is open');
      assert.ok(close(open.panel.drawn, open.panel.page), `the panel: ${JSON.stringify(open.panel)}`);
    },
  );
});

describe('share faults', () => {
  // Each fault is on until the test turns it off: a browser that cannot share,
  // a share sheet that throws or refuses, pixels that cannot be read. The user
  // is told, the board stays, and the next share works.
  const faults = [
    [
      'canShare throws',
      () => {
        navigator.canShare = () => {
          if (globalThis.__fault) throw new TypeError('canShare broke');
          return false;
        };
      },
    ],
    [
      'share throws at once',
      () => {
        navigator.canShare = () => true;
        navigator.share = () => {
          if (globalThis.__fault) throw new DOMException('no activation', 'NotAllowedError');
          return Promise.resolve();
        };
      },
    ],
    [
      'share refuses later',
      () => {
        navigator.canShare = () => true;
        navigator.share = () =>
          globalThis.__fault ? Promise.reject(new DOMException('refused', 'NotAllowedError')) : Promise.resolve();
      },
    ],
    [
      'the pixels cannot be read',
      () => {
        const read = CanvasRenderingContext2D.prototype.getImageData;
        CanvasRenderingContext2D.prototype.getImageData = function (...args) {
          if (globalThis.__fault) throw new DOMException('tainted', 'SecurityError');
          return read.apply(this, args);
        };
      },
    ],
  ];
  for (const [name, install] of faults) {
    appTest(
      env,
      `${name}: told, and the next share works`,
      {
        route: async (page) => {
          await page.addInitScript(() => {
            globalThis.__fault = true;
          });
          await page.addInitScript(install);
        },
      },
      async (page) => {
        await tap(page, 'cell_1');
        await tap(page, 'shareBt');
        await page.waitForFunction(() => !document.querySelector('[data-el="notfBottomPanel"]').hidden);
        assert.equal(await notification(page), SHARE_FAILED);
        assert.equal(await page.evaluate(() => globalThis.kcHost.crashed), false);
        assert.ok(await isShown(page, 'cell_1_blink'), 'the board is as it was');

        await dismissNotice(page);
        await page.evaluate(() => {
          globalThis.__fault = false;
        });
        const before = await page.evaluate(() => globalThis.kcHost.stats.shares);
        await tap(page, 'shareBt');
        await page.waitForFunction((n) => globalThis.kcHost.stats.shares > n, before);
        await settle(page);
        const via = await page.evaluate(() => globalThis.kcHost.stats.lastShare.via);
        assert.notEqual(via, 'failed');
        // A picture downloaded instead says where it went; a share sheet says nothing.
        if (via === 'download')
          assert.match(
            await notification(page),
            /^No share sheet here: the screenshot was saved to your downloads as /,
          );
        else assert.equal(await isShown(page, 'notfBottomPanel'), false);
      },
    );
  }

  test('a share sheet the user closes is not a failure', async () => {
    const app = await openApp(env.browser, env.url, {
      route: (page) =>
        page.addInitScript(() => {
          navigator.canShare = () => true;
          navigator.share = () => Promise.reject(new DOMException('closed', 'AbortError'));
        }),
    });
    try {
      await tap(app.page, 'shareBt');
      await app.page.waitForTimeout(200);
      assert.equal(await app.page.evaluate(() => globalThis.kcHost.stats.lastShare.via), 'share');
      assert.equal(await isShown(app.page, 'notfBottomPanel'), false);
    } finally {
      await app.close();
    }
  });
});

// Resolves once the offline cache controls the page.
const controlled = (page) =>
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
  });

describe('offline', () => {
  test('after the first visit the app opens without a network', async () => {
    const app = await openApp(env.browser, env.url, { serviceWorkers: 'allow' });
    const { page, context } = app;
    try {
      await controlled(page);
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => globalThis.kcHost && globalThis.kcHost.ready);
      assert.ok(await isShown(page, 'cell_1'));
      await tap(page, 'cell_1');
      assert.ok(await isShown(page, 'cell_1_blink'));
      assert.deepEqual(app.errors, []);
    } finally {
      await context.setOffline(false);
      await app.close();
    }
  });

  // The app with its offline cache on a copy of the site served for the test
  // alone, so that the test can change the site under the page: body gets the
  // page and the copy's folder; any console or page error fails the test.
  async function onOwnSite(prefix, body) {
    const dir = await mkdtemp(join(tmpdir(), prefix));
    const root = join(dir, 'site');
    await cp(SITE, root, { recursive: true });
    const server = await startSite(root);
    const app = await openApp(env.browser, server.url, { serviceWorkers: 'allow' });
    try {
      await controlled(app.page);
      await body(app.page, root);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
      await server.close();
      await rm(dir, { recursive: true, force: true });
    }
  }

  test('a new version waits until the user takes it, then the page reloads into it', () =>
    onOwnSite('kc-update-', async (page, root) => {
      const credits = () => page.evaluate(() => fetch('res/text/credits.json').then((r) => r.text()));
      const before = await credits();

      // The next build: one file changed, and so its hash and the version of the cache.
      const after = before.replace('"Pictures"', '"Pictures and maps"');
      assert.notEqual(after, before);
      await writeFile(join(root, 'res', 'text', 'credits.json'), after);
      const sha = (text) => createHash('sha256').update(text).digest('hex');
      const sw = await readFile(join(root, 'sw.js'), 'utf8');
      assert.ok(sw.includes(`"res/text/credits.json":"${sha(before)}"`), 'the worker knows each file by its hash');
      await writeFile(
        join(root, 'sw.js'),
        sw.replace(/"version":"([0-9a-f]+)"/, '"version":"$1-next"').replace(sha(before), sha(after)),
      );
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));

      await page.waitForFunction(() => !document.querySelector('[data-el="notfBottomPanel"]').hidden);
      assert.equal(await notification(page), 'New version ready: reload');
      assert.equal(await credits(), before, 'the running version keeps its own files');

      const reloaded = page.waitForEvent('load');
      await el(page, 'notfBottomPanel').click();
      await reloaded;
      await page.waitForFunction(() => globalThis.kcHost && globalThis.kcHost.ready);
      assert.equal(await credits(), after);
      const caches = await page.evaluate(() => globalThis.caches.keys());
      assert.equal(caches.length, 1, `the old cache is gone: ${caches}`);
      assert.match(caches[0], /-next$/);
      assert.equal(await isShown(page, 'notfBottomPanel'), false);
    }));
  test('a worker that cannot get every file of its build installs nothing', () =>
    onOwnSite('kc-mixed-', async (page, root) => {
      const first = await page.evaluate(() => globalThis.caches.keys());
      // A new worker with a new file, which the server has in another version
      // than the worker's list says (a deployment half done).
      await writeFile(join(root, 'res', 'new.wav'), 'RIFF of another build');
      const sw = await readFile(join(root, 'sw.js'), 'utf8');
      await writeFile(
        join(root, 'sw.js'),
        sw
          .replace(/"version":"([0-9a-f]+)"/, '"version":"$1-next"')
          .replace('"assets":["./",', '"assets":["./","res/new.wav",')
          .replace('"hashes":{', `"hashes":{"res/new.wav":"${'0'.repeat(64)}",`),
      );
      const state = await page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        await reg.update();
        const worker = reg.installing;
        if (!worker) return 'none';
        await new Promise((r) => {
          const check = () => ['installed', 'redundant'].includes(worker.state) && r();
          worker.addEventListener('statechange', check);
          check();
        });
        return worker.state;
      });
      assert.equal(state, 'redundant', 'the install failed');
      assert.deepEqual(
        await page.evaluate(() => globalThis.caches.keys()),
        first,
        'the running version keeps its cache alone',
      );
    }));
});
