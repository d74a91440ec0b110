// The player page: shows the fight as the game master's page publishes it,
// from a window of the same device (BroadcastChannel, play.html#local or no
// address) or from the relay (play.html#room=<id>, or a short code typed in).
// It only listens: nothing it could send changes the fight.
import {
  chooseLanguage,
  fetchTexts,
  LANGUAGES,
  PSEUDO,
  textLanguage,
  translatePage,
  useTexts,
  webText,
} from './i18n.js';
import { CHANNEL_NAME, PROTOCOL, relayUrl } from './playerlink.js';

// The statuses, by their text ids: drawn in the language of the moment.
const WAITING = 'play_waiting';
const LOST = 'play_lost';
const BACKOFF_MS = [500, 1000, 2000, 4000, 8000, 15000];

const $ = (id) => document.getElementById(id);
const roundEl = $('round');
const statusEl = $('status');
const fallenEl = $('fallen');
const orderEl = $('order');
const joinForm = $('join');

// For the tests and the benchmark: how many states were drawn, and the last.
const seen = { states: 0, last: null, status: '', mode: '' };
globalThis.kcPlay = seen;

let statusId = WAITING;
function setStatus(id) {
  statusId = id;
  const shown = id ? webText(id) : '';
  seen.status = shown;
  statusEl.textContent = shown;
  statusEl.hidden = !shown;
}

// --- The language: the browser's until the game master's page names its own ---
let languageAsked = null;
function useLanguage(tag) {
  if (tag === languageAsked) return;
  languageAsked = tag;
  fetchTexts(tag).then((texts) => {
    if (languageAsked !== tag) return;
    useTexts(texts ? tag : 'en', texts ?? {});
    translatePage(document);
    document.documentElement.lang = textLanguage();
    setStatus(statusId);
    draw(seen.last, false);
  });
}

// --- Pictures: the app's own pack, as masks tinted by the style sheet ---
let pictures = null;
const pictureUrls = new Map();
const picturesLoaded = fetch('res/pics.json')
  .then((r) => (r.ok ? r.json() : {}))
  .then((pack) => {
    pictures = pack && typeof pack === 'object' ? pack : {};
  })
  .catch(() => {
    pictures = {};
  });

function pictureUrl(id) {
  if (!id || !/^[A-Za-z0-9_.-]{1,100}$/.test(id)) return '';
  if (pictureUrls.has(id)) return pictureUrls.get(id);
  const svg = pictures?.[id];
  const url =
    typeof svg === 'string'
      ? `url("data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}")`
      : `url("res/pics/${id}.svg")`;
  pictureUrls.set(id, url);
  return url;
}

// --- Drawing a state ---
const text = (v) => (typeof v === 'string' ? v : '');

function creatureItem(c) {
  const li = document.createElement('li');
  li.className = `play-creature${c.hero ? ' hero' : ''}${c.current ? ' current' : ''}`;
  li.dataset.key = text(c.key);
  if (c.current) li.setAttribute('aria-current', 'step');
  const pic = document.createElement('span');
  pic.className = 'play-picture';
  pic.setAttribute('aria-hidden', 'true');
  const url = c.hero ? '' : pictureUrl(text(c.picture));
  if (url) {
    pic.style.maskImage = url;
    pic.style.webkitMaskImage = url;
  } else {
    pic.classList.add('initial');
    pic.textContent = text(c.name).slice(0, 1).toUpperCase();
  }
  const body = document.createElement('span');
  body.className = 'play-body';
  const name = document.createElement('span');
  name.className = 'play-name';
  name.textContent = text(c.name);
  body.append(name);
  if (!c.hero) {
    const life = document.createElement('span');
    const word = text(c.life);
    life.className = `play-life life-${word.toLowerCase().replace(/\s+/g, '-')}`;
    life.textContent = word;
    if (Number.isFinite(c.percent)) {
      const bar = document.createElement('span');
      bar.className = 'play-bar';
      bar.setAttribute('role', 'meter');
      bar.setAttribute('aria-label', webText('play_life', { name: text(c.name) }));
      bar.setAttribute('aria-valuemin', '0');
      bar.setAttribute('aria-valuemax', '100');
      bar.setAttribute('aria-valuenow', String(c.percent));
      const fill = document.createElement('span');
      fill.className = 'play-bar-fill';
      fill.style.width = `${Math.max(0, Math.min(100, c.percent))}%`;
      bar.append(fill);
      life.append(' ', bar, ` ${c.percent}%`);
    }
    body.append(life);
    const conditions = Array.isArray(c.conditions) ? c.conditions.map(text).filter(Boolean) : [];
    if (conditions.length) {
      const list = document.createElement('span');
      list.className = 'play-conditions';
      for (const k of conditions) {
        const chip = document.createElement('span');
        chip.className = 'play-condition';
        chip.textContent = k;
        list.append(chip);
      }
      body.append(list);
    }
  }
  li.append(pic, body);
  return li;
}

function draw(state, counted = true) {
  if (!state || typeof state !== 'object') {
    if (!counted) roundEl.textContent = webText('play_title');
    return;
  }
  if (counted && (LANGUAGES.includes(state.lang) || state.lang === PSEUDO)) useLanguage(state.lang);
  const round = Number.isInteger(state.round) ? state.round : 0;
  roundEl.textContent = round > 0 ? webText('play_round', { round }) : webText('play_before');
  const order = Array.isArray(state.order) ? state.order.filter((c) => c && typeof c === 'object') : [];
  orderEl.replaceChildren(...order.map(creatureItem));
  const fallen = Array.isArray(state.fallen) ? state.fallen.map(text).filter(Boolean) : [];
  fallenEl.textContent = fallen.length ? fallen[fallen.length - 1] : '';
  fallenEl.hidden = !fallen.length;
  if (!counted) return;
  seen.states += 1;
  seen.last = state;
  // When the DOM showed it, on the clock every page of this machine shares.
  seen.drawnAt = performance.timeOrigin + performance.now();
  document.body.dataset.states = String(seen.states);
}

// A message as the relay and the channel both send it; anything else is ignored.
function receive(data) {
  let msg = data;
  if (typeof data === 'string') {
    try {
      msg = JSON.parse(data);
    } catch {
      return null;
    }
  }
  if (!msg || typeof msg !== 'object' || msg.v !== PROTOCOL) return null;
  if (msg.type === 'state') {
    draw(msg.state);
    setStatus('');
  }
  return msg;
}

// --- The same device: a BroadcastChannel beside the game master's page ---
function listenLocally() {
  seen.mode = 'local';
  let channel;
  try {
    channel = new BroadcastChannel(CHANNEL_NAME);
  } catch {
    setStatus('play_no_channel');
    return;
  }
  channel.onmessage = (e) => {
    const msg = receive(e.data);
    if (msg?.type === 'bye') setStatus(WAITING);
  };
  // The game master's page answers with the fight as it stands.
  channel.postMessage({ type: 'hello' });
}

// --- Other devices: the relay ---
function joinRelay(target) {
  seen.mode = 'relay';
  let attempt = 0;
  let socket = null;
  const open = () => {
    const ws = new WebSocket(relayUrl());
    socket = ws;
    ws.onopen = () => ws.send(JSON.stringify({ v: PROTOCOL, type: 'join', ...target }));
    ws.onmessage = (e) => {
      const msg = receive(e.data);
      if (!msg) return;
      if (msg.type === 'joined') {
        attempt = 0;
        // A code lasts as long as the relay runs; the room's id lasts for good.
        if (target.code && typeof msg.room === 'string') {
          target = { room: msg.room };
          history.replaceState(null, '', `#room=${encodeURIComponent(msg.room)}`);
          joinForm.hidden = true;
        }
        if (!msg.host || !seen.last) setStatus(msg.host ? WAITING : WAITING);
      } else if (msg.type === 'host') {
        setStatus(msg.present ? (seen.last ? '' : WAITING) : WAITING);
      } else if (msg.type === 'error' && msg.reason === 'no-such-code') {
        $('joinError').textContent = webText('play_no_such_code');
        ws.close();
      } else if (msg.type === 'error' && msg.reason === 'too-many-tries') {
        $('joinError').textContent = webText('play_too_many_tries');
        ws.close();
      }
    };
    ws.onclose = () => {
      if (socket !== ws) return;
      socket = null;
      if (target.code) return; // a wrong code: the form asks again
      setStatus(LOST);
      const wait = BACKOFF_MS[Math.min(attempt, BACKOFF_MS.length - 1)];
      attempt += 1;
      setTimeout(open, wait * (0.8 + Math.random() * 0.4));
    };
  };
  open();
}

function start() {
  const hash = new URLSearchParams(location.hash.slice(1));
  const room = hash.get('room');
  if (room && /^[A-Za-z0-9_-]{22}$/.test(room)) {
    joinRelay({ room });
    return;
  }
  listenLocally();
  if (!hash.has('local')) {
    // Opened by hand: a short code joins a fight of another device.
    joinForm.hidden = false;
    joinForm.addEventListener('submit', (e) => {
      e.preventDefault();
      const code = $('code').value.trim().toUpperCase();
      $('joinError').textContent = '';
      if (!/^[A-Z0-9]{6}$/.test(code)) {
        $('joinError').textContent = webText('play_bad_code');
        return;
      }
      joinRelay({ code });
    });
  }
}

useLanguage(chooseLanguage({ search: location.search, preferred: navigator.languages }));
setStatus(WAITING);
picturesLoaded.finally(start);
