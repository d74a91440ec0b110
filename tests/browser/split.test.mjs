// The module in two files: kc.wasm with what a start runs, kc.rest.wasm with
// the rest, fetched while the scene starts. A start must reach nothing of the
// rest (else the list the build cuts by is stale); a tap that needs the rest
// before it came takes it on the spot; a rest that cannot come stops the app
// with the crash screen instead of leaving a tap unanswered.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { el, life, names, openApp, settle, tap, text, useSiteAndBrowser, waitReady } from './harness.mjs';
import { PHONE, SAVED_FIGHT, STARTS, storedBy } from './starts.mjs';

const env = useSiteAndBrowser();

// Holds the first request for kc.rest.wasm until released; later ones (a
// load on the spot) pass. answer replaces every response when given.
function holdRest(answer = null) {
  const held = { requests: 0, release: () => {} };
  const released = new Promise((resolve) => (held.release = resolve));
  held.route = (page) =>
    page.route('**/kc.rest.wasm', async (route) => {
      if (held.requests++ === 0) await released;
      await (answer ? route.fulfill(answer) : route.continue());
    });
  return held;
}

const rest = (page) => page.evaluate(() => globalThis.kcHost.rest);

// Opens the app as start says, with kc.rest.wasm's first request held.
async function openHeld(start, held) {
  const stored = await storedBy(env.browser, env.url, start);
  return openApp(env.browser, env.url, {
    ...start.options,
    viewport: start.options.viewport ?? PHONE,
    wait: false,
    route: async (page) => {
      await page.addInitScript((pairs) => {
        for (const [k, v] of pairs) localStorage.setItem(k, v);
      }, stored);
      await held.route(page);
    },
  });
}

describe('the module in two files', () => {
  for (const start of STARTS) {
    test(`${start.name} runs nothing of the module's second file`, async () => {
      const held = holdRest();
      const app = await openHeld(start, held);
      try {
        await waitReady(app.page);
        await settle(app.page);
        assert.deepEqual(
          await rest(app.page),
          { in: false, onTheSpot: 0, failed: '' },
          'a start reached kc.rest.wasm: run node scripts/start-functions.mjs and build again',
        );
        held.release();
        await app.page.waitForFunction(() => globalThis.kcHost.rest.in);
        assert.deepEqual(app.errors, []);
      } finally {
        held.release();
        await app.close();
      }
    });
  }

  test(`${SAVED_FIGHT.name} waits for both files, and the fight comes back`, async () => {
    const held = holdRest();
    const app = await openHeld(SAVED_FIGHT, held);
    try {
      await app.page.waitForFunction(() => globalThis.kcHost?.rest);
      await app.page.waitForTimeout(300);
      assert.equal(await app.page.evaluate(() => globalThis.kcHost.ready), false, 'no board before the second file');
      held.release();
      await waitReady(app.page);
      assert.deepEqual(await rest(app.page), { in: true, onTheSpot: 0, failed: '' });
      assert.deepEqual(await names(app.page), ['Goblin 1', 'Goblin 2', 'Goblin Archer', 'Goblin Chieftain', 'Bog Hag']);
      assert.ok((await life(app.page, 'cell_2')) < 100, 'the hit is kept');
      assert.deepEqual(app.errors, []);
    } finally {
      held.release();
      await app.close();
    }
  });

  test('a roll before the second file came takes it on the spot, and the roll is shown', async () => {
    const held = holdRest();
    const app = await openApp(env.browser, env.url, { route: held.route });
    try {
      await tap(app.page, 'dicesBt');
      await tap(app.page, 'd20Bt');
      const rolled = Number(await text(app.page, 'resultd20'));
      assert.ok(rolled >= 1 && rolled <= 20, `d20 shows ${rolled}`);
      assert.deepEqual(await rest(app.page), { in: true, onTheSpot: 1, failed: '' });
      assert.equal(held.requests, 2, 'the download in the background and the one on the spot');
      assert.deepEqual(app.errors, []);
    } finally {
      held.release();
      await app.close();
    }
  });

  test('a second file that cannot come stops the app at the first tap that needs it', async () => {
    const held = holdRest({ status: 404, body: 'not found' });
    const app = await openApp(env.browser, env.url, { route: held.route, allow: [/./] });
    try {
      held.release();
      await app.page.waitForFunction(() => globalThis.kcHost.rest.failed !== '');
      // Opening the dice tray already needs it.
      await el(app.page, 'dicesBt').click();
      await app.page.locator('.crash').waitFor({ timeout: 8000 });
      assert.equal(await app.page.evaluate(() => globalThis.kcHost.crashed), true);
      assert.ok(await app.page.getByRole('button', { name: 'Reload' }).isVisible());
      // The reload with the file back starts the app again.
      await app.page.unroute('**/kc.rest.wasm');
      await app.page.getByRole('button', { name: 'Reload' }).click();
      await waitReady(app.page);
    } finally {
      held.release();
      await app.close();
    }
  });
});
