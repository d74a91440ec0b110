// The page host in Debian's chromium: start-up, the sound switch through Web
// Audio, C++ exceptions, broken resources, rich text in a real label, the back
// key, the capture of the page and the offline cache.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  PHONE, SITE, el, firstCatalogueIcon, isShown, openApp, settle, tap, useSiteAndBrowser,
} from './harness.mjs';

const STAT_BLOCKS = 'srd_5e_monsters_apenas_possuidos.json';

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

const stats = (page) => page.evaluate(() => ({ ...globalThis.kcHost.stats }));

describe('start-up', () => {
  test('shows cell_1 with the first catalogue monster and nothing fails', async () => {
    const app = await openApp(env.browser, env.url);
    try {
      assert.ok(await isShown(app.page, 'cell_1'));
      const icon = await firstCatalogueIcon();
      const masks = await el(app.page, 'cell_1').evaluate((cell) =>
        [...cell.querySelectorAll('.kc-sprite')].map((s) => getComputedStyle(s).maskImage || getComputedStyle(s).webkitMaskImage),
      );
      assert.ok(
        masks.some((m) => m.endsWith(`/res/pics/${icon}.svg")`)),
        `no picture of ${icon} in cell_1: ${masks.join(', ')}`,
      );
      // Its picture file is really there.
      const pic = await app.page.evaluate((id) => fetch(`res/pics/${id}.svg`).then((r) => r.status), icon);
      assert.equal(pic, 200);
      assert.deepEqual(app.errors, []);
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

  test('the sound switch turns Web Audio plays off and on', async () => {
    const app = await openApp(env.browser, env.url);
    const { page } = app;
    try {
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
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});

describe('failures', () => {
  test('a caught C++ exception does not abort the page', async () => {
    const app = await openApp(env.browser, env.url);
    try {
      assert.equal(await app.page.evaluate(() => globalThis.kcHost.selftestException()), 1);
      await tap(app.page, 'cell_1');
      assert.ok(await isShown(app.page, 'cell_1_blink'), 'the page no longer answers taps');
      assert.equal(await app.page.evaluate(() => globalThis.kcHost.crashed), false);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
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

  test('a module that cannot load shows the crash screen with a reload button', async () => {
    const app = await openApp(env.browser, env.url, {
      wait: false,
      allow: [/./],
      route: (page) => page.route('**/kc.wasm', (r) => r.fulfill({ status: 200, body: 'not wasm', contentType: 'application/wasm' })),
    });
    try {
      await app.page.locator('.crash').waitFor();
      assert.match(await app.page.locator('.crash').innerText(), /could not load|stopped|went wrong/i);
      assert.ok(await app.page.getByRole('button', { name: 'Reload' }).isVisible());
    } finally {
      await app.close();
    }
  });
});

describe('preferences', () => {
  // Stored values the app never wrote, and storage that refuses every call.
  const BROKEN = { 'kc.TimesAppWasOpened': 'lots', 'kc.PartyLevel': 'NaN', 'kc.LastEnv': '1e99', 'kc.Other': '\u0000' };
  const cases = [
    ['broken stored values', (values) => {
      for (const [k, v] of Object.entries(values)) localStorage.setItem(k, v);
    }],
    ['storage that throws', () => {
      for (const m of ['getItem', 'setItem', 'removeItem'])
        Storage.prototype[m] = () => {
          throw new DOMException('blocked', 'SecurityError');
        };
    }],
  ];
  for (const [name, prepare] of cases) {
    test(`${name} leave the app running`, async () => {
      const app = await openApp(env.browser, env.url, {
        route: (page) => page.addInitScript(prepare, BROKEN),
      });
      try {
        await tap(app.page, 'cell_1');
        assert.ok(await isShown(app.page, 'cell_1_blink'));
        if (name === 'broken stored values') {
          // Unreadable values read as their defaults, which the generator's start
          // writes back, so storage holds values the app can use again.
          const kept = await app.page.evaluate(() => [localStorage.getItem('kc.PartyLevel'), localStorage.getItem('kc.LastEnv')]);
          assert.deepEqual(kept, ['1', '0']);
        }
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }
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
  test('a label shows markup as text and formats only its tags', async () => {
    const app = await openApp(env.browser, env.url);
    const { page } = app;
    try {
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
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});

describe('back key', () => {
  test('Escape and the browser back button close the options panel', async () => {
    const app = await openApp(env.browser, env.url);
    const { page } = app;
    try {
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
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});

describe('capture', () => {
  // The picture has the screen's size in device pixels, fractional ratios too.
  const screens = [
    [PHONE, 3, { width: 1080, height: 1920 }],
    [{ width: 412, height: 915 }, 2.625, { width: 1082, height: 2402 }],
  ];
  for (const [viewport, deviceScaleFactor, expected] of screens) {
    test(`the page rasterises at ${expected.width}x${expected.height}`, async () => {
      const app = await openApp(env.browser, env.url, { viewport, deviceScaleFactor });
      try {
        const shot = await app.page.evaluate(() => globalThis.kcHost.capture());
        assert.deepEqual(shot, expected);
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }
});

describe('offline', () => {
  test('after the first visit the app opens without a network', async () => {
    const app = await openApp(env.browser, env.url, { serviceWorkers: 'allow' });
    const { page, context } = app;
    try {
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      });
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
});
