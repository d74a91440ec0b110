// The player view's timings in headless chromium. Prints figures and asserts nothing.
//   player DOM:  a tap on the game master's page to the player page's DOM
//                showing it, on the clock both pages share; a condition turned
//                on and off in the monster panel, N changes in one run:
//                a window of the same device (BroadcastChannel), and a player
//                of another browser context through the relay
//   game master: the game master's own tap to its DOM (kc-tap), without the
//                player view, while sharing through a relay that answers, and
//                while sharing through a relay that never answers
// Usage: node bench/browser/playerview.mjs [--changes N]
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../scripts/chromium.mjs';
import { startServer } from '../../scripts/serve.mjs';
import { median, newPage, opt } from './common.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = join(resolve(repo, process.env.KC_BUILD_DIR || 'build'), 'site');
const CHANGES = opt('--changes', 50);
const TABLET = { width: 1024, height: 768 };

const ms = (x) => `${x.toFixed(2)} ms`;
const line = (label, xs) =>
  console.log(`${label.padEnd(44)} median ${ms(median(xs))} of ${xs.length} (max ${ms(Math.max(...xs))})`);

async function openGm(browser, url) {
  const { context, page } = await newPage(browser, TABLET);
  await page.goto(url);
  await page.waitForFunction(() => globalThis.kcHost && (globalThis.kcHost.ready || globalThis.kcHost.crashed));
  // The moment of each tap, on the clock every page of this machine shares.
  await page.evaluate(() =>
    addEventListener('click', (e) => (globalThis.benchTapAt = performance.timeOrigin + e.timeStamp), { capture: true }),
  );
  const idle = () => page.waitForFunction(() => globalThis.kcHost.idle);
  const tap = async (name) => {
    await page.locator(`[data-el="${name}"]`).first().click();
    await idle();
  };
  return { context, page, idle, tap };
}

async function toConditions(gm) {
  await gm.tap('cell_1');
  await gm.tap('infoPanelBt');
}

async function openShare(gm) {
  await gm.tap('optionsBt');
  await gm.tap('playerViewOptionsBt');
  await gm.tap('sharePlayerViewBt');
}

// N condition taps; the player page's delay after each, and the game master's kc-tap.
async function run(gm, player) {
  const delays = [];
  await gm.page.evaluate(() => performance.clearMeasures());
  for (let i = 0; i < CHANGES; i++) {
    const before = player ? await player.evaluate(() => globalThis.kcPlay.states) : 0;
    await gm.tap('conditionBt_poisoned');
    if (player) {
      await player.waitForFunction((n) => globalThis.kcPlay.states > n, before);
      const drawn = await player.evaluate(() => globalThis.kcPlay.drawnAt);
      delays.push(drawn - (await gm.page.evaluate(() => globalThis.benchTapAt)));
    }
  }
  const own = await gm.page.evaluate(() => performance.getEntriesByName('kc-tap').map((e) => e.duration));
  return { delays, own };
}

const browser = await launchChromium();
try {
  console.log(`site: ${site}, ${CHANGES} changes a run`);
  let server = await startServer({ root: site });

  // Without the player view: the game master's own figure.
  let gm = await openGm(browser, server.url);
  await toConditions(gm);
  line('game master tap to DOM, no player view', (await run(gm, null)).own);
  await gm.context.close();

  // The same device.
  gm = await openGm(browser, server.url);
  await gm.tap('optionsBt');
  await gm.tap('playerViewOptionsBt');
  const [popup] = await Promise.all([gm.context.waitForEvent('page'), gm.tap('openPlayerViewBt')]);
  await popup.waitForFunction(() => globalThis.kcPlay?.states > 0);
  await gm.tap('playerViewPanelCloseBt');
  await gm.tap('optionsPanelCloseBt');
  await toConditions(gm);
  let r = await run(gm, popup);
  line('player DOM, same device (BroadcastChannel)', r.delays);
  line('game master tap to DOM, same device', r.own);
  await gm.context.close();

  // Another device through the relay.
  gm = await openGm(browser, server.url);
  await openShare(gm);
  await gm.page.waitForFunction(() =>
    document.querySelector('[data-el="playerViewLink"]')?.textContent.includes('#room='),
  );
  const link = await gm.page.locator('[data-el="playerViewLink"]').innerText();
  await gm.tap('playerViewPanelCloseBt');
  await gm.tap('optionsPanelCloseBt');
  const { context: pc, page: player } = await newPage(browser, { width: 390, height: 844 });
  await player.goto(link.trim());
  await player.waitForFunction(() => globalThis.kcPlay?.states > 0);
  await toConditions(gm);
  r = await run(gm, player);
  line('player DOM, through the relay', r.delays);
  line('game master tap to DOM, relay reachable', r.own);
  await pc.close();
  await gm.context.close();
  await server.close();

  // A relay that takes the connection and never answers.
  server = await startServer({ root: site, relay: false });
  const hung = [];
  server.server.on('upgrade', (req, socket) => hung.push(socket));
  gm = await openGm(browser, server.url);
  await openShare(gm);
  await gm.tap('playerViewPanelCloseBt');
  await gm.tap('optionsPanelCloseBt');
  await toConditions(gm);
  line('game master tap to DOM, relay never answers', (await run(gm, null)).own);
  await gm.context.close();
  // A taken-over socket is the server's no longer: it is let go here.
  for (const socket of hung) socket.destroy();
  await server.close();
} finally {
  await browser.close();
}
