// Screenshots of the app in Portuguese and Spanish (and the tests'
// pseudo-language): the board in the middle of a fight, the gallery, the
// monster panel with a condition and a tutorial page, at a phone and a
// tablet, into build/screenshots/lang-<tag>-<size>-<what>.png.
//
//   node scripts/shots-languages.mjs [tags...]     (after scripts/build.sh; default pt-BR es)
import { screenshot, settle, tap } from '../tests/browser/harness.mjs';
import { conditionPanel, eachApp, fightUnderWay } from './shots.mjs';

const VIEWPORTS = [
  ['phone', { width: 390, height: 844 }],
  ['tablet', { width: 1024, height: 768 }],
];
const HEROES = [
  { name: 'Aria', init: 17 },
  { name: 'Brom', init: 12 },
];
const tags = process.argv.slice(2).length ? process.argv.slice(2) : ['pt-BR', 'es'];

// The browser speaks the language: the app follows it as a user's would.
const runs = tags.flatMap((tag) =>
  VIEWPORTS.map(([size, viewport]) => ({
    tag,
    size,
    query: tag === 'en-XA' ? '?lang=en-XA' : '',
    options: { viewport, contextOptions: { locale: tag } },
  })),
);
await eachApp(HEROES, runs, async (page, { tag, size }) => {
  const shot = async (what) => console.log(await screenshot(page, `lang-${tag}-${size}-${what}.png`));
  await tap(page, 'galleryIcon');
  for (const slot of [1, 2, 3, 4, 5]) await tap(page, `galleryItem_0_${slot}`);
  await shot('gallery');
  await tap(page, 'closeGalleryBt');
  await fightUnderWay(page, 1);
  await settle(page);
  await shot('fight');
  await conditionPanel(page, () => shot('panel'));
  await tap(page, 'optionsBt');
  await shot('options');
  await tap(page, 'tutorialsBt');
  await tap(page, 'helpMainBt');
  await tap(page, 'infoBt');
  await shot('tutorial');
});
