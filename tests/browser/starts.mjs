// The starts of the app that the module's first file is cut for
// (scripts/start-functions.mjs), and that tests/browser/split.test.mjs checks
// reach nothing of the second.
import { CREATURES, TABLET, openApp, pick, settle, tap, waitReady } from './harness.mjs';

const HEROES = JSON.stringify([{ name: 'Ayla', initiative: 15 }]);

// Creatures and heroes of the game master's own, stored as the app stores them.
async function storeOwn(page) {
  await page.evaluate(
    ([c, h]) => {
      localStorage.setItem('kc.Creatures', c);
      localStorage.setItem('kc.Heroes', h);
    },
    [CREATURES, HEROES],
  );
  await page.reload();
  await waitReady(page);
}

// Each start kc.wasm is cut for: how the app is opened, and what a game
// master did in an earlier visit, whose stored records the start then finds.
export const STARTS = [
  { name: 'a first launch', options: { firstVisit: true } },
  { name: 'a return', options: {} },
  { name: 'a tablet in landscape', options: { viewport: TABLET } },
  { name: 'another language', options: { contextOptions: { locale: 'es-ES' } } },
  { name: 'a return with creatures and heroes of their own', options: {}, earlier: storeOwn },
];

// A start that brings back a fight, with a creature of the game master's own
// on the board: the page fetches both files of the module before it.
export const SAVED_FIGHT = {
  name: 'a return to a saved fight',
  options: {},
  async earlier(page) {
    await storeOwn(page);
    await pick(page, 0, 1, 2);
    await tap(page, 'galleryIcon');
    await tap(page, 'yourCreaturesMarker');
    await tap(page, 'ownItem_0');
    await tap(page, 'closeGalleryBt');
    await tap(page, 'nextRoundBt');
    await tap(page, 'cell_2');
    await tap(page, 'weakHitBt');
    await settle(page);
  },
};

export const PHONE = { width: 390, height: 844 };

// The stored records an earlier visit left, as key-value pairs; none for a
// start without an earlier visit.
export async function storedBy(browser, url, start) {
  if (!start.earlier) return [];
  const app = await openApp(browser, url, { ...start.options, viewport: start.options.viewport ?? PHONE });
  try {
    await start.earlier(app.page);
    // Another tab's claim on the fight would make a start of another kind.
    return (await app.page.evaluate(() => Object.entries(localStorage))).filter(([k]) => k !== 'kc.FightTab');
  } finally {
    await app.close();
  }
}
