// The player view's relay on its own, through real WebSockets: only the
// holder of a room's secret publishes in it, players get the last state at
// once, and the limits (message size, rooms and connections per address, idle
// rooms, code guesses) hold while the relay keeps serving everyone else.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import { WebSocket } from 'ws';
import { attachRelay, roomIdOf } from '../../scripts/relay.mjs';

let server;
let relay;
let url;
let origin;
before(async () => {
  server = createServer((req, res) => res.end());
  relay = attachRelay(server, {
    limits: { connectionsPerAddress: 12, roomsPerAddress: 2, idleRoomMs: 400, codeTriesPerMinute: 3 },
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  origin = `http://127.0.0.1:${server.address().port}`;
  url = `ws://127.0.0.1:${server.address().port}/relay`;
});
after(async () => {
  relay.close();
  await new Promise((ok) => server.close(ok));
});

const secretOf = (n) => String(n).padStart(43, 'x');

// A connection with its messages kept in order; next() waits for the next one.
function connect(headers = { origin }) {
  return new Promise((ok, fail) => {
    const ws = new WebSocket(url, { headers });
    const inbox = [];
    const waiters = [];
    ws.on('message', (data) => {
      const msg = JSON.parse(data.toString());
      const w = waiters.shift();
      if (w) w(msg);
      else inbox.push(msg);
    });
    ws.closed = new Promise((r) => ws.on('close', (code) => r(code)));
    ws.next = (ms = 1000) =>
      inbox.length
        ? Promise.resolve(inbox.shift())
        : new Promise((r, j) => {
            const t = setTimeout(() => j(new Error('no message')), ms);
            waiters.push((m) => {
              clearTimeout(t);
              r(m);
            });
          });
    ws.say = (msg) => ws.send(JSON.stringify({ v: 1, ...msg }));
    ws.on('open', () => ok(ws));
    ws.on('error', fail);
  });
}

// Closes the connections and waits until the relay has seen them go.
async function closeAll(...list) {
  await Promise.all(list.filter((ws) => ws?.close).map((ws) => (ws.close(), ws.closed)));
  await new Promise((r) => setTimeout(r, 20));
}

async function host(n) {
  const ws = await connect();
  ws.say({ type: 'host', secret: secretOf(n) });
  const room = await ws.next();
  assert.equal(room.type, 'room');
  return { ws, room };
}

async function join(target) {
  const ws = await connect();
  ws.say({ type: 'join', ...target });
  return { ws, joined: await ws.next() };
}

describe('relay', () => {
  test('the room id is the hash of the secret, and a late player gets the last state at once', async () => {
    const gm = await host(1);
    assert.equal(gm.room.room, roomIdOf(secretOf(1)));
    assert.match(gm.room.room, /^[A-Za-z0-9_-]{22}$/);
    gm.ws.say({ type: 'state', state: { round: 2 } });
    const late = await join({ room: gm.room.room });
    assert.deepEqual(late.joined, { v: 1, type: 'joined', room: gm.room.room, host: true });
    assert.deepEqual((await late.ws.next()).state, { round: 2 });
    const byCode = await join({ code: gm.room.code.toLowerCase() });
    assert.equal(byCode.joined.room, gm.room.room, 'a short code leads to its room, in any case');
    await closeAll(gm.ws, late.ws, byCode.ws);
  });

  test('a player cannot publish, and a wrong secret opens another room', async () => {
    const gm = await host(2);
    gm.ws.say({ type: 'state', state: { round: 1 } });
    const player = await join({ room: gm.room.room });
    await player.ws.next();
    player.ws.say({ type: 'state', state: { round: 99 } });
    assert.equal((await player.ws.next()).reason, 'not-allowed');
    player.ws.say({ type: 'host', secret: secretOf(3) });
    assert.equal((await player.ws.next()).reason, 'not-allowed', 'a joined player stays a player');
    const intruder = await host(3);
    assert.notEqual(intruder.room.room, gm.room.room);
    intruder.ws.say({ type: 'state', state: { round: 99 } });
    const other = await join({ room: gm.room.room });
    assert.deepEqual((await other.ws.next()).state, { round: 1 });
    await closeAll(gm.ws, player.ws, other.ws, intruder.ws);
  });

  test('a 1 MiB message closes only its own connection', async () => {
    const gm = await host(4);
    const big = JSON.stringify({ v: 1, type: 'state', state: { pad: 'x'.repeat(1 << 20) } });
    gm.ws.send(big);
    assert.equal(await gm.ws.closed, 1009);
    const again = await host(4);
    again.ws.say({ type: 'state', state: { round: 3 } });
    const player = await join({ room: again.room.room });
    assert.deepEqual((await player.ws.next()).state, { round: 3 });
    await closeAll(again.ws, player.ws);
  });

  test('rooms and connections per address, and wrong codes, are limited', async () => {
    const a = await host(10);
    const b = await host(11);
    const c = await connect();
    c.say({ type: 'host', secret: secretOf(12) });
    assert.equal((await c.next()).reason, 'too-many-rooms');
    const guesses = [];
    for (let i = 0; i < 4; i++) {
      const guess = await join({ code: 'ZZZZZZ' });
      guesses.push(guess.joined.reason);
      await closeAll(guess.ws);
    }
    assert.deepEqual(guesses, ['no-such-code', 'no-such-code', 'no-such-code', 'too-many-tries']);
    const open = [];
    let refused = null;
    for (let i = 0; i < 12 && !refused; i++) open.push(await connect().catch((err) => (refused = err)));
    assert.match(String(refused?.message), /429/);
    await closeAll(a.ws, b.ws, c, ...open);
  });

  test('a page of another site is refused, and an idle room is closed', async () => {
    await assert.rejects(connect({ origin: 'https://elsewhere.example' }), /403/);
    const gm = await host(20);
    gm.ws.say({ type: 'state', state: { round: 1 } });
    assert.equal(await gm.ws.closed, 4000);
    assert.equal(relay.rooms.has(gm.room.room), false);
  });
});
