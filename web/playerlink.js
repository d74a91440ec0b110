// The player view's ways out of the game master's page, behind the C++ player
// channel (web/host_lib.js): a BroadcastChannel to player windows of this
// device, and a WebSocket to the relay for players' own devices. The C++ side
// decides what the players see; this only carries its text. Nothing here is
// awaited by the page: a relay that is slow or gone costs a dropped message,
// and the C++ side sends the whole state again once the link is back.
// docs/player-view.md describes the messages.

export const PROTOCOL = 1;
export const CHANNEL_NAME = 'kc-player-view';
const LINK = { off: 0, connecting: 1, online: 2, lost: 3 };
const BACKOFF_MS = [500, 1000, 2000, 4000, 8000, 15000];

// The relay's address: the page's own origin unless the deployment names
// another in <meta name="kc-relay" content="wss://...">.
export function relayUrl() {
  const named = document.querySelector('meta[name="kc-relay"]')?.content?.trim();
  if (named) return named;
  const url = new URL('/relay', location.href);
  url.protocol = location.protocol === 'https:' ? 'wss:' : 'ws:';
  return url.href;
}

function base64url(bytes) {
  let s = '';
  for (const b of bytes) s += String.fromCharCode(b);
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The SVG of a QR code: only the dark modules are drawn, so that it works as a
// mask over the image's backdrop, with the quiet zone of four modules.
export function qrSvg(qrcode, text) {
  const qr = qrcode(0, 'M');
  qr.addData(text);
  qr.make();
  const n = qr.getModuleCount();
  let path = '';
  for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) if (qr.isDark(r, c)) path += `M${c + 4} ${r + 4}h1v1h-1z`;
  const size = n + 8;
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${size} ${size}" shape-rendering="crispEdges"><path d="${path}"/></svg>`;
}

// The same-device channel: a player window says hello and is sent the fight.
function openLocalChannel(asked) {
  try {
    const channel = new BroadcastChannel(CHANNEL_NAME);
    channel.onmessage = (e) => {
      if (e.data && e.data.type === 'hello') asked?.();
    };
    return channel;
  } catch {
    // No BroadcastChannel: the same-device view cannot be had here; the relay still can.
    return null;
  }
}

// The relay's link for players' own devices: one room while a secret is set,
// opened again after a loss. tell(state, room, code) hears each change.
class RelayLink {
  #secret = null; // the room's secret while the page shares it
  #socket = null;
  #online = false;
  #attempt = 0;
  #retry = 0;
  #tell;

  constructor(tell) {
    this.#tell = tell;
  }

  get sharing() {
    return Boolean(this.#secret);
  }

  // Sends to the room while the link is up; false when it is not.
  send(message) {
    const socket = this.#socket;
    if (!socket || !this.#online || socket.readyState !== WebSocket.OPEN) return false;
    socket.send(message);
    return true;
  }

  connect(newSecret) {
    if (this.#secret === newSecret && this.#socket) return;
    this.#secret = newSecret;
    this.#attempt = 0;
    this.#socket?.close();
    this.#socket = null;
    this.#tell(LINK.connecting);
    this.#open();
  }

  disconnect() {
    this.#secret = null;
    clearTimeout(this.#retry);
    const ws = this.#socket;
    this.#socket = null;
    this.#online = false;
    ws?.close();
    this.#tell(LINK.off);
  }

  #open() {
    clearTimeout(this.#retry);
    this.#retry = 0;
    if (!this.#secret) return;
    this.#online = false;
    let ws;
    try {
      ws = new WebSocket(relayUrl());
    } catch (err) {
      console.debug(`player view relay: ${err.message || err}`);
      return this.#later();
    }
    this.#socket = ws;
    ws.onopen = () => ws.send(JSON.stringify({ v: PROTOCOL, type: 'host', secret: this.#secret }));
    ws.onmessage = (e) => this.#heard(e.data);
    ws.onclose = (e) => {
      if (this.#socket !== ws) return;
      this.#socket = null;
      this.#online = false;
      // Another page of this game master took the room over (4001): the two
      // must not take it from each other in turn.
      if (e.code === 4001) this.#tell(LINK.lost);
      else if (this.#secret) this.#later();
    };
  }

  #heard(data) {
    let msg;
    try {
      msg = JSON.parse(data);
    } catch {
      return;
    }
    if (msg?.type === 'room' && typeof msg.room === 'string') {
      this.#online = true;
      this.#attempt = 0;
      this.#tell(LINK.online, msg.room, String(msg.code ?? ''));
    } else if (msg?.type === 'error') {
      console.debug(`player view relay: ${msg.reason}`);
    }
  }

  // Tries again after a growing pause, with some spread so that many pages do
  // not come back at the same instant.
  #later() {
    this.#tell(LINK.lost);
    const wait = BACKOFF_MS[Math.min(this.#attempt, BACKOFF_MS.length - 1)];
    this.#attempt += 1;
    this.#retry = setTimeout(() => this.#open(), wait * (0.8 + Math.random() * 0.4));
  }
}

// hooks: asked() when a player window asks for the fight; link(state, room,
// code) when the relay's link changes; definePicture(id, svg) to show a drawn
// QR code as a picture of the scene, announced by expectPicture(id).
export function createPlayerLink(hooks = {}) {
  const channel = openLocalChannel(hooks.asked);
  const relay = new RelayLink((state, room = '', code = '') => hooks.link?.(state, room, code));
  const counters = { sent: 0, dropped: 0 };
  // Player windows of this device wait again once this page is gone.
  let published = false;
  addEventListener('pagehide', () => {
    if (published) channel?.postMessage({ v: PROTOCOL, type: 'bye' });
  });

  return {
    counters,
    publish(state) {
      const message = `{"v":${PROTOCOL},"type":"state","state":${state}}`;
      published = true;
      try {
        channel?.postMessage(message);
      } catch (err) {
        console.debug(`player view: ${err.message || err}`);
      }
      if (relay.send(message)) counters.sent += 1;
      else if (relay.sharing) counters.dropped += 1;
    },
    openWindow,
    newSecret,
    connect: (newSecret) => relay.connect(newSecret),
    disconnect: () => relay.disconnect(),
    roomLink(room) {
      return new URL(`play.html#room=${encodeURIComponent(room)}`, location.href).href;
    },
    drawQr(link, pictureId) {
      hooks.expectPicture?.(pictureId);
      import('./qrcode.js')
        .then(({ default: qrcode }) => hooks.definePicture?.(pictureId, qrSvg(qrcode, link)))
        .catch((err) => console.warn(`QR code: ${err.message || err}`));
    },
  };
}

function openWindow() {
  try {
    const w = window.open('play.html#local', 'kc-player-view', 'popup');
    if (!w) return false;
    w.opener = null;
    return true;
  } catch {
    return false;
  }
}

function newSecret() {
  const bytes = new Uint8Array(32);
  crypto.getRandomValues(bytes);
  return base64url(bytes);
}
