// Screenshots of the app in Portuguese and Spanish (and the tests'
// pseudo-language): the board in the middle of a fight, the gallery, the
// monster panel with a condition and a tutorial page, at a phone and a
// tablet, into build/screenshots/lang-<tag>-<size>-<what>.png.
//
//   node scripts/shots-languages.mjs [tags...]     (after scripts/build.sh; default pt-BR es)
import { openApp, launchBrowser, screenshot, settle, startSite, tap } from '../tests/browser/harness.mjs';

const VIEWPORTS = [
  ['phone', { width: 390, height: 844 }],
  ['tablet', { width: 1024, height: 768 }],
];
const HEROES = [
  { name: 'Aria', init: 17 },
  { name: 'Brom', init: 12 },
];
const tags = process.argv.slice(2).length ? process.argv.slice(2) : ['pt-BR', 'es'];

const server = await startSite();
const browser = await launchBrowser();
try {
  for (const tag of tags)
    for (const [size, viewport] of VIEWPORTS) {
      const shot = async (page, what) => console.log(await screenshot(page, `lang-${tag}-${size}-${what}.png`));
      // The browser speaks the language: the app follows it as a user's would.
      const app = await openApp(browser, tag === 'en-XA' ? `${server.url}?lang=en-XA` : server.url, {
        viewport,
        contextOptions: { locale: tag },
        route: (page) =>
          page.addInitScript((heroes) => {
            if (localStorage.getItem('kc.Heroes') === null) localStorage.setItem('kc.Heroes', JSON.stringify(heroes));
          }, HEROES),
      });
      const { page } = app;
      try {
        await tap(page, 'galleryIcon');
        for (const slot of [1, 2, 3, 4, 5]) await tap(page, `galleryItem_0_${slot}`);
        await shot(page, 'gallery');
        await tap(page, 'closeGalleryBt');
        await tap(page, 'nextRoundBt');
        await tap(page, 'nextTurnBt');
        await tap(page, 'cell_2');
        await tap(page, 'normalHitBt');
        await tap(page, 'clearSelectionBt');
        await tap(page, 'nextRoundBt');
        await settle(page);
        await shot(page, 'fight');
        await tap(page, 'cell_3');
        await tap(page, 'infoPanelBt');
        await tap(page, 'conditionBt_poisoned');
        await settle(page);
        await shot(page, 'panel');
        await tap(page, 'charInfoPanelCloseBt');
        await tap(page, 'clearSelectionBt');
        await tap(page, 'optionsBt');
        await shot(page, 'options');
        await tap(page, 'tutorialsBt');
        await tap(page, 'helpMainBt');
        await tap(page, 'infoBt');
        await shot(page, 'tutorial');
        if (app.errors.length) console.error(app.errors.join('\n'));
      } finally {
        await app.close();
      }
    }
} finally {
  await browser.close();
  await server.close();
}
