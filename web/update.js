// A new version of the app installs beside the running one and waits, so this
// page keeps every file it started with. The bottom notification offers it; a
// tap on that notification lets the new version take over and reloads.
// Loaded once the first board is up: the offline cache never competes with it.

export const UPDATE_READY = 'New version ready: reload';

// Starts the offline cache and watches for a new version; notify(text) shows
// a text in the app's bottom notification. Gives what the host calls after
// each change of the page.
export function watchForUpdates({ app, notify }) {
  // The new version waiting, and whether its offer was taken.
  const update = { waiting: null, accepted: false };

  function offerUpdate(worker) {
    if (update.waiting === worker) return;
    update.waiting = worker;
    notify(UPDATE_READY);
  }

  let offer = null;
  function markOffer() {
    const notice = findOffer(app);
    if (offer && offer !== notice) offer.removeAttribute('data-kc-offer');
    offer = notice;
    offer?.toggleAttribute('data-kc-offer', !update.accepted);
  }

  if (register(update, offerUpdate)) installUpdateTap(app, update);
  return { markOffer: () => update.waiting && markOffer() };
}

// The notification is the scene's: the host knows none of its names, and
// finds it as the shown control that says the offer. Other notices let a
// tap through to the control under them; while this one is up, it is an
// offer and takes the tap that accepts it.
function findOffer(app) {
  for (const node of app.querySelectorAll('[data-kc-button]'))
    if (!node.closest('[hidden]') && node.textContent.trim() === UPDATE_READY) return node;
  return null;
}

function installUpdateTap(app, update) {
  app.addEventListener(
    'click',
    (e) => {
      if (!update.waiting || update.accepted) return;
      const notice = findOffer(app);
      if (!notice || !notice.contains(e.target)) return;
      try {
        update.waiting.postMessage({ type: 'kc-activate' });
        update.accepted = true;
      } catch (err) {
        console.warn(`update: ${err.message || err}`);
      }
    },
    { capture: true },
  );
}

// Registers the offline cache; false where the page has none.
function register(update, offerUpdate) {
  let sw = null;
  try {
    // Some private modes throw on the mere look.
    sw = isSecureContext ? navigator.serviceWorker : null;
  } catch {
    sw = null;
  }
  if (!sw) return false;
  let reloading = false;
  // Only a switch this page asked for reloads it: the first install takes
  // control of the page too, and that must not reload it.
  sw.addEventListener('controllerchange', () => {
    if (!update.accepted || reloading) return;
    reloading = true;
    location.reload();
  });
  const watch = (worker) => {
    if (!worker) return;
    const check = () => {
      if (worker.state === 'installed' && sw.controller) offerUpdate(worker);
    };
    worker.addEventListener('statechange', check);
    check();
  };
  const offline = (err) => console.warn(`offline cache: ${err.message || err}`);
  try {
    sw.register('sw.js')
      .then((reg) => {
        watch(reg.waiting);
        watch(reg.installing);
        reg.addEventListener('updatefound', () => watch(reg.installing));
      })
      .catch(offline);
  } catch (err) {
    offline(err);
  }
  return true;
}
