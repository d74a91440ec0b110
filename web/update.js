// A new version of the app installs beside the running one and waits, so this
// page keeps every file it started with. The bottom notification offers it; a
// tap on that notification lets the new version take over and reloads.
// Loaded once the first board is up: the offline cache never competes with it.

import { webText } from './i18n.js';

// Starts the offline cache and watches for a new version; notify(text) shows
// a text in the app's bottom notification. Gives what the host calls after
// each change of the page.
// language is the tag the page runs in: its files are kept offline too.
export function watchForUpdates({ app, notify, language = 'en' }) {
  // The new version waiting, and whether its offer was taken.
  const update = { waiting: null, accepted: false };

  function offerUpdate(worker) {
    if (update.waiting === worker) return;
    update.waiting = worker;
    notify(webText('update_ready'));
  }

  let offer = null;
  function markOffer() {
    const notice = findOffer(app);
    if (offer && offer !== notice) offer.removeAttribute('data-kc-offer');
    offer = notice;
    offer?.toggleAttribute('data-kc-offer', !update.accepted);
  }

  if (register(update, offerUpdate, language)) installUpdateTap(app, update);
  return { markOffer: () => update.waiting && markOffer() };
}

// The notification is the scene's: the host knows none of its names, and
// finds it as the shown control that says the offer. Other notices let a
// tap through to the control under them; while this one is up, it is an
// offer and takes the tap that accepts it.
function findOffer(app) {
  for (const node of app.querySelectorAll('[data-kc-button]'))
    if (!node.closest('[hidden]') && node.textContent.trim() === webText('update_ready')) return node;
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
function register(update, offerUpdate, language) {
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
        keepLanguage(sw, language);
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

// The active worker keeps the language's files (the module's texts, the
// page's, the installed app's name) once it runs.
function keepLanguage(sw, tag) {
  if (tag === 'en') return;
  const files = [`res/i18n/${tag}.json`, `res/i18n/web.${tag}.json`, `manifest.${tag}.webmanifest`];
  sw.ready
    .then((reg) => reg.active?.postMessage({ type: 'kc-keep', files }))
    .catch((err) => console.warn(`offline cache: ${err.message || err}`));
}
