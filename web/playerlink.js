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

// hooks: asked() when a player window asks for the fight; link(state, room,
// code) when the relay's link changes; definePicture(id, svg) to show a drawn
// QR code as a picture of the scene, announced by expectPicture(id).
export function createPlayerLink(hooks = {}) {
  let channel = null;
  try {
    channel = new BroadcastChannel(CHANNEL_NAME);
    channel.onmessage = (e) => {
      if (e.data && e.data.type === 'hello') hooks.asked?.();
    };
  } catch {
    // No BroadcastChannel: the same-device view cannot be had here; the relay still can.
  }
  let secret = null; // the room's secret while the page shares it
  let socket = null;
  let online = false;
  let attempt = 0;
  let retry = 0;
  const counters = { sent: 0, dropped: 0 };

  const tell = (state, room = '', code = '') => hooks.link?.(state, room, code);
  // Player windows of this device wait again once this page is gone.
  let published = false;
  addEventListener('pagehide', () => {
    if (published) channel?.postMessage({ v: PROTOCOL, type: 'bye' });
  });

  function open() {
    clearTimeout(retry);
    retry = 0;
    if (!secret) return;
    online = false;
    let ws;
    try {
      ws = new WebSocket(relayUrl());
    } catch (err) {
      console.debug(`player view relay: ${err.message || err}`);
      return later();
    }
    socket = ws;
    ws.onopen = () => ws.send(JSON.stringify({ v: PROTOCOL, type: 'host', secret }));
    ws.onmessage = (e) => {
      let msg;
      try {
        msg = JSON.parse(e.data);
      } catch {
        return;
      }
      if (msg?.type === 'room' && typeof msg.room === 'string') {
        online = true;
        attempt = 0;
        tell(LINK.online, msg.room, String(msg.code ?? ''));
      } else if (msg?.type === 'error') {
        console.debug(`player view relay: ${msg.reason}`);
      }
    };
    ws.onclose = (e) => {
      if (socket !== ws) return;
      socket = null;
      online = false;
      // Another page of this game master took the room over (4001): the two
      // must not take it from each other in turn.
      if (e.code === 4001) tell(LINK.lost);
      else if (secret) later();
    };
  }

  // Tries again after a growing pause, with some spread so that many pages do
  // not come back at the same instant.
  function later() {
    tell(LINK.lost);
    const wait = BACKOFF_MS[Math.min(attempt, BACKOFF_MS.length - 1)];
    attempt += 1;
    retry = setTimeout(open, wait * (0.8 + Math.random() * 0.4));
  }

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
      if (socket && online && socket.readyState === WebSocket.OPEN) {
        socket.send(message);
        counters.sent += 1;
      } else if (secret) {
        counters.dropped += 1;
      }
    },
    openWindow() {
      try {
        const w = window.open('play.html#local', 'kc-player-view', 'popup');
        if (!w) return false;
        w.opener = null;
        return true;
      } catch {
        return false;
      }
    },
    newSecret() {
      const bytes = new Uint8Array(32);
      crypto.getRandomValues(bytes);
      return base64url(bytes);
    },
    connect(newSecret) {
      if (secret === newSecret && socket) return;
      secret = newSecret;
      attempt = 0;
      socket?.close();
      socket = null;
      tell(LINK.connecting);
      open();
    },
    disconnect() {
      secret = null;
      clearTimeout(retry);
      const ws = socket;
      socket = null;
      online = false;
      ws?.close();
      tell(LINK.off);
    },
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
