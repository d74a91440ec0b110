// The monster and control pictures as the page gets them: compacted paths that
// draw as the package's own, the first board's pictures carried by the page so
// the board is drawn with them, and a picture layer that paints nothing while
// its picture is on its way.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { appTest, BUILD, el, openApp, SITE, useSiteAndBrowser } from './harness.mjs';

const env = useSiteAndBrowser();

// A pixel differs when its coverage moves by more than a quarter: below that,
// the same path written another way already differs in places (the
// rasteriser's antialiasing), and an edge a fraction of a pixel away looks the same.
const SIZE = 128;
const COVERAGE_STEP = 64;
const MOST_DIFFERING = 0.005;

describe('pictures', () => {
  test('every compacted picture draws as the package has it, at 128 px', async () => {
    // Before: the content builder's files, the package's paths as they are.
    const before = join(BUILD, 'native', 'res', 'pics');
    const ids = (await readdir(before)).filter((f) => f.endsWith('.svg')).map((f) => f.slice(0, -4));
    const pack = JSON.parse(await readFile(join(SITE, 'res', 'pics.json'), 'utf8'));
    assert.deepEqual(Object.keys(pack).sort(), [...ids].sort(), 'the pack holds every picture');
    const context = await env.browser.newContext();
    const page = await context.newPage();
    try {
      await page.setContent('<title>pictures</title>');
      const worst = [];
      for (const id of ids) {
        const original = await readFile(join(before, `${id}.svg`), 'utf8');
        assert.ok(pack[id].length < original.length, `${id} is smaller`);
        const share = await page.evaluate(
          async ([a, b, size, step]) => {
            const coverage = async (svg) => {
              const img = new Image(size, size);
              img.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
              await img.decode();
              const g = new OffscreenCanvas(size, size).getContext('2d');
              g.drawImage(img, 0, 0, size, size);
              return g.getImageData(0, 0, size, size).data;
            };
            const [x, y] = [await coverage(a), await coverage(b)];
            let differing = 0;
            let drawn = 0;
            for (let i = 3; i < x.length; i += 4) {
              if (Math.abs(x[i] - y[i]) > step) differing++;
              if (x[i]) drawn++;
            }
            return drawn ? differing / (size * size) : -1;
          },
          [original, pack[id], SIZE, COVERAGE_STEP],
        );
        assert.ok(share >= 0, `${id} draws something`);
        worst.push([share, id]);
      }
      worst.sort((a, b) => b[0] - a[0]);
      const over = worst.filter(([share]) => share > MOST_DIFFERING);
      assert.deepEqual(
        over,
        [],
        `pictures that changed; the most: ${worst.slice(0, 3).map(([s, id]) => `${id} ${(s * 100).toFixed(2)} %`)}`,
      );
    } finally {
      await context.close();
    }
  });

  appTest(
    env,
    'the first board is drawn with its pictures before the pack is asked for',
    {
      route: async (page) => {
        page.asked = [];
        page.on('request', (r) => page.asked.push([new URL(r.url()).pathname, Date.now()]));
      },
    },
    async (page) => {
      const atMark = await page.evaluate(() => {
        const sprite = document.querySelector('[data-el="cell_1"] .kc-sprite');
        return {
          drawn: sprite.querySelector('svg path') !== null,
          visibility: getComputedStyle(sprite).visibility,
          ready: globalThis.kcHost.ready,
        };
      });
      assert.equal(atMark.drawn, true);
      assert.equal(atMark.visibility, 'visible');
      // The page carries them: no picture was fetched for the first board.
      const pictures = page.asked.filter(([path]) => /pics/.test(path));
      const mark = await page.evaluate(
        () => performance.timeOrigin + performance.getEntriesByName('kc-first-board')[0].startTime,
      );
      assert.ok(
        pictures.every(([, at]) => at >= mark - 5),
        `asked before the board: ${pictures.map(([p]) => p)}`,
      );
    },
  );

  test('a picture that holds more than shapes is shown as a mask, never drawn into the page', async () => {
    const svg = (inside) => `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">${inside}</svg>`;
    const pack = {
      'test-plain': svg('<g><path d="M0 0h512v512z"/></g>'),
      'test-handler': svg('<path d="M0 0h512v512z" onclick="window.__ran = 1"/>'),
      'test-link': svg('<a href="https://example.com/"><path d="M0 0h512v512z"/></a>'),
      'test-styled': svg('<path style="fill:red" d="M0 0h512v512z"/>'),
    };
    const app = await openApp(env.browser, env.url, {
      route: (p) => p.route('**/res/pics.json', (route) => route.fulfill({ json: pack })),
    });
    try {
      const p = app.page;
      const ids = Object.keys(pack);
      await p.evaluate((list) => {
        globalThis.kcHost.apply(
          list.map((sprite, i) => ({
            id: 990100 + i,
            new: true,
            parent: -1,
            name: sprite,
            kinds: ['image'],
            shown: true,
            style: 'char-icon',
            sprite,
            backdrop: true,
          })),
        );
      }, ids);
      await p.waitForFunction(
        (list) =>
          list.every(
            (id) => getComputedStyle(document.querySelector(`[data-el="${id}"] .kc-sprite`)).visibility === 'visible',
          ),
        ids,
      );
      const layers = await p.evaluate(
        (list) =>
          list.map((id) => {
            const s = document.querySelector(`[data-el="${id}"] .kc-sprite`);
            return [id, s.querySelector('svg') !== null, s.style.maskImage.startsWith('url(')];
          }),
        ids,
      );
      assert.deepEqual(layers, [
        ['test-plain', true, false],
        ['test-handler', false, true],
        ['test-link', false, true],
        ['test-styled', false, true],
      ]);
      assert.equal(
        await p.locator('[onclick], .kc-sprite a, .kc-sprite svg [style]').count(),
        0,
        'nothing of them is in the page',
      );
      // Reading the pictures, the browser refuses their handler and style itself (the page's
      // policy allows neither), and says so: the only messages there are.
      assert.ok(
        app.errors.every((e) => e.includes('violates the following Content Security Policy')),
        app.errors.join('\n'),
      );
    } finally {
      await app.close();
    }
  });

  test('a picture layer waiting for its picture paints nothing, then the picture', async () => {
    // A page whose pack is held back, and a picture it does not carry.
    const held = await openApp(env.browser, env.url, {
      route: (p) =>
        p.route('**/res/pics.json', async (route) => {
          await new Promise((r) => setTimeout(r, 1500));
          await route.continue();
        }),
    });
    try {
      const p = held.page;
      const inline = await p.evaluate(() =>
        Object.keys(JSON.parse(document.getElementById('kc-first-pictures').textContent)),
      );
      assert.ok(!inline.includes('bowman'));
      await p.evaluate(() =>
        globalThis.kcHost.apply([
          {
            id: 990000,
            new: true,
            parent: -1,
            name: 'heldPicture',
            kinds: ['image'],
            shown: true,
            style: 'char-icon',
            sprite: 'bowman',
            backdrop: true,
          },
        ]),
      );
      const layer = () =>
        el(p, 'heldPicture').evaluate((n) => {
          const s = n.querySelector('.kc-sprite');
          return {
            drawn: s.querySelector('svg') !== null,
            mask: s.style.maskImage,
            visibility: getComputedStyle(s).visibility,
          };
        });
      assert.deepEqual(
        await layer(),
        { drawn: false, mask: '', visibility: 'hidden' },
        'a tint without its picture would be a solid square',
      );
      await p.waitForFunction(() => document.querySelector('[data-el="heldPicture"] .kc-sprite svg') !== null);
      assert.equal((await layer()).visibility, 'visible');
      assert.deepEqual(held.errors, []);
    } finally {
      await held.close();
    }
  });
});
