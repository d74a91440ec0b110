// The player view's relay: the game master's page publishes the fight to a
// room, the players' pages in that room receive it. It keeps the last state of
// each room in memory, and nothing on disk. docs/player-view.md describes the
// messages and the limits; this file is their one implementation.
//
// A room's id is derived from its secret (the first 128 bits of its SHA-256),
// so only the page that holds the secret can publish in it, also after the
// relay restarted and forgot every room.
import { createHash, randomInt } from 'node:crypto';
import { WebSocketServer } from 'ws';

export const PROTOCOL = 1;
export const RELAY_PATH = '/relay';

export const DEFAULT_LIMITS = {
  messageBytes: 64 * 1024,
  // Rooms that one address may hold open as game master, and connections of any kind.
  roomsPerAddress: 4,
  connectionsPerAddress: 32,
  rooms: 2000,
  // A room where nothing was published for this long is closed.
  idleRoomMs: 2 * 60 * 60 * 1000,
  // Wrong short codes an address may try per minute.
  codeTriesPerMinute: 20,
};

const ID = /^[A-Za-z0-9_-]{22}$/;
const SECRET = /^[A-Za-z0-9_-]{43}$/;
// No 0/O, 1/I/L: the code is read aloud and typed.
const CODE_LETTERS = 'ABCDEFGHJKMNPQRSTUVWXYZ23456789';
const CODE = new RegExp(`^[${CODE_LETTERS}]{6}$`);

export function roomIdOf(secret) {
  return createHash('sha256').update(secret).digest().subarray(0, 16).toString('base64url');
}

// The address a connection comes from; behind a proxy, the first one it names
// when the deployment says it trusts it (RELAY_TRUST_PROXY=1).
function addressOf(req, trustProxy) {
  const forwarded = trustProxy
    ? String(req.headers['x-forwarded-for'] || '')
        .split(',')[0]
        .trim()
    : '';
  return forwarded || req.socket.remoteAddress || '?';
}

// Origins whose pages may connect: those given (RELAY_ORIGINS, comma separated),
// or else the page's own host, as the relay serves it.
function originAllowed(req, allowed) {
  const origin = req.headers.origin;
  if (!origin) return false;
  if (allowed && allowed.length) return allowed.includes(origin);
  try {
    return new URL(origin).host === req.headers.host;
  } catch {
    return false;
  }
}

function refuse(socket, status, text) {
  try {
    socket.write(`HTTP/1.1 ${status} ${text}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
  } finally {
    socket.destroy();
  }
}

export function attachRelay(server, options = {}) {
  const limits = { ...DEFAULT_LIMITS, ...(options.limits || {}) };
  const allowedOrigins =
    options.origins ??
    (process.env.RELAY_ORIGINS || '')
      .split(',')
      .map((s) => s.trim())
      .filter(Boolean);
  const trustProxy = options.trustProxy ?? process.env.RELAY_TRUST_PROXY === '1';
  const log = options.log || (() => {});
  const wss = new WebSocketServer({ noServer: true, maxPayload: limits.messageBytes, clientTracking: true });
  const rooms = new Map(); // id -> room
  const codes = new Map(); // short code -> id
  const connections = new Map(); // address -> count
  const codeTries = new Map(); // address -> { count, since }
  const stats = { forwarded: [], refused: 0 };

  const send = (ws, message) => {
    if (ws.readyState === ws.OPEN)
      ws.send(typeof message === 'string' ? message : JSON.stringify({ v: PROTOCOL, ...message }));
  };

  function newCode() {
    for (;;) {
      let code = '';
      for (let i = 0; i < 6; i++) code += CODE_LETTERS[randomInt(CODE_LETTERS.length)];
      if (!codes.has(code)) return code;
    }
  }

  function roomFor(id) {
    let room = rooms.get(id);
    if (room) return room;
    if (rooms.size >= limits.rooms) return null;
    room = { id, code: null, host: null, hostAddress: null, players: new Set(), last: null, active: Date.now() };
    rooms.set(id, room);
    return room;
  }

  function closeRoom(room, why) {
    rooms.delete(room.id);
    if (room.code) codes.delete(room.code);
    for (const ws of [room.host, ...room.players]) if (ws) ws.close(4000, why);
    log(`room closed: ${why}`);
  }

  // A room without anyone in it, and without a game master, is forgotten.
  function forgetIfEmpty(room) {
    if (!room.host && room.players.size === 0 && rooms.get(room.id) === room) {
      rooms.delete(room.id);
      if (room.code) codes.delete(room.code);
    }
  }

  const idleTimer = setInterval(
    () => {
      const now = Date.now();
      for (const room of [...rooms.values()]) if (now - room.active > limits.idleRoomMs) closeRoom(room, 'idle');
    },
    Math.max(50, Math.min(60000, limits.idleRoomMs / 4)),
  );
  idleTimer.unref?.();

  function hostsOf(address) {
    let n = 0;
    for (const room of rooms.values()) if (room.host && room.hostAddress === address) n++;
    return n;
  }

  // Wrong short codes per address and minute: a code is short, so guessing is slowed.
  function wrongCodes(address) {
    const now = Date.now();
    let t = codeTries.get(address);
    if (!t || now - t.since > 60000) {
      t = { count: 0, since: now };
      codeTries.set(address, t);
    }
    return t;
  }

  function onMessage(ws, data, isBinary) {
    const me = ws.kc;
    let msg;
    try {
      msg = isBinary ? null : JSON.parse(data.toString('utf8'));
    } catch {
      msg = null;
    }
    if (!msg || typeof msg !== 'object' || msg.v !== PROTOCOL) return send(ws, { type: 'error', reason: 'unreadable' });

    if (msg.type === 'host' && !me.room) {
      if (typeof msg.secret !== 'string' || !SECRET.test(msg.secret))
        return send(ws, { type: 'error', reason: 'unreadable' });
      if (hostsOf(me.address) >= limits.roomsPerAddress) {
        stats.refused += 1;
        send(ws, { type: 'error', reason: 'too-many-rooms' });
        return ws.close(4029, 'too many rooms');
      }
      const room = roomFor(roomIdOf(msg.secret));
      if (!room) {
        send(ws, { type: 'error', reason: 'full' });
        return ws.close(4029, 'full');
      }
      // The same game master on a new connection (a reload, another tab) takes over.
      if (room.host && room.host !== ws) room.host.close(4001, 'replaced');
      room.host = ws;
      room.hostAddress = me.address;
      room.active = Date.now();
      if (!room.code) {
        room.code = newCode();
        codes.set(room.code, room.id);
      }
      me.room = room;
      me.role = 'host';
      send(ws, { type: 'room', room: room.id, code: room.code });
      for (const p of room.players) send(p, { type: 'host', present: true });
      return;
    }

    if (msg.type === 'state') {
      // Only the game master's connection publishes; anything else is dropped.
      if (me.role !== 'host' || !me.room || !msg.state || typeof msg.state !== 'object') {
        stats.refused += 1;
        return send(ws, { type: 'error', reason: 'not-allowed' });
      }
      const room = me.room;
      room.active = Date.now();
      room.last = JSON.stringify({ v: PROTOCOL, type: 'state', state: msg.state });
      if (options.keepForwarded) stats.forwarded.push(room.last);
      for (const p of room.players) send(p, room.last);
      return;
    }

    if (msg.type === 'join' && !me.room) {
      let id = typeof msg.room === 'string' && ID.test(msg.room) ? msg.room : null;
      if (!id && typeof msg.code === 'string') {
        const code = msg.code.trim().toUpperCase();
        const wrong = wrongCodes(me.address);
        if (wrong.count >= limits.codeTriesPerMinute) return send(ws, { type: 'error', reason: 'too-many-tries' });
        id = CODE.test(code) ? codes.get(code) || null : null;
        if (!id) {
          wrong.count += 1;
          return send(ws, { type: 'error', reason: 'no-such-code' });
        }
      }
      if (!id) return send(ws, { type: 'error', reason: 'unreadable' });
      const room = roomFor(id);
      if (!room) {
        send(ws, { type: 'error', reason: 'full' });
        return ws.close(4029, 'full');
      }
      room.players.add(ws);
      me.room = room;
      me.role = 'player';
      send(ws, { type: 'joined', room: room.id, host: Boolean(room.host) });
      if (room.last) send(ws, room.last);
      return;
    }

    if (msg.type === 'ping') return send(ws, { type: 'pong' });
    stats.refused += 1;
    send(ws, { type: 'error', reason: 'not-allowed' });
  }

  function onClose(ws) {
    const me = ws.kc;
    const room = me.room;
    if (!room) return;
    if (me.role === 'host' && room.host === ws) {
      room.host = null;
      for (const p of room.players) send(p, { type: 'host', present: false });
    }
    room.players.delete(ws);
    forgetIfEmpty(room);
  }

  function onUpgrade(req, socket, head) {
    let pathname;
    try {
      pathname = new URL(req.url, 'http://x').pathname;
    } catch {
      return refuse(socket, 400, 'Bad Request');
    }
    if (pathname !== (options.path || RELAY_PATH)) return refuse(socket, 404, 'Not Found');
    if (!originAllowed(req, allowedOrigins)) return refuse(socket, 403, 'Forbidden');
    const address = addressOf(req, trustProxy);
    const count = connections.get(address) || 0;
    if (count >= limits.connectionsPerAddress) {
      stats.refused += 1;
      return refuse(socket, 429, 'Too Many Requests');
    }
    connections.set(address, count + 1);
    // Counted down when the socket goes, whether the handshake worked or not.
    socket.once('close', () => {
      const left = (connections.get(address) || 1) - 1;
      if (left > 0) connections.set(address, left);
      else connections.delete(address);
    });
    wss.handleUpgrade(req, socket, head, (ws) => {
      ws.kc = { address, room: null, role: null };
      ws.on('message', (data, isBinary) => onMessage(ws, data, isBinary));
      ws.on('close', () => onClose(ws));
      // A message above the limit closes the connection (1009); nothing else is touched.
      ws.on('error', () => ws.terminate());
    });
  }

  server.on('upgrade', onUpgrade);
  return {
    rooms,
    stats,
    limits,
    close() {
      clearInterval(idleTimer);
      server.off('upgrade', onUpgrade);
      for (const ws of wss.clients) ws.terminate();
      wss.close();
    },
  };
}

// On its own, beside a static host: node scripts/relay.mjs, with PORT (8081),
// HOST (0.0.0.0), RELAY_ORIGINS (the site's origins) and RELAY_TRUST_PROXY.
if (
  process.argv[1] &&
  (await import('node:url')).fileURLToPath(import.meta.url) === (await import('node:path')).resolve(process.argv[1])
) {
  const { createServer } = await import('node:http');
  const server = createServer((req, res) => {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    res.end('the player view relay answers WebSocket connections on ' + RELAY_PATH);
  });
  const relay = attachRelay(server, { log: (line) => console.log(line) });
  const port = Number(process.env.PORT || 8081);
  server.listen(port, process.env.HOST || '0.0.0.0', () =>
    console.log(`Player view relay on port ${port}, path ${RELAY_PATH}`),
  );
  for (const sig of ['SIGINT', 'SIGTERM'])
    process.on(sig, () => {
      relay.close();
      server.close(() => process.exit(0));
    });
}
