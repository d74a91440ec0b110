// Screenshots of the board in the middle of a fight with ten combatants (six
// monsters, four heroes) and a notification up, and of the gallery with its
// notification, and of the monster panel, at a phone in portrait and in landscape and at a tablet, into
// build/screenshots/.
//
//   node scripts/shots-fight.mjs        (after scripts/build.sh)
import { pick, screenshot, settle, tap } from '../tests/browser/harness.mjs';
import { conditionPanel, eachApp, fightUnderWay } from './shots.mjs';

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

const runs = VIEWPORTS.map(([name, viewport]) => ({ name, options: { viewport } }));
await eachApp(HEROES, runs, async (page, { name }) => {
  // Five more monsters beside the one the board starts with.
  await pick(page, 1, 2, 3, 4, 5);
  await fightUnderWay(page, 3);
  await tap(page, 'nextTurnBt');
  await settle(page);
  console.log(await screenshot(page, `fight-${name}.png`));
  // The monster panel of the monster whose turn it is, with a condition on.
  await conditionPanel(page, async () => console.log(await screenshot(page, `fight-${name}-panel.png`)));
  // The gallery mid-fight, with its own notification: the board is full.
  await tap(page, 'galleryIcon');
  await tap(page, 'galleryItem_0_0');
  console.log(await screenshot(page, `fight-${name}-gallery.png`));
});
