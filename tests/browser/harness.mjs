// Shared helpers of the browser tests: serve the built site, drive Debian's
// chromium, open the app at a viewport, find elements by the names the system
// gives them (data-el), tap them, read their classes and styles, screenshot.
import { mkdir, readFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium } from '../../scripts/chromium.mjs';
import { startServer } from '../../scripts/serve.mjs';

export const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const BUILD = resolve(REPO, process.env.KC_BUILD_DIR || 'build');
export const SITE = join(BUILD, 'site');
export const SCREENSHOTS = join(BUILD, 'screenshots');

export const PHONE = { width: 360, height: 640 };
export const LANDSCAPE = { width: 640, height: 360 };
export const TABLET = { width: 1024, height: 768 };

export function startSite(root = SITE) {
  return startServer({ root });
}

export function launchBrowser() {
  return launchChromium();
}

// Opens the app in a fresh context and waits until its first board is drawn.
// Console errors and page errors are collected in `errors`; `allow` takes
// regular expressions of messages a test expects (a 404 it caused, say).
// Service workers are blocked unless asked for, so routes see every request.
export async function openApp(browser, url, options = {}) {
  const {
    viewport = PHONE,
    deviceScaleFactor = 1,
    serviceWorkers = 'block',
    route = null,
    allow = [],
    wait = true,
    firstVisit = false,
    contextOptions = {},
  } = options;
  const context = await browser.newContext({
    viewport,
    deviceScaleFactor,
    serviceWorkers,
    hasTouch: true,
    ...contextOptions,
  });
  const page = await context.newPage();
  const errors = [];
  const allowed = (text) => allow.some((re) => re.test(text));
  page.on('console', (msg) => {
    if (msg.type() !== 'error') return;
    const where = msg.location()?.url || '';
    const text = `${msg.text()}${where ? ` (${where})` : ''}`;
    if (!allowed(text)) errors.push(`console: ${text}`);
  });
  page.on('pageerror', (err) => {
    const text = err.stack || err.message || String(err);
    if (!allowed(text)) errors.push(`page: ${text}`);
  });
  // A first launch greets the user with the introduction over the bottom bar;
  // other tests start as a returning user unless they ask for a first visit.
  if (!firstVisit) {
    await page.addInitScript(() => {
      try {
        if (localStorage.getItem('kc.TimesAppWasOpened') === null) localStorage.setItem('kc.TimesAppWasOpened', '1');
      } catch {
        // Storage refused: the app starts as on a first launch.
      }
    });
  }
  if (route) await route(page);
  await page.goto(url);
  if (wait) await waitReady(page);
  return {
    page,
    context,
    errors,
    close: () => context.close(),
  };
}

export async function waitReady(page, timeout = 15000) {
  await page.waitForFunction(() => globalThis.kcHost && (globalThis.kcHost.ready || globalThis.kcHost.crashed), null, {
    timeout,
  });
  const crashed = await page.evaluate(() => globalThis.kcHost.crashed);
  if (crashed) throw new Error(`the app crashed: ${await page.locator('.crash').innerText()}`);
}

// Resolves once no frame is scheduled and the page has painted.
export async function settle(page) {
  await page.waitForFunction(() => globalThis.kcHost && globalThis.kcHost.idle);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
}

export function el(page, name) {
  return page.locator(`[data-el="${name}"]`).first();
}

// Taps the element the system calls name and waits for its effect to be drawn.
export async function tap(page, name) {
  await el(page, name).click();
  await settle(page);
}

// Takes the bottom notification away as the keyboard does: it takes no tap
// (a tap goes through it), and leaves by itself after a few seconds.
export async function dismissNotice(page) {
  await el(page, 'notfBottomPanel').press('Enter');
  await settle(page);
}

// Takes the bottom notification away, so that it covers nothing, and says
// what it said ('' when none is shown).
export async function notice(page) {
  if (!(await isShown(page, 'notfBottomPanel'))) return '';
  const said = await text(page, 'notfBottomtext');
  await dismissNotice(page);
  return said;
}

// The text an element shows, without the spaces around it.
export async function text(page, name) {
  return (await el(page, name).innerText()).trim();
}

// A cell's life in whole percent, as its bar says it.
export async function life(page, cell) {
  return Number(await el(page, `${cell}_lifebar`).getAttribute('aria-valuenow'));
}

// A cell's condition badges, drawn from its title.
export async function badges(page, cell) {
  return (await el(page, `${cell}_conditions`).getAttribute('title')) ?? '';
}

export async function classes(page, name) {
  return ((await el(page, name).getAttribute('class')) || '').split(/\s+/).filter(Boolean);
}

export async function computedStyle(page, name, property) {
  return el(page, name).evaluate((node, p) => getComputedStyle(node).getPropertyValue(p), property);
}

export async function isShown(page, name) {
  return el(page, name).isVisible();
}

// The element's box on the page as it stands.
export function rect(page, name) {
  return el(page, name).evaluate((n) => {
    const r = n.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
}

// Whether two boxes (as rect gives them) share any area.
export function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether a tap at the middle of the element reaches it, not something over it.
export function reachable(page, name) {
  return el(page, name).evaluate((n) => {
    const r = n.getBoundingClientRect();
    const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return !!hit && n.contains(hit);
  });
}

export async function screenshot(page, file) {
  await mkdir(SCREENSHOTS, { recursive: true });
  const path = join(SCREENSHOTS, file);
  await settle(page);
  await page.screenshot({ path });
  return path;
}

// The picture id of catalogue entry 0, from the content the build generated.
export async function firstCatalogueIcon() {
  const text = await readFile(join(BUILD, 'native', 'gen', 'content_data.cpp'), 'utf8');
  const designated = /\.icon\s*=\s*"((?:[^"\\]|\\.)*)"/.exec(text);
  if (designated) return designated[1];
  // Positional initialisers: name, ref_name, desc, icon.
  const first = /monsters\.push_back\(\s*(?:MonsterSpec\s*)?\{([^}]*)\}/.exec(text);
  const strings = first ? [...first[1].matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1]) : [];
  if (strings.length < 4) throw new Error('cannot find the first monster in content_data.cpp');
  return strings[3];
}

// Serves the site and launches chromium once for the tests of one file, and
// closes both after them. The returned object fills in before the first test.
export function useSiteAndBrowser() {
  const env = { server: null, browser: null, url: '' };
  before(async () => {
    env.server = await startSite();
    env.browser = await launchBrowser();
    env.url = env.server.url;
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.close();
  });
  return env;
}

// A test on a fresh app in env's browser (read when the test runs): the body
// gets the page and the app; any console or page error fails it; the app's
// context is closed whatever happens. Without options (openApp's), the app
// opens on a phone.
export function appTest(env, name, options, body) {
  if (typeof options === 'function') [options, body] = [{}, options];
  test(name, async () => {
    const app = await openApp(env.browser, env.url, options);
    try {
      await body(app.page, app);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
}

// Two creatures of the game master's own, stored as the app stores them, with
// pictures no gallery entry of the boards uses.
export const CREATURES = JSON.stringify({
  v: 1,
  creatures: [
    {
      id: 'c-bog',
      name: 'Bog Hag',
      challenge: 1,
      armorClass: 13,
      initiativeBonus: 1,
      attackBonus: 3,
      damage: [1, 6],
      resistanceClass: 'basic',
      picture: 'cat',
    },
    {
      id: 'c-ram',
      name: 'Ram King',
      challenge: 2,
      armorClass: 14,
      initiativeBonus: 0,
      attackBonus: 4,
      damage: [2, 8],
      resistanceClass: 'average',
      picture: 'camel',
    },
  ],
});

export const CELLS = ['cell_1', 'cell_2', 'cell_3', 'cell_4', 'cell_5', 'cell_6'];

// The board cells shown now, in fill order.
export async function shownCells(page) {
  const out = [];
  for (const name of CELLS) if (await isShown(page, name)) out.push(name);
  return out;
}

// The names the shown cells carry, in fill order.
export async function names(page) {
  const out = [];
  for (const cell of await shownCells(page)) out.push(await text(page, `${cell}_name`));
  return out;
}

// Puts the entries of the gallery's first page, by slot, on the board one after the other.
export async function pick(page, ...slots) {
  await tap(page, 'galleryIcon');
  for (const slot of slots) await tap(page, `galleryItem_0_${slot}`);
  await tap(page, 'closeGalleryBt');
}

// Selects the cell and hits it hard until its monster leaves the board.
export async function kill(page, cell) {
  await tap(page, cell);
  for (let i = 0; i < 10 && (await isShown(page, cell)); i++) await tap(page, 'heavyHitBt');
}

// Opens the selected monster's panel, taps each of buttons in it and closes it.
export async function inMonsterPanel(page, ...buttons) {
  await tap(page, 'infoPanelBt');
  for (const button of buttons) await tap(page, button);
  await tap(page, 'charInfoPanelCloseBt');
}

// Opens the full stat block of the monster of cell, or of the selected one.
export async function openStatBlock(page, cell) {
  if (cell) await tap(page, cell);
  await tap(page, 'infoPanelBt');
  await tap(page, 'fullInfoBt');
}

// The heroes of the table, stored before the app starts as its heroes panel
// stores them: openApp options, to spread beside the others.
export function heroes(list) {
  return {
    route: (page) =>
      page.addInitScript((h) => {
        if (localStorage.getItem('kc.Heroes') === null) localStorage.setItem('kc.Heroes', JSON.stringify(h));
      }, list),
  };
}

// Types each [name, initiative] into the open heroes panel and adds it.
export async function addHeroes(page, list) {
  for (const [name, init] of list) {
    await el(page, 'heroNewName').locator('input').fill(name);
    await el(page, 'heroNewInit').locator('input').fill(String(init));
    await settle(page);
    await tap(page, 'heroAddBt');
  }
}
