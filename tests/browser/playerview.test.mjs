// The players' view as the table uses it: a window on the same device through
// BroadcastChannel, and players' own devices joining through the real relay of
// the project's server by the link of the game master's panel. The view
// follows hits, a death, a condition and an undo; a hidden monster never
// reaches the relay; a late player, a relay restart, a forged publish and an
// oversized message are all met.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startServer } from '../../scripts/serve.mjs';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import {
  addHeroes,
  dismissNotice,
  el,
  inMonsterPanel,
  kill,
  launchBrowser,
  openApp,
  pick,
  screenshot,
  SCREENSHOTS,
  settle,
  SITE,
  TABLET,
  tap,
  text,
} from './harness.mjs';

const PHONE_TALL = { width: 390, height: 844 };
const TV = { width: 1920, height: 1080 };

let server;
let browser;
const relayOptions = { keepForwarded: true };
before(async () => {
  server = await startServer({ root: SITE, relay: relayOptions });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The player page as the players read it.
async function shown(page) {
  return page.evaluate(() => ({
    round: document.getElementById('round').textContent,
    status: document.getElementById('status').hidden ? '' : document.getElementById('status').textContent,
    fallen: document.getElementById('fallen').hidden ? '' : document.getElementById('fallen').textContent,
    order: [...document.querySelectorAll('.play-creature')].map((li) =>
      [
        li.querySelector('.play-name').textContent,
        li.querySelector('.play-life')?.textContent ?? '',
        ...[...li.querySelectorAll('.play-condition')].map((c) => c.textContent),
        li.classList.contains('current') ? 'current' : '',
      ]
        .filter(Boolean)
        .join(' '),
    ),
    states: globalThis.kcPlay?.states ?? 0,
  }));
}

// Waits until the player page shows what check accepts; returns what it shows.
async function until(page, check, what) {
  const deadline = Date.now() + 8000;
  let last;
  while (Date.now() < deadline) {
    last = await shown(page);
    if (check(last)) return last;
    await page.waitForTimeout(25);
  }
  assert.fail(`${what}: the player page shows ${JSON.stringify(last)}`);
}

async function openPanel(page) {
  await tap(page, 'optionsBt');
  await tap(page, 'playerViewOptionsBt');
}

async function closePanel(page) {
  await tap(page, 'playerViewPanelCloseBt');
  await tap(page, 'optionsPanelCloseBt');
}

// Lets the selection go, when there is one: the dice bar with Next turn comes back.
async function letGo(page) {
  if (await el(page, 'clearSelectionBt').isVisible()) await tap(page, 'clearSelectionBt');
}

// A condition on or off the monster of a cell, from its information panel.
async function condition(page, cell, name) {
  await tap(page, cell);
  await inMonsterPanel(page, `conditionBt_${name}`);
}

async function openPlayer(url, viewport = PHONE_TALL) {
  const context = await browser.newContext({ viewport, serviceWorkers: 'block' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  await page.goto(url);
  return { page, context, errors };
}

describe('player view', () => {
  test('unused, the view opens no connection and stores nothing; the player page connects to its own origin only', async () => {
    const gm = await openApp(browser, server.url, { viewport: PHONE_TALL });
    try {
      const page = gm.page;
      const sockets = [];
      page.on('websocket', (ws) => sockets.push(ws.url()));
      await tap(page, 'cell_1');
      await tap(page, 'weakHitBt');
      await letGo(page);
      await tap(page, 'nextRoundBt');
      await tap(page, 'undoBt');
      await dismissNotice(page);
      await tap(page, 'cell_1');
      await tap(page, 'infoPanelBt');
      assert.ok(await el(page, 'hiddenFromPlayersBt').isVisible());
      assert.deepEqual(sockets, []);
      const keys = await page.evaluate(() => Object.keys(localStorage));
      assert.deepEqual(
        keys.filter((k) => /PlayerView/.test(k)),
        [],
      );
      await el(page, 'hiddenFromPlayersBt').scrollIntoViewIfNeeded();
      await tap(page, 'hiddenFromPlayersBt');
      assert.equal(await el(page, 'hiddenFromPlayersBt').getAttribute('title'), 'Hidden from players: on');
      await screenshot(page, 'player-view-monster-panel-390x844.png');
      assert.deepEqual(gm.errors, []);
    } finally {
      await gm.close();
    }
    const html = await (await fetch(new URL('play.html', server.url))).text();
    assert.match(html, /connect-src 'self';/);
  });

  test('the same device: the window the game master opens follows through BroadcastChannel', async () => {
    const gm = await openApp(browser, server.url, { viewport: TABLET });
    try {
      await openPanel(gm.page);
      const [popup] = await Promise.all([gm.context.waitForEvent('page'), tap(gm.page, 'openPlayerViewBt')]);
      await closePanel(gm.page);
      let view = await until(popup, (v) => v.order.length === 1, 'the board at once');
      assert.deepEqual(view.order, ['Goblin Unhurt']);
      assert.equal(view.round, 'Before the fight');
      await tap(gm.page, 'cell_1');
      await tap(gm.page, 'weakHitBt');
      view = await until(popup, (v) => v.order[0] === 'Goblin Hurt', 'a weak hit');
      assert.equal(view.status, '');
      // No number reaches the players without the life bars.
      assert.doesNotMatch(await popup.locator('main').innerText(), /\d+ ?%/);
      await gm.page.close();
      await until(popup, (v) => v.status === 'Waiting for the game master', 'the game master gone');
      assert.deepEqual(gm.errors, []);
    } finally {
      await gm.close();
    }
  });

  test('a fight in full on a TV and a phone, and the life bars when the game master shows them', async () => {
    const gm = await openApp(browser, server.url, { viewport: TABLET });
    try {
      const page = gm.page;
      await tap(page, 'optionsBt');
      await tap(page, 'heroesOptionsBt');
      await addHeroes(page, [
        ['Aria', '14'],
        ['Borin', '9'],
        ['Cassia', '17'],
      ]);
      await tap(page, 'heroesPanelCloseBt');
      await tap(page, 'playerViewOptionsBt');
      const [popup] = await Promise.all([gm.context.waitForEvent('page'), tap(page, 'openPlayerViewBt')]);
      await closePanel(page);
      await pick(page, 0, 0, 3, 5);
      await tap(page, 'nextRoundBt');
      await tap(page, 'cell_1');
      await tap(page, 'weakHitBt');
      await tap(page, 'cell_4');
      await tap(page, 'weakHitBt');
      await inMonsterPanel(page, 'conditionBt_frightened', 'conditionBt_prone');
      await kill(page, 'cell_2');
      await letGo(page);
      await tap(page, 'nextTurnBt');
      const view = await until(popup, (v) => v.fallen === 'Goblin 2 falls' && v.order.length === 7, 'the fight');
      assert.ok(
        view.order.some((o) => / Frightened Prone/.test(o)),
        view.order.join('; '),
      );
      await mkdir(SCREENSHOTS, { recursive: true });
      for (const [size, name] of [
        [TV, 'player-view-fight-1920x1080.png'],
        [PHONE_TALL, 'player-view-fight-390x844.png'],
      ]) {
        await popup.setViewportSize(size);
        await popup.screenshot({ path: join(SCREENSHOTS, name) });
      }
      await openPanel(page);
      await tap(page, 'showLifeBarsBt');
      await closePanel(page);
      await popup.waitForSelector('.play-bar');
      assert.match(await popup.locator('.play-creature:not(.hero)').first().innerText(), /\d+%/);
      await popup.setViewportSize(TV);
      await popup.screenshot({ path: join(SCREENSHOTS, 'player-view-bars-1920x1080.png') });
      assert.deepEqual(gm.errors, []);
    } finally {
      await gm.close();
    }
  });

  test('other devices: join by the panel link and follow the fight through the relay, whatever befalls it', async () => {
    const gm = await openApp(browser, server.url, { viewport: TABLET });
    const players = [];
    try {
      const page = gm.page;
      await pick(page, 0, 0);
      // The ambusher: Goblin 3 stays off the players' view.
      await tap(page, 'cell_3');
      await inMonsterPanel(page, 'hiddenFromPlayersBt');
      await tap(page, 'clearSelectionBt');

      await openPanel(page);
      await tap(page, 'sharePlayerViewBt');
      await page.waitForFunction(() =>
        document.querySelector('[data-el="playerViewLink"]')?.textContent.includes('#room='),
      );
      await settle(page);
      const link = await text(page, 'playerViewLink');
      assert.match(link, /play\.html#room=[A-Za-z0-9_-]{22}$/);
      assert.match(await text(page, 'playerViewCode'), /^Code [A-Z2-9]{6}$/);
      await page.waitForFunction(() => {
        const sprite = document.querySelector('[data-el="playerViewQr"] .kc-sprite');
        return sprite && getComputedStyle(sprite).maskImage.startsWith('url("data:image/svg');
      });
      await screenshot(page, 'player-view-gm-panel-1024x768.png');
      await closePanel(page);

      const one = await openPlayer(link);
      players.push(one);
      let view = await until(one.page, (v) => v.order.length === 2, 'the board on joining');
      assert.deepEqual(view.order, ['Goblin 1 Unhurt', 'Goblin 2 Unhurt']);

      // A round of hits.
      await tap(page, 'nextRoundBt');
      // The first to act may be the hidden goblin, whose turn marks nobody.
      view = await until(one.page, (v) => v.round === 'Round 1', 'round 1');
      await tap(page, 'cell_1');
      await tap(page, 'weakHitBt');
      await until(one.page, (v) => v.order.some((o) => o.startsWith('Goblin 1 Hurt')), 'a hit');
      await tap(page, 'weakHitBt');
      await until(one.page, (v) => v.order.some((o) => o.startsWith('Goblin 1 Bloodied')), 'a second hit');
      // A death, a condition, and an undo of the condition.
      await kill(page, 'cell_2');
      view = await until(one.page, (v) => v.fallen === 'Goblin 2 falls', 'a death');
      assert.equal(view.order.filter((o) => o.startsWith('Goblin 2')).length, 0);
      await tap(page, 'cell_1');
      await tap(page, 'infoPanelBt');
      await tap(page, 'conditionBt_poisoned');
      await until(one.page, (v) => v.order.some((o) => o.startsWith('Goblin 1 Bloodied Poisoned')), 'a condition');
      await tap(page, 'charInfoPanelCloseBt');
      await tap(page, 'undoBt');
      view = await until(
        one.page,
        (v) => v.order.some((o) => o.startsWith('Goblin 1 Bloodied')) && !v.order.some((o) => o.includes('Poisoned')),
        'an undo',
      );

      await mkdir(SCREENSHOTS, { recursive: true });
      await one.page.screenshot({ path: join(SCREENSHOTS, 'player-view-390x844.png') });
      await one.page.setViewportSize(TV);
      await one.page.screenshot({ path: join(SCREENSHOTS, 'player-view-1920x1080.png') });

      // A player who joins late sees the fight as it stands.
      const late = await openPlayer(link, TV);
      players.push(late);
      const lateView = await until(late.page, (v) => v.states > 0, 'the late player');
      assert.deepEqual(lateView.order, view.order);
      assert.equal(lateView.fallen, 'Goblin 2 falls');

      // The hidden monster was in no message the relay forwarded.
      assert.ok(server.relay.stats.forwarded.length > 5);
      for (const message of server.relay.stats.forwarded) assert.doesNotMatch(message, /Goblin 3/);

      // A player page without the secret cannot change the fight, and a 1 MiB
      // message is refused; the relay goes on serving.
      const room = new URL(link).hash.slice('#room='.length);
      const forged = await one.page.evaluate(
        (room) =>
          new Promise((done) => {
            const ws = new WebSocket(new URL('/relay', location.href).href.replace(/^http/, 'ws'));
            const said = [];
            ws.onopen = () => ws.send(JSON.stringify({ v: 1, type: 'join', room }));
            ws.onmessage = (e) => {
              const msg = JSON.parse(e.data);
              said.push(msg.type === 'error' ? msg.reason : msg.type);
              if (msg.type === 'joined')
                ws.send(JSON.stringify({ v: 1, type: 'state', state: { round: 99, order: [] } }));
              if (msg.type === 'error') ws.send('x'.repeat(1 << 20));
            };
            ws.onclose = (e) => done({ said, code: e.code });
          }),
        room,
      );
      assert.deepEqual(
        forged.said.filter((s) => s !== 'state'),
        ['joined', 'not-allowed'],
      );
      // Closed for its size (1009); the browser may see the close before the frame (1006).
      assert.ok([1006, 1009].includes(forged.code), String(forged.code));
      const after = await shown(late.page);
      assert.equal(after.round, 'Round 1', 'the forged state reached nobody');
      await condition(page, 'cell_1', 'blinded');
      await until(
        late.page,
        (v) => v.order.some((o) => o.startsWith('Goblin 1 Bloodied Blinded')),
        'the relay still serves',
      );

      // The relay restarts mid-fight: the players say so, and come back to the fight.
      const port = server.port;
      await server.close();
      await until(one.page, (v) => v.status === 'Connection lost, reconnecting', 'the relay gone');
      // The fight goes on meanwhile.
      await condition(page, 'cell_1', 'prone');
      const before = (await shown(one.page)).states;
      server = await startServer({ root: SITE, port, relay: relayOptions });
      await until(
        one.page,
        (v) =>
          v.status === '' && v.states > before && v.order.some((o) => o.startsWith('Goblin 1 Bloodied Blinded Prone')),
        'after the restart',
      );
      await condition(page, 'cell_1', 'blinded');
      await until(
        one.page,
        (v) => v.order.some((o) => o.startsWith('Goblin 1 Bloodied Prone')),
        'a change after the restart',
      );
      for (const p of players) assert.deepEqual(p.errors, []);
      assert.deepEqual(
        gm.errors.filter((e) => !/relay|WebSocket/.test(e)),
        [],
      );
    } finally {
      for (const p of players) await p.context.close();
      await gm.close();
    }
  });
});
