// A walk through every state of the app a game master reaches: the first
// start (greeting, question), the board with six monsters, the gallery and its
// search, your creatures and the creature form with an error, the turn order,
// the damage pad, the monster panel with conditions and the stat block, the
// dice tray, the generator, the heroes, the options and more options, the
// language picker, the encounters, the player view panel, the credits, every
// tutorial page and a notice. visit(state) runs at each state, the page
// settled; a test looks at the page there.
import { el, isShown, settle, tap } from './harness.mjs';

export async function walkTheApp(page, visit) {
  // The first start, as a first visit sees it.
  if (await isShown(page, 'infoPanel')) {
    await visit('the greeting');
    await tap(page, 'infoBt');
    await visit('the question');
    await tap(page, 'noBt');
  }
  await visit('the board');
  await tap(page, 'galleryIcon');
  for (let i = 0; i < 5; i++) await tap(page, `galleryItem_0_${i}`);
  await visit('the gallery, five monsters added');
  const search = el(page, 'searchField').locator('input');
  await search.fill('gob');
  await settle(page);
  await visit('the search');
  await search.fill('');
  await settle(page);
  await tap(page, 'yourCreaturesBt');
  await visit('your creatures');
  await tap(page, 'newCreatureBt');
  await visit('the creature form');
  await tap(page, 'creatureSaveBt');
  await visit('the creature form with an error');
  await tap(page, 'creatureFormPanelCloseBt');
  await tap(page, 'yourCreaturesPanelCloseBt');
  await tap(page, 'closeGalleryBt');
  await visit('the board with six monsters');
  await tap(page, 'nextRoundBt');
  await visit('the turn order');
  await tap(page, 'nextRoundBt');
  await visit('a notice: the next round before everyone acted');
  await tap(page, 'cell_2');
  await visit('a selected monster and the damage bar');
  await tap(page, 'damagePadBt');
  await visit('the damage pad');
  await tap(page, 'damagePadCloseBt');
  await tap(page, 'infoPanelBt');
  await visit('the monster panel');
  await tap(page, 'conditionBt_poisoned');
  await tap(page, 'conditionBt_prone');
  await visit('the monster panel with conditions');
  await tap(page, 'fullInfoBt');
  await visit('the stat block');
  await tap(page, 'charInfoPanelCloseBt');
  await visit('the board with conditions');
  await tap(page, 'clearSelectionBt');
  for (const [opener, panel, state] of TOOL_PANELS) {
    await tap(page, opener);
    if (opener === 'dicesBt') await tap(page, 'd6Bt');
    await visit(state);
    await tap(page, `${panel}CloseBt`);
  }
  await tap(page, 'optionsBt');
  await visit('the options');
  for (const [opener, panel, state] of [
    ['languageBt', 'languagePanel', 'the language picker'],
    ['encountersOptionsBt', 'encountersPanel', 'the encounters'],
    ['playerViewOptionsBt', 'playerViewPanel', 'the player view panel'],
    ['moreBt', 'optionsPanel2', 'more options'],
    ['creditsBt', 'creditsPanel', 'the credits'],
  ]) {
    if (!(await isShown(page, 'optionsPanel'))) await tap(page, 'optionsBt');
    await tap(page, opener);
    await visit(state);
    if (await isShown(page, panel)) await tap(page, `${panel}CloseBt`);
  }
  await walkTheTutorials(page, visit);
}

// The panels of the bottom bar's tools: [opener, panel, state].
export const TOOL_PANELS = [
  ['dicesBt', 'dicesPanel', 'the dice tray'],
  ['generatorPanelBt', 'generatorPanel', 'the generator'],
  ['heroesBt', 'heroesPanel', 'the heroes'],
];

// Every page of the tutorials, each started from the help panel (opened from
// the options where it is not open already), with visit(state) at each.
export async function walkTheTutorials(page, visit) {
  for (const start of [
    'helpMainBt',
    'helpCharInfoBt',
    'helpDamageBt',
    'helpResBt',
    'helpEncounterBt',
    'helpGeneratorBt',
  ]) {
    if (!(await isShown(page, 'tutorialHelpPanel'))) {
      if (!(await isShown(page, 'optionsPanel'))) await tap(page, 'optionsBt');
      await tap(page, 'tutorialsBt');
      if (start === 'helpMainBt') await visit('the tutorials');
    }
    await tap(page, start);
    const button = start === 'helpCharInfoBt' ? 'infoTopBt' : 'infoBt';
    const panel = start === 'helpCharInfoBt' ? 'infoPanelTop' : 'infoPanel';
    for (let pageNo = 1; pageNo <= 8 && (await isShown(page, panel)); pageNo++) {
      await visit(`${start} page ${pageNo}`);
      const title = await el(page, `${panel}tittle`).innerText();
      await tap(page, button);
      if ((await isShown(page, panel)) && (await el(page, `${panel}tittle`).innerText()) === title)
        await tap(page, button);
    }
    if (await isShown(page, 'charInfoPanel')) await tap(page, 'charInfoPanelCloseBt');
  }
}

// The faults of the page as it stands, one line each.
export function layoutFaults() {
  const faults = [];
  const name = (n) => n.closest('[data-el]')?.dataset.el ?? n.tagName.toLowerCase();
  const shown = (n) => n.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true });
  const scrolls = (s, axis) => ['auto', 'scroll'].includes(axis === 'x' ? s.overflowX : s.overflowY);

  // Text cut: a text reaching out of a box that clips it (one that scrolls
  // shows it by scrolling; an ellipsis says so by design).
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t = walker.nextNode(); t; t = walker.nextNode()) {
    const node = t.parentElement;
    if (!t.textContent.trim() || !node || !shown(node) || node.closest('script, style, noscript')) continue;
    const range = document.createRange();
    range.selectNodeContents(t);
    const rects = [...range.getClientRects()].filter((r) => r.width > 0);
    if (!rects.length) continue;
    const text = {
      left: Math.min(...rects.map((r) => r.left)),
      right: Math.max(...rects.map((r) => r.right)),
      top: Math.min(...rects.map((r) => r.top)),
      bottom: Math.max(...rects.map((r) => r.bottom)),
    };
    for (let a = node; a && a !== document.body; a = a.parentElement) {
      const s = getComputedStyle(a);
      // An ellipsis, or a box hidden for screen readers only.
      if (s.textOverflow === 'ellipsis' || s.webkitLineClamp !== 'none') break;
      const c = a.getBoundingClientRect();
      if (c.width <= 1 || c.height <= 1) break;
      // A panel that scrolls down shows what is below, but a text wider than it spills sideways.
      // A strip that scrolls sideways (one row of items) shows them by scrolling.
      const strip = s.display.includes('flex') && s.flexDirection === 'row' && s.flexWrap === 'nowrap';
      if (scrolls(s, 'x') && (strip || !scrolls(s, 'y'))) break;
      if (scrolls(s, 'y')) {
        if (text.left < c.left - 1 || text.right > c.right + 1)
          faults.push(`cut: ${name(node)} "${t.textContent.trim().slice(0, 40)}" wider than ${name(a)}`);
        break;
      }
      const clipsX = s.overflowX !== 'visible';
      const clipsY = s.overflowY !== 'visible';
      if (!clipsX && !clipsY) continue;
      const outX = clipsX && (text.left < c.left - 1 || text.right > c.right + 1);
      const outY = clipsY && (text.top < c.top - 1 || text.bottom > c.bottom + 1);
      if (outX || outY) {
        faults.push(`cut: ${name(node)} "${t.textContent.trim().slice(0, 40)}" out of ${name(a)}`);
        break;
      }
    }
  }

  // The part of a box not clipped away by the boxes around it that clip.
  const visibleRect = (n) => {
    const r = n.getBoundingClientRect();
    let [left, top, right, bottom] = [r.left, r.top, r.right, r.bottom];
    for (let a = n.parentElement; a && a !== document.body; a = a.parentElement) {
      const s = getComputedStyle(a);
      if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
      const c = a.getBoundingClientRect();
      [left, top, right, bottom] = [
        Math.max(left, c.left),
        Math.max(top, c.top),
        Math.min(right, c.right),
        Math.min(bottom, c.bottom),
      ];
    }
    return { left, top, right, bottom, width: right - left, height: bottom - top };
  };
  const CONTROL = 'button, [role="button"], input, select, [data-kc-button]';
  // The controls the user can reach now: shown, not holding other controls
  // (the board's background tap), and on top somewhere.
  const controls = [...document.body.querySelectorAll(CONTROL)]
    .filter((n) => shown(n) && !n.querySelector(CONTROL))
    .map((n) => ({ n, r: visibleRect(n), layer: n.closest('[role="dialog"], .modal') }))
    .filter(({ n, r }) => {
      if (r.width < 2 || r.height < 2) return false;
      const points = [
        [0.5, 0.5],
        [0.15, 0.15],
        [0.85, 0.15],
        [0.15, 0.85],
        [0.85, 0.85],
      ];
      return points.some(([fx, fy]) => {
        const top = document.elementFromPoint(r.left + r.width * fx, r.top + r.height * fy);
        return top && (n.contains(top) || top.contains(n));
      });
    });

  // Overlap: two reachable controls of one layer (a panel over another is no
  // overlap) sharing more than a sliver.
  for (let i = 0; i < controls.length; i++)
    for (let j = i + 1; j < controls.length; j++) {
      if (controls[i].layer !== controls[j].layer) continue;
      const a = controls[i].r;
      const b = controls[j].r;
      const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (w > 2 && h > 2) faults.push(`overlap: ${name(controls[i].n)} and ${name(controls[j].n)}`);
    }

  // A control wider than its bar: out of the box that holds it, or of the screen.
  for (const { n } of controls) {
    const r = n.getBoundingClientRect();
    let bar = n.parentElement;
    while (bar && bar !== document.body && getComputedStyle(bar).display === 'contents') bar = bar.parentElement;
    if (!bar || bar === document.body || scrolls(getComputedStyle(bar), 'x')) continue;
    const b = bar.getBoundingClientRect();
    if (r.left < b.left - 1 || r.right > b.right + 1)
      faults.push(`wider than its bar: ${name(n)} ${Math.round(r.width)} in ${name(bar)} ${Math.round(b.width)}`);
    else if (r.left < -1 || r.right > innerWidth + 1) faults.push(`off the screen: ${name(n)}`);
  }
  return faults;
}
