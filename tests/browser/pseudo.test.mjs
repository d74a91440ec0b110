// The pseudo-language (?lang=en-XA: every text "[!! ... !!]") over every state
// of the app: any text of the page, or accessible name, that is not wrapped
// was written in code rather than taken from the catalogues. The exceptions
// are few and listed here: monster names (the SRD's and the content's), the
// languages' own names, the SRD prose of the stat block, numbers and punctuation.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { openApp, PHONE, REPO, SITE, useSiteAndBrowser } from './harness.mjs';
import { walkTheApp } from './walk.mjs';
import shared from '../../web/services/shared.json' with { type: 'json' };

const env = useSiteAndBrowser();

// What is written in the stat-block library's own English, by the elements
// that show it: the stat block, its actions' names and the values (speed,
// languages) beside the headings of what it leaves out; and the credits'
// attributions, which name their licences as written.
const SRD_PROSE = [
  '[data-el="full_desc"]',
  '[data-el^="statRoll_"][data-el$="_name"]',
  '[data-el="statExtras"]',
  '[data-el="creditsText"]',
];

async function monsterNames() {
  const content = JSON.parse(await readFile(join(REPO, 'content', 'monsters.json'), 'utf8'));
  const library = JSON.parse(
    await readFile(join(SITE, 'res', 'text', 'srd_5e_monsters_apenas_possuidos.json'), 'utf8'),
  );
  const names = new Set([...content.monsters.map((m) => m.name), ...library.df.map((m) => m.name)]);
  // The languages the options offer, each by its own name.
  for (const [, name] of shared.languages) names.add(name);
  // The app's own name.
  names.add('Combat Companion');
  return [...names].filter(Boolean).sort((a, b) => b.length - a.length);
}

// Every shown text of the page (by the element that holds it) and every
// accessible name, hint or placeholder of a shown element.
function pageTexts(skipped) {
  const out = [];
  const shown = (node) => node.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true });
  const skip = (node) => skipped.some((selector) => node.closest(selector));
  const holders = new Set();
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t = walker.nextNode(); t; t = walker.nextNode()) {
    const parent = t.parentElement;
    if (!t.textContent.trim() || !parent || parent.closest('script, style, noscript') || skip(parent)) continue;
    if (!shown(parent)) continue;
    holders.add(parent.closest('[data-el]') ?? parent);
  }
  for (const h of holders)
    out.push({ where: h.dataset.el ?? h.tagName.toLowerCase(), what: 'text', text: h.innerText });
  for (const node of document.body.querySelectorAll('[aria-label], [title], [placeholder], [alt]')) {
    if (!shown(node) || skip(node)) continue;
    for (const attr of ['aria-label', 'title', 'placeholder', 'alt']) {
      const v = node.getAttribute(attr);
      if (v && v.trim())
        out.push({ where: node.closest('[data-el]')?.dataset.el ?? node.tagName, what: attr, text: v });
    }
  }
  return out;
}

// What is left of a text once its wrapped parts and its exceptions are taken
// out: letters left there were not wrapped.
export function unwrappedPart(text, names) {
  // Innermost first: a message may hold another as one of its values.
  let rest = text;
  for (let before = ''; before !== rest;) {
    before = rest;
    rest = rest.replace(/\[!! (?:(?!\[!! )[\s\S])*? !!\]/g, ' ');
  }
  for (const name of names) if (rest.includes(name)) rest = rest.split(name).join(' ');
  // Dice as the game writes them: d6, 2d8, 6(d6), 5 (1d6 + 2).
  rest = rest.replace(/\b\d*d\d+\b/g, ' ');
  return /\p{L}/u.test(rest) ? rest.replace(/\s+/g, ' ').trim() : '';
}

test('the pseudo-language walk finds every text wrapped', async () => {
  const names = await monsterNames();
  const app = await openApp(env.browser, `${env.url}?lang=en-XA`, { viewport: PHONE, firstVisit: true });
  const found = new Map();
  try {
    const { page } = app;
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en-XA');
    await walkTheApp(page, async (state) => {
      for (const t of await page.evaluate(pageTexts, SRD_PROSE)) {
        const rest = unwrappedPart(t.text, names);
        const key = `${t.where} ${t.what}: ${JSON.stringify(t.text.replace(/\s+/g, ' ').trim().slice(0, 120))}`;
        if (rest && !found.has(key)) found.set(key, state);
      }
    });
    const lines = [...found].map(([key, state]) => `${key}   (in ${state})`);
    if (lines.length) console.log(`texts not wrapped (${lines.length}):\n  ${lines.join('\n  ')}`);
    assert.equal(lines.length, 0, 'texts left in code: listed above');
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

// The page's own texts are all messages today: the player page and the crash
// screen in the pseudo-language show nothing unwrapped (the crash's technical
// detail is the browser's own words).
test('the player page and the crash screen show every text wrapped', async () => {
  const names = await monsterNames();
  const context = await env.browser.newContext({ viewport: PHONE });
  try {
    const play = await context.newPage();
    await play.goto(`${env.url}play.html?lang=en-XA`);
    await play.waitForFunction(
      () => document.documentElement.lang === 'en-XA' && !document.getElementById('join').hidden,
    );
    await play.fill('#code', 'no');
    await play.click('#join button');
    const crash = await context.newPage();
    await crash.route(/kc\.wasm$/, (r) => r.fulfill({ status: 404, body: '' }));
    await crash.goto(`${env.url}?lang=en-XA`);
    await crash.waitForSelector('.crash h1');
    const left = [];
    for (const [where, page] of [
      ['the player page', play],
      ['the crash screen', crash],
    ]) {
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en-XA', where);
      for (const t of await page.evaluate(pageTexts, []))
        if (t.where !== 'pre' && unwrappedPart(t.text, names)) left.push(`${where}: ${t.where} ${t.what}: ${t.text}`);
      const title = await page.title();
      if (unwrappedPart(title, names)) left.push(`${where}: the title: ${title}`);
    }
    assert.deepEqual(left, []);
  } finally {
    await context.close();
  }
});
