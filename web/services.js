// The browser services behind web/host_lib.js: what C++ asks of the page.
// Each one fails quietly: a refused permission, missing storage or an
// unsupported API leaves the app running as if the request had done nothing.

const ORIENTATION = { portrait: 0, portraitUpsideDown: 1, landscapeLeft: 2, landscapeRight: 3, auto: 4 };
const LOCK_TYPE = {
  [ORIENTATION.portrait]: 'portrait-primary',
  [ORIENTATION.portraitUpsideDown]: 'portrait-secondary',
  [ORIENTATION.landscapeLeft]: 'landscape-primary',
  [ORIENTATION.landscapeRight]: 'landscape-secondary',
};
// web/cpp/BrowserPreferences.cpp puts it before every key the app stores.
const STORAGE_PREFIX = 'kc.';
const SAFE_CLIP = /^[A-Za-z0-9_-]{1,64}$/;
const SAFE_FILE_NAME = /^[A-Za-z0-9_.-]{1,80}$/;
// plat::FileTransfer::kMaxPickedBytes: a larger file is refused unread.
const MAX_PICKED_BYTES = 1 << 20;

// Counters the page keeps about itself; tests and the benchmark read them.
export const stats = { frames: 0, soundRequests: 0, soundStarts: 0, shares: 0, lastShare: null, opened: [] };

// What the user reads when the page lets them down.
export const SHARE_FAILED = 'The screenshot could not be shared. Try again.';
// Where a browser without a share sheet put the picture.
export const shareDownloaded = (name) => `No share sheet here: the screenshot was saved to your downloads as ${name}`;
export const SETTINGS_NOT_SAVED = 'Your settings cannot be saved on this device; they last until the app closes.';

function physicalOrientation() {
  const type = globalThis.screen?.orientation?.type;
  switch (type) {
    case 'portrait-secondary':
      return ORIENTATION.portraitUpsideDown;
    case 'landscape-primary':
      return ORIENTATION.landscapeLeft;
    case 'landscape-secondary':
      return ORIENTATION.landscapeRight;
    case 'portrait-primary':
      return ORIENTATION.portrait;
    default:
      return innerWidth > innerHeight ? ORIENTATION.landscapeLeft : ORIENTATION.portrait;
  }
}

// Browsers lock the orientation only in full screen or an installed app; a
// request anywhere else would be refused, so it is not made.
function lockIsPossible() {
  if (typeof globalThis.screen?.orientation?.lock !== 'function') return false;
  if (document.fullscreenElement) return true;
  return ['fullscreen', 'standalone'].some((m) => matchMedia(`(display-mode: ${m})`).matches);
}

// Reading and writing fail apart: full storage (its quota reached) still
// reads, so the saved settings hold even when nothing new can be written.
// writeRefused() runs at the first refused write of a setting only.
function createStorage(writeRefused) {
  let storage = null;
  try {
    storage = globalThis.localStorage ?? null;
  } catch {
    // Blocked by the browser's settings: nothing reads or writes.
  }
  let refused = false;
  return {
    get(key) {
      try {
        return storage ? storage.getItem(key) : null;
      } catch {
        return null;
      }
    },
    set(key, value, quiet = false) {
      try {
        if (!storage) throw new Error('no storage');
        storage.setItem(key, value);
        return true;
      } catch {
        // Full or revoked: the C++ side keeps the value for this session. A
        // quiet write is a record whose owner says what was not kept.
        if (!refused && !quiet) {
          refused = true;
          writeRefused();
        }
        return false;
      }
    },
    remove(key) {
      try {
        storage?.removeItem(key);
      } catch {
        // Revoked: nothing stored to remove.
      }
    },
  };
}

function createAudio() {
  let ctx = null;
  const clips = new Map();

  function context() {
    if (ctx) return ctx;
    const Ctor = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Ctor) return null;
    try {
      ctx = new Ctor();
    } catch {
      ctx = null;
    }
    return ctx;
  }

  // Browsers start audio only from a user gesture: the first tap resumes the
  // context and plays a silent frame, which unlocks it for good.
  function unlock() {
    const c = context();
    if (!c) return;
    try {
      if (c.state === 'suspended') c.resume().catch(() => {});
      const silent = c.createBufferSource();
      silent.buffer = c.createBuffer(1, 1, 22050);
      silent.connect(c.destination);
      silent.start();
    } catch {
      // Nothing to unlock with; plays will try again.
    }
  }

  // The WAV bytes of each clip, handed over by the module before its first play.
  const made = new Map();
  function give(name, bytes) {
    if (SAFE_CLIP.test(name) && !made.has(name)) made.set(name, bytes);
  }

  function clip(name) {
    if (!clips.has(name)) {
      const c = context();
      const bytes = made.get(name);
      const loading = (
        bytes ? c.decodeAudioData(bytes.buffer.slice(0)) : Promise.reject(new Error('no such clip'))
      ).catch((err) => {
        console.warn(`sound ${name}: ${err.message || err}`);
        return null;
      });
      clips.set(name, loading);
    }
    return clips.get(name);
  }

  function play(name) {
    stats.soundRequests += 1;
    if (!SAFE_CLIP.test(name)) return;
    const c = context();
    if (!c) return;
    try {
      if (c.state === 'suspended') c.resume().catch(() => {});
    } catch {
      // Plays stay silent until a tap unlocks the context.
    }
    clip(name).then((buffer) => {
      if (!buffer) return;
      try {
        // A new source per play: plays overlap instead of cutting each other off.
        const source = c.createBufferSource();
        source.buffer = buffer;
        source.connect(c.destination);
        source.start();
        stats.soundStarts += 1;
      } catch (err) {
        console.debug(`sound ${name}: ${err.name || err}`);
      }
    });
  }

  return { play, unlock, give, made: (name) => made.get(name) ?? null };
}

// The share text beside a downloaded picture; a clipboard that refuses is
// not worth a word, the picture is what was asked for.
function copyText(text) {
  try {
    Promise.resolve(navigator.clipboard?.writeText?.(text)).catch((err) =>
      console.debug(`clipboard: ${err.name || err}`),
    );
  } catch (err) {
    console.debug(`clipboard: ${err.name || err}`);
  }
}

function download(file) {
  const url = URL.createObjectURL(file);
  const a = document.createElement('a');
  a.href = url;
  a.download = file.name;
  a.rel = 'noopener';
  a.style.display = 'none';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 30000);
}

// resources: Map of text resource name (file name without extension) to bytes.
// hooks.notify(text) shows a short text in the app's bottom notification.
export function createServices(resources, hooks = {}) {
  // Services run inside calls from C++: the notification, itself a call into
  // C++, waits until that call has returned.
  const notify = (text) => queueMicrotask(() => hooks.notify?.(text));
  const storage = createStorage(() => notify(SETTINGS_NOT_SAVED));
  const audio = createAudio();
  const orientation = { mode: null };
  let picker = null; // the file input of a pick still open
  let wakeWanted = false;
  let wakeLock = null;

  async function requestWakeLock() {
    if (!wakeWanted || wakeLock || document.visibilityState !== 'visible' || !navigator.wakeLock) return;
    try {
      wakeLock = await navigator.wakeLock.request('screen');
      wakeLock.addEventListener('release', () => {
        wakeLock = null;
      });
    } catch (err) {
      console.debug(`wake lock: ${err.name || err}`);
    }
  }
  // The browser drops the lock whenever the page is hidden; take it again on return.
  document.addEventListener('visibilitychange', () => requestWakeLock());

  for (const type of ['pointerdown', 'keydown', 'touchend']) {
    addEventListener(type, () => audio.unlock(), { once: true, capture: true, passive: true });
  }
  // Another tab of the app wrote to the storage this one reads: its key, as
  // the app names it ('' when the storage was cleared).
  addEventListener('storage', (e) => {
    if (e.key === null) hooks.storageChanged?.('');
    else if (e.key.startsWith(STORAGE_PREFIX)) hooks.storageChanged?.(e.key.slice(STORAGE_PREFIX.length));
  });

  return {
    stats,

    prefGet: (key) => storage.get(key),
    prefSet: (key, value, quiet) => storage.set(key, value, quiet),
    prefRemove: (key) => storage.remove(key),

    randomSeed() {
      try {
        const v = new Uint32Array(1);
        crypto.getRandomValues(v);
        return v[0];
      } catch {
        // Without the crypto source the dice are still fair enough for a table.
        return (Math.random() * 2 ** 32) >>> 0;
      }
    },

    orientation() {
      return orientation.mode ?? physicalOrientation();
    },
    // True when the request is taken; false when this browser cannot lock the
    // screen here (a tab: only an installed app or full screen can).
    setOrientation(o) {
      if (o === ORIENTATION.auto) {
        // Unlocking would fall back to a fixed orientation of the installed
        // app; "any" lets the screen follow the device.
        if (lockIsPossible()) {
          try {
            screen.orientation.lock('any').catch((err) => console.debug(`orientation: ${err.name || err}`));
          } catch (err) {
            console.debug(`orientation: ${err.name || err}`);
          }
        } else {
          try {
            globalThis.screen?.orientation?.unlock?.();
          } catch {
            // Not supported: the screen follows the device anyway.
          }
        }
        orientation.mode = ORIENTATION.auto;
        return true;
      }
      const type = LOCK_TYPE[o];
      if (!type || !lockIsPossible()) return false;
      const before = orientation.mode;
      orientation.mode = o;
      const undo = (err) => {
        console.debug(`orientation lock refused: ${err.name || err}`);
        if (orientation.mode === o) orientation.mode = before;
      };
      try {
        // Refused later: the app is told, so it does not claim a lock it lacks.
        screen.orientation.lock(type).catch((err) => {
          undo(err);
          hooks.orientationRefused?.();
        });
      } catch (err) {
        undo(err);
        return false;
      }
      return true;
    },
    keepAwake() {
      wakeWanted = true;
      requestWakeLock();
    },
    screenSize() {
      const dpr = globalThis.devicePixelRatio || 1;
      return { width: Math.round(innerWidth * dpr), height: Math.round(innerHeight * dpr) };
    },

    soundClip: (name, bytes) => audio.give(name, bytes),
    soundClipBytes: (name) => audio.made(name),
    playSound: (name) => audio.play(name),

    // Called from C++ in the middle of its capture: a browser call that threw
    // through it would stop the app, so each one is caught, and a share that
    // fails is told in the notification. Nothing is kept: the next share is new.
    share(bytes, fileName, subject, text) {
      stats.shares += 1;
      const name = fileName || 'screenshot.png';
      const record = { name, bytes: bytes.length, subject, text, via: 'download' };
      stats.lastShare = record;
      const failed = (err) => {
        console.debug(`share: ${err?.name || err}`);
        record.via = 'failed';
        notify(SHARE_FAILED);
      };
      try {
        const file = bytes.length ? new File([bytes], name, { type: 'image/png' }) : null;
        if (file && navigator.canShare?.({ files: [file] })) {
          record.via = 'share';
          Promise.resolve(navigator.share({ files: [file], title: subject, text })).catch((err) => {
            // Closing the share sheet is the user's choice, not a failure.
            if (err?.name !== 'AbortError') failed(err);
          });
        } else {
          if (file) {
            download(file);
            notify(shareDownloaded(name));
          }
          copyText(text);
        }
      } catch (err) {
        failed(err);
      }
    },

    openUrl(url) {
      // Only web and mail addresses: a content mistake must not become a script.
      let parsed;
      try {
        parsed = new URL(url, location.href);
      } catch {
        return;
      }
      if (!['https:', 'http:', 'mailto:'].includes(parsed.protocol)) return;
      stats.opened.push(parsed.href);
      try {
        window.open(parsed.href, '_blank', 'noopener');
      } catch (err) {
        console.debug(`link: ${err.name || err}`);
      }
    },
    // True when the window is closing; a tab the page did not open stays.
    quit() {
      try {
        window.close();
      } catch {
        return false;
      }
      return window.closed === true;
    },

    // --- Files the user keeps: the game master's creatures and encounters ---
    // The text as a download; a browser that refuses says so in the console only,
    // as the user sees no file arrive and can try again.
    saveText(fileName, text) {
      try {
        const name = SAFE_FILE_NAME.test(fileName) ? fileName : 'combat-companion.json';
        download(new File([text], name, { type: 'application/json' }));
        stats.savedFiles = (stats.savedFiles ?? 0) + 1;
      } catch (err) {
        console.debug(`save file: ${err.name || err}`);
      }
    },
    // The browser's file picker; the file's text goes to hooks.filePicked, a
    // file too large or unreadable to hooks.fileRefused. Closing the picker
    // answers nothing.
    pickText() {
      picker?.remove();
      const chooser = document.createElement('input');
      picker = chooser;
      chooser.type = 'file';
      chooser.accept = '.json,application/json';
      chooser.hidden = true;
      const done = () => {
        chooser.remove();
        if (picker === chooser) picker = null;
      };
      chooser.addEventListener('cancel', done);
      chooser.addEventListener('change', () => {
        const file = chooser.files?.[0];
        done();
        if (!file) return;
        if (file.size > MAX_PICKED_BYTES) {
          hooks.fileRefused?.(true);
          return;
        }
        file.text().then(
          (text) => hooks.filePicked?.(text),
          (err) => {
            console.debug(`pick file: ${err.name || err}`);
            hooks.fileRefused?.(false);
          },
        );
      });
      try {
        document.body.appendChild(chooser);
        chooser.click();
      } catch (err) {
        console.debug(`pick file: ${err.name || err}`);
        done();
      }
    },

    textResource(name) {
      return resources.get(name) ?? null;
    },

    debug(line) {
      console.debug(line);
    },
  };
}
