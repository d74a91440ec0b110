// Screenshots of the board in the middle of a fight with ten combatants (six
// monsters, four heroes) and a notification up, and of the gallery with its
// notification, and of the monster panel, at a phone in portrait and in landscape and at a tablet, into
// build/screenshots/.
//
//   node scripts/shots-fight.mjs        (after scripts/build.sh)
import { openApp, launchBrowser, screenshot, settle, startSite, tap } from '../tests/browser/harness.mjs';

const VIEWPORTS = [
  ['phone', { width: 390, height: 844 }],
  ['phone-landscape', { width: 844, height: 390 }],
  ['tablet', { width: 1024, height: 768 }],
];
const HEROES = [
  { name: 'Aria', init: 17 },
  { name: 'Brom', init: 12 },
  { name: 'Cael', init: 9 },
  { name: 'Dunya', init: 4 },
];

const server = await startSite();
const browser = await launchBrowser();
try {
  for (const [name, viewport] of VIEWPORTS) {
    const app = await openApp(browser, server.url, {
      viewport,
      route: (page) =>
        page.addInitScript((heroes) => {
          if (localStorage.getItem('kc.Heroes') === null) localStorage.setItem('kc.Heroes', JSON.stringify(heroes));
        }, HEROES),
    });
    const { page } = app;
    try {
      // Five more monsters beside the one the board starts with.
      await tap(page, 'galleryIcon');
      for (const slot of [1, 2, 3, 4, 5]) await tap(page, `galleryItem_0_${slot}`);
      await tap(page, 'closeGalleryBt');
      await tap(page, 'nextRoundBt');
      for (let i = 0; i < 3; i++) await tap(page, 'nextTurnBt');
      // A hit on the monster whose turn it is, then the next round before the
      // rest have acted: the notification says who had not.
      await tap(page, 'cell_2');
      await tap(page, 'normalHitBt');
      await tap(page, 'clearSelectionBt');
      await tap(page, 'nextRoundBt');
      await tap(page, 'nextTurnBt');
      await settle(page);
      console.log(await screenshot(page, `fight-${name}.png`));
      // The monster panel of the monster whose turn it is, with a condition on.
      await tap(page, 'cell_3');
      await tap(page, 'infoPanelBt');
      await tap(page, 'conditionBt_poisoned');
      await settle(page);
      console.log(await screenshot(page, `fight-${name}-panel.png`));
      await tap(page, 'charInfoPanelCloseBt');
      await tap(page, 'clearSelectionBt');
      // The gallery mid-fight, with its own notification: the board is full.
      await tap(page, 'galleryIcon');
      await tap(page, 'galleryItem_0_0');
      console.log(await screenshot(page, `fight-${name}-gallery.png`));
      if (app.errors.length) console.error(app.errors.join('\n'));
    } finally {
      await app.close();
    }
  }
} finally {
  await browser.close();
  await server.close();
}
