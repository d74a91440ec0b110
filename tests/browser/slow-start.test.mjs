// A first visit over a slow link (mobile data after its cap): the start waits
// while the files keep coming, the loading bar showing the download, and gives
// up only once nothing comes (host.test.mjs has the download that never ends).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openApp, useSiteAndBrowser } from './harness.mjs';

const env = useSiteAndBrowser();

// The browser's own throttling, for every request of the page.
async function throttle(page, kbitPerSecond) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  const bytes = (kbitPerSecond * 1000) / 8;
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 150,
    downloadThroughput: bytes,
    uploadThroughput: bytes,
  });
}

describe('a first visit on a slow link', () => {
  test('at 120 kbit/s the app starts, and the loading bar shows the download', { timeout: 120000 }, async () => {
    let started = 0;
    const app = await openApp(env.browser, env.url, {
      wait: false,
      route: async (page) => {
        page.setDefaultNavigationTimeout(100000);
        await throttle(page, 120);
        // The bar as the page shows it, from the first moment it does.
        await page.addInitScript(() => {
          globalThis.kcBarSeen = [];
          const timer = setInterval(() => {
            const bar = document.querySelector('progress.loading-progress');
            if (bar && !bar.hidden) globalThis.kcBarSeen.push(bar.value);
            else if (!bar && document.readyState !== 'loading') clearInterval(timer);
          }, 200);
        });
        started = Date.now();
      },
    });
    const { page } = app;
    try {
      let state;
      for (;;) {
        state = await page.evaluate(() => ({
          ready: Boolean(globalThis.kcHost?.ready),
          crashed: Boolean(globalThis.kcHost?.crashed) || Boolean(document.querySelector('.crash')),
        }));
        if (state.ready || state.crashed || Date.now() - started > 100000) break;
        await page.waitForTimeout(250);
      }
      const bars = await page.evaluate(() => globalThis.kcBarSeen);
      const took = (Date.now() - started) / 1000;
      const crash = state.crashed ? await page.locator('.crash').innerText() : '';
      console.log(
        `${state.ready ? 'started' : 'gave up'} after ${took.toFixed(1)} s; the bar read ${bars
          .filter((_, i) => i % 5 === 0)
          .map((v) => v.toFixed(2))
          .join(' ')}`,
      );
      assert.equal(state.crashed, false, `the start gave up after ${took.toFixed(1)} s: ${crash}`);
      assert.equal(state.ready, true);
      assert.ok(took > 10, `the throttle held (${took.toFixed(1)} s): the start outlived the ten seconds`);
      // The bar moved through the download, never back.
      assert.ok(
        bars.some((v) => v > 0.2 && v < 0.9),
        'the bar showed the download under way',
      );
      for (let i = 1; i < bars.length; i++) assert.ok(bars[i] >= bars[i - 1], 'the bar went back');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});
