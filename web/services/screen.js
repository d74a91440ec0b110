// The device screen (web/cpp/BrowserScreen): its orientation and its lock,
// keeping it awake, its size in pixels.
import shared from './shared.json' with { type: 'json' };

const ORIENTATION = shared.orientation;
const LOCK_TYPE = {
  [ORIENTATION.Portrait]: 'portrait-primary',
  [ORIENTATION.PortraitUpsideDown]: 'portrait-secondary',
  [ORIENTATION.LandscapeLeft]: 'landscape-primary',
  [ORIENTATION.LandscapeRight]: 'landscape-secondary',
};

function physicalOrientation() {
  const type = globalThis.screen?.orientation?.type;
  switch (type) {
    case 'portrait-secondary':
      return ORIENTATION.PortraitUpsideDown;
    case 'landscape-primary':
      return ORIENTATION.LandscapeLeft;
    case 'landscape-secondary':
      return ORIENTATION.LandscapeRight;
    case 'portrait-primary':
      return ORIENTATION.Portrait;
    default:
      return innerWidth > innerHeight ? ORIENTATION.LandscapeLeft : ORIENTATION.Portrait;
  }
}

// Browsers lock the orientation only in full screen or an installed app; a
// request anywhere else would be refused, so it is not made.
function lockIsPossible() {
  if (typeof globalThis.screen?.orientation?.lock !== 'function') return false;
  if (document.fullscreenElement) return true;
  return ['fullscreen', 'standalone'].some((m) => matchMedia(`(display-mode: ${m})`).matches);
}

// Unlocking would fall back to a fixed orientation of the installed app;
// "any" lets the screen follow the device.
function followDevice() {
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
}

function createWakeLock() {
  let wanted = false;
  let lock = null;
  async function request() {
    if (!wanted || lock || document.visibilityState !== 'visible' || !navigator.wakeLock) return;
    try {
      lock = await navigator.wakeLock.request('screen');
      lock.addEventListener('release', () => {
        lock = null;
      });
    } catch (err) {
      console.debug(`wake lock: ${err.name || err}`);
    }
  }
  // The browser drops the lock whenever the page is hidden; take it again on return.
  document.addEventListener('visibilitychange', () => request());
  return () => {
    wanted = true;
    request();
  };
}

// orientationRefused() runs when a lock that was taken is refused later.
export function createScreen(orientationRefused) {
  let mode = null;
  const keepAwake = createWakeLock();
  return {
    orientation() {
      return mode ?? physicalOrientation();
    },
    // True when the request is taken; false when this browser cannot lock the
    // screen here (a tab: only an installed app or full screen can).
    setOrientation(o) {
      if (o === ORIENTATION.AutoRotation) {
        followDevice();
        mode = ORIENTATION.AutoRotation;
        return true;
      }
      const type = LOCK_TYPE[o];
      if (!type || !lockIsPossible()) return false;
      const before = mode;
      mode = o;
      const undo = (err) => {
        console.debug(`orientation lock refused: ${err.name || err}`);
        if (mode === o) mode = before;
      };
      try {
        // Refused later: the app is told, so it does not claim a lock it lacks.
        screen.orientation.lock(type).catch((err) => {
          undo(err);
          orientationRefused();
        });
      } catch (err) {
        undo(err);
        return false;
      }
      return true;
    },
    keepAwake,
    screenSize() {
      const dpr = globalThis.devicePixelRatio || 1;
      return { width: Math.round(innerWidth * dpr), height: Math.round(innerHeight * dpr) };
    },
  };
}
