// What the screenshot scripts share: the site served and chromium launched
// once, the app opened for each run, and the moments of a fight they picture.
import { heroes, launchBrowser, openApp, settle, startSite, tap } from '../tests/browser/harness.mjs';

// Opens the app once for each run ({ url, options }: the query the site is
// opened with, openApp's options), with the heroes stored before it starts,
// and gives body the page and the run; the page's errors are printed after it.
export async function eachApp(heroList, runs, body) {
  const server = await startSite();
  const browser = await launchBrowser();
  try {
    for (const run of runs) {
      const app = await openApp(browser, `${server.url}${run.query ?? ''}`, { ...run.options, ...heroes(heroList) });
      try {
        await body(app.page, run);
        if (app.errors.length) console.error(app.errors.join('\n'));
      } finally {
        await app.close();
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

// The first round, `turns` turns in; a hit on the second monster, then the
// next round before the rest have acted: the notification says who had not.
export async function fightUnderWay(page, turns) {
  await tap(page, 'nextRoundBt');
  for (let i = 0; i < turns; i++) await tap(page, 'nextTurnBt');
  await tap(page, 'cell_2');
  await tap(page, 'normalHitBt');
  await tap(page, 'clearSelectionBt');
  await tap(page, 'nextRoundBt');
}

// The monster panel of the third monster with a condition on, pictured by
// shot(page), then closed with the selection cleared.
export async function conditionPanel(page, shot) {
  await tap(page, 'cell_3');
  await tap(page, 'infoPanelBt');
  await tap(page, 'conditionBt_poisoned');
  await settle(page);
  await shot(page);
  await tap(page, 'charInfoPanelCloseBt');
  await tap(page, 'clearSelectionBt');
}
