// The page on a phone in portrait and landscape and on a tablet: the main
// screen fits without scrolling, controls are big enough to tap at a table,
// what opens over the board leaves the controls in use and the selected monster
// in view, text is big enough and reads on what it is drawn on, nothing moves
// for a reader who asked for less motion, and screenshots of each
// (build/screenshots) show what a user sees.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  appTest,
  el,
  isShown,
  LANDSCAPE,
  openApp,
  openStatBlock,
  overlap,
  PHONE,
  pick,
  reachable,
  rect,
  screenshot,
  settle,
  TABLET,
  tap,
  useSiteAndBrowser,
} from './harness.mjs';

const VIEWPORTS = [
  ['phone', PHONE],
  ['landscape', LANDSCAPE],
  ['tablet', TABLET],
];
const TOUCH_MIN = 48;

// The site and the browser, shared by the tests of this file.
const env = useSiteAndBrowser();

// Shown buttons smaller than a fingertip, by name.
function smallButtons(page) {
  return page.evaluate((min) => {
    const out = [];
    for (const b of document.querySelectorAll('button[data-el]')) {
      const r = b.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      if (r.width < min - 0.5 || r.height < min - 0.5)
        out.push(`${b.dataset.el} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
    }
    return out;
  }, TOUCH_MIN);
}

function overflow(page) {
  return page.evaluate(() => {
    const s = document.scrollingElement;
    return { x: s.scrollWidth - innerWidth, y: s.scrollHeight - innerHeight };
  });
}

// The part of an element that lies outside the viewport, in CSS px.
function outside(page, name) {
  return el(page, name).evaluate((n) => {
    const r = n.getBoundingClientRect();
    return Math.max(0, -r.left, -r.top, r.right - innerWidth, r.bottom - innerHeight);
  });
}

describe('layout', () => {
  for (const [name, viewport] of VIEWPORTS) {
    appTest(
      env,
      `${name} ${viewport.width}x${viewport.height}`,
      { viewport, deviceScaleFactor: 2 },
      async (page, app) => {
        await screenshot(page, `${name}-board.png`);
        assert.deepEqual(await overflow(page), { x: 0, y: 0 }, 'the page scrolls');
        for (const part of ['topBar', 'cell_1', 'bottomBar'])
          assert.equal(await outside(page, part), 0, `${part} is cut off`);
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');

        // Five more monsters from the gallery fill the board.
        await tap(page, 'galleryIcon');
        await screenshot(page, `${name}-gallery.png`);
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');
        for (let i = 0; i < 5; i++) await tap(page, 'galleryItem_0_0');
        await tap(page, 'closeGalleryBt');
        await screenshot(page, `${name}-full.png`);
        assert.deepEqual(await overflow(page), { x: 0, y: 0 }, 'the page scrolls');
        for (let c = 1; c <= 6; c++) {
          assert.ok(await el(page, `cell_${c}`).isVisible(), `cell_${c} is not shown`);
          assert.equal(await outside(page, `cell_${c}`), 0, `cell_${c} is cut off`);
        }

        // A selected monster: the damage bar takes the dice bar's place.
        await tap(page, 'cell_1');
        await screenshot(page, `${name}-selected.png`);
        assert.equal(await outside(page, 'damageBtsPanel'), 0, 'the damage bar is cut off');
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');

        await tap(page, 'optionsBt');
        await screenshot(page, `${name}-options.png`);
        assert.deepEqual(await smallButtons(page), [], 'buttons below 48 px');
        await tap(page, 'optionsPanelCloseBt');
      },
    );
  }
});

// The devices at the table: a phone upright and turned, a tablet on its stand.
const TABLE = [
  ['phone', { width: 390, height: 844 }],
  ['phone-landscape', { width: 844, height: 390 }],
  ['tablet-landscape', { width: 1024, height: 768 }],
];
const TUTORIALS = ['helpMainBt', 'helpCharInfoBt', 'helpDamageBt', 'helpResBt', 'helpEncounterBt', 'helpGeneratorBt'];

// Opens the app at a viewport, runs the steps on its page and closes it; the
// page must log no error on the way.
async function atTable(viewport, steps) {
  const app = await openApp(env.browser, env.url, { viewport });
  try {
    await steps(app.page);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
}

// Six monsters on the board, their initiative rolled (so the turn strip shows).
async function fullBoard(page) {
  await pick(page, 0, 0, 0, 0, 0);
  await tap(page, 'nextRoundBt');
}

// The shown message panels that overlap a shown tutorial highlight.
function textOverHighlights(page) {
  return page.evaluate(() => {
    const shown = (sel) => [...document.querySelectorAll(sel)].filter((n) => n.checkVisibility());
    const out = [];
    for (const m of shown('.message')) {
      const a = m.getBoundingClientRect();
      for (const b of shown('.tutorial-blinker').map((n) => [n.dataset.el, n.getBoundingClientRect()])) {
        if (a.left < b[1].right && b[1].left < a.right && a.top < b[1].bottom && b[1].top < a.bottom) {
          out.push(`${m.dataset.el} over ${b[0]}`);
        }
      }
    }
    return out;
  });
}

// Shown text drawn below the smallest size, as "element size text".
function smallText(page, min) {
  return page.evaluate((least) => {
    const out = new Set();
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let t = walker.nextNode(); t; t = walker.nextNode()) {
      const p = t.parentElement;
      if (!t.textContent.trim() || !p.checkVisibility()) continue;
      const size = parseFloat(getComputedStyle(p).fontSize);
      if (size < least - 0.01) out.add(`${p.closest('[data-el]')?.dataset.el} ${size}px ${t.textContent.trim()}`);
    }
    return [...out];
  }, min);
}

// Shown text cut off by a box that clips it (a box that scrolls shows all of
// it), and words that spill out of their button. Text hidden on purpose for
// screen readers (clipped to nothing) does not count.
function cutText(page) {
  return page.evaluate(() => {
    const out = new Set();
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const outside = (r, b) =>
      r.left < b.left - 1 || r.right > b.right + 1 || r.top < b.top - 1 || r.bottom > b.bottom + 1;
    for (let t = walker.nextNode(); t; t = walker.nextNode()) {
      const p = t.parentElement;
      if (!t.textContent.trim() || !p.checkVisibility()) continue;
      const range = document.createRange();
      range.selectNodeContents(t);
      const rects = [...range.getClientRects()];
      const name = `${p.closest('[data-el]')?.dataset.el} "${t.textContent.trim().slice(0, 20)}"`;
      let hidden = false;
      for (let a = p; a && !hidden; a = a.parentElement) hidden = getComputedStyle(a).clipPath.startsWith('inset(50%');
      if (hidden) continue;
      let clipper = null;
      for (let a = p; a && a !== document.body && !clipper; a = a.parentElement) {
        const cs = getComputedStyle(a);
        if (a !== p && /auto|scroll/.test(cs.overflowX + cs.overflowY)) break;
        if (/hidden|clip/.test(cs.overflowX + cs.overflowY) && rects.some((r) => outside(r, a.getBoundingClientRect())))
          clipper = a;
      }
      if (clipper) out.add(`${name} cut by ${clipper.dataset.el || clipper.className}`);
      const button = p.closest('button');
      if (button && rects.some((r) => outside(r, button.getBoundingClientRect())))
        out.add(`${name} spills out of its button`);
    }
    return [...out];
  });
}

const lin = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
const luminance = ([r, g, b]) => 0.2126 * lin(r / 255) + 0.7152 * lin(g / 255) + 0.0722 * lin(b / 255);
function contrast(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The initiative's colour and, at points across it, the colour drawn behind
// it: its own plate where it has an opaque one, else the bar's fill where the
// fill reaches, else the empty track.
function initiativeColours(page, cell) {
  return el(page, `${cell}_lifebar`).evaluate((bar) => {
    const rgba = (css) => (css.match(/[\d.]+/g) || []).map(Number);
    const opaque = (css) => {
      const c = rgba(css);
      return c.length === 3 || (c.length === 4 && c[3] === 1) ? c.slice(0, 3) : null;
    };
    const text = bar.querySelector('.init-label .kc-text');
    const fill = bar.querySelector('.kc-fill');
    const track = bar.querySelector('.kc-track');
    let plate = null;
    for (let n = text; n && n !== bar && !plate; n = n.parentElement)
      plate = opaque(getComputedStyle(n).backgroundColor);
    const r = text.getBoundingClientRect();
    const fillRight = fill.getBoundingClientRect().right;
    const behind = [0.1, 0.5, 0.9].map((f) => {
      if (plate) return plate;
      const x = r.left + f * r.width;
      return opaque(getComputedStyle(x < fillRight ? fill : track).backgroundColor);
    });
    return {
      fill: getComputedStyle(fill).backgroundColor,
      text: rgba(getComputedStyle(text).color).slice(0, 3),
      behind,
    };
  });
}

describe('layout at the table', () => {
  for (const [name, viewport] of TABLE) {
    test(`${name} ${viewport.width}x${viewport.height}: the stat block beside the controls`, async () => {
      await atTable(viewport, async (page) => {
        await fullBoard(page);
        await screenshot(page, `${name}-table-board.png`);
        // The rightmost monster of the board, in one row or in two.
        await tap(page, 'cell_6');
        await openStatBlock(page);
        await screenshot(page, `${name}-table-stat.png`);
        const panel = await rect(page, 'charInfoPanel');
        assert.ok(!overlap(panel, await rect(page, 'damageBtsPanel')), 'the stat block covers the damage bar');
        assert.ok(await reachable(page, 'heavyHitBt'), 'a tap on the heavy hit lands on something else');
        if (viewport.width > viewport.height) {
          assert.ok(!overlap(panel, await rect(page, 'cell_6')), 'the stat block covers the selected monster');
        }
        const life = () => el(page, 'cell_6_lifebar').getAttribute('aria-valuenow');
        const before = await life();
        await tap(page, 'weakHitBt');
        assert.notEqual(await life(), before, 'the weak hit under the open stat block did nothing');
        // The gallery, opened to replace the selected monster, stands beside it too.
        await tap(page, 'charInfoPanelCloseBt');
        await tap(page, 'galleryIcon');
        if (viewport.width > viewport.height) {
          const gallery = await rect(page, 'monsterGalleryPanel');
          assert.ok(!overlap(gallery, await rect(page, 'cell_6')), 'the gallery covers the selected monster');
        }
      });
    });

    test(`${name} ${viewport.width}x${viewport.height}: tutorial text beside what it points at`, async () => {
      await atTable(viewport, async (page) => {
        await fullBoard(page);
        await tap(page, 'optionsBt');
        for (const tutorial of TUTORIALS) {
          if (!(await isShown(page, 'tutorialHelpPanel'))) {
            if (!(await isShown(page, 'optionsPanel'))) await tap(page, 'optionsBt');
            await tap(page, 'tutorialsBt');
          }
          await tap(page, tutorial);
          for (let step = 0; step < 10 && (await isShown(page, 'tutorialPanel')); step++) {
            assert.deepEqual(await textOverHighlights(page), [], `${tutorial}, page ${step + 1}`);
            if (tutorial === 'helpDamageBt' && step === 1) await screenshot(page, `${name}-table-tutorial.png`);
            await tap(page, (await isShown(page, 'infoPanelTop')) ? 'infoTopBt' : 'infoBt');
          }
          // The main tutorial leaves its last page up; the monster panel stays open.
          if (await isShown(page, 'infoPanel')) await tap(page, 'infoBt');
          if (await isShown(page, 'charInfoPanel')) await tap(page, 'charInfoPanelCloseBt');
        }
      });
    });
  }

  test('a tablet in landscape holds all six monsters in one row, in their fill order', async () => {
    await atTable(TABLE[2][1], async (page) => {
      await fullBoard(page);
      const cells = [];
      for (let c = 1; c <= 6; c++) cells.push(await rect(page, `cell_${c}`));
      for (let c = 1; c < 6; c++) {
        assert.ok(cells[c].left >= cells[c - 1].right - 0.5, `cell_${c + 1} is not right of cell_${c}`);
        assert.ok(Math.abs(cells[c].bottom - cells[0].bottom) < 1, `cell_${c + 1} stands in another row`);
      }
    });
  });

  test('no text is drawn below 12 px', async () => {
    await atTable(TABLE[0][1], async (page) => {
      const states = [];
      const look = async (state) => states.push(...(await smallText(page, 12)).map((t) => `${state}: ${t}`));
      await fullBoard(page);
      await tap(page, 'cell_1');
      await look('board');
      await openStatBlock(page);
      await tap(page, 'charDiceBt');
      await tap(page, 'charDiceBt');
      await look('stat block');
      await tap(page, 'charInfoPanelCloseBt');
      await tap(page, 'clearSelectionBt');
      // Each die leaves its marker, a small size tag, in the expression.
      await tap(page, 'dicesBt');
      for (const die of ['d4Bt', 'd6Bt', 'd8Bt', 'd12Bt', 'd20Bt']) await tap(page, die);
      await tap(page, 'bonusBt');
      await look('dice tray');
      await tap(page, 'dicesPanelCloseBt');
      await tap(page, 'generatorPanelBt');
      await tap(page, 'sliderlvltext');
      await look('generator');
      await tap(page, 'generatorPanelCloseBt');
      await tap(page, 'heroesBt');
      await look('heroes');
      await tap(page, 'heroesPanelCloseBt');
      await tap(page, 'optionsBt');
      await look('options');
      assert.deepEqual(states, []);
    });
  });

  test('the initiative reads at 4.5:1 on every colour of the life bar', async () => {
    await atTable(TABLE[0][1], async (page) => {
      await tap(page, 'nextRoundBt');
      await tap(page, 'cell_1');
      assert.notEqual((await el(page, 'cell_1_init').innerText()).trim(), '', 'the first monster rolled no initiative');
      // A normal hit, then weak ones: a monster without resistance goes from
      // 100 % to 50 % and 16 %, one with more resistance through more steps.
      const seen = new Set();
      for (let hit = 0; hit < 40 && (await isShown(page, 'cell_1')); hit++) {
        const { fill, text, behind } = await initiativeColours(page, 'cell_1');
        seen.add(fill);
        for (const back of behind) {
          const ratio = contrast(text, back);
          assert.ok(ratio >= 4.5, `the initiative at ${ratio.toFixed(2)}:1 on a bar filled ${fill}`);
        }
        await tap(page, hit === 0 ? 'normalHitBt' : 'weakHitBt');
      }
      assert.equal(seen.size, 3, `life-bar colours seen: ${[...seen].join(', ')}`);
    });
  });

  test('with reduced motion nothing moves, and the selection is a steady outline', async () => {
    await atTable(TABLE[0][1], async (page) => {
      const running = () =>
        page.evaluate(() =>
          document
            .getAnimations()
            .filter((a) => a.playState === 'running')
            .map((a) => `${a.effect?.target?.dataset?.el} ${a.animationName || ''}`),
        );
      await tap(page, 'cell_1');
      assert.ok((await running()).length > 0, 'nothing moves even without the setting: the check checks nothing');
      await page.emulateMedia({ reducedMotion: 'reduce' });
      await settle(page);
      assert.deepEqual(await running(), [], 'a selected monster');
      const frame = await el(page, 'cell_1_blink').evaluate((n) => {
        const cs = getComputedStyle(n);
        return { outline: cs.outlineStyle, width: parseFloat(cs.outlineWidth), opacity: cs.opacity };
      });
      assert.deepEqual(frame, { outline: 'solid', width: 3, opacity: '1' });
      await tap(page, 'optionsBt');
      await tap(page, 'moreBt');
      assert.deepEqual(await running(), [], 'the emblem of the second options panel');
      await tap(page, 'optionsPanel2CloseBt');
      await tap(page, 'tutorialsBt');
      await tap(page, 'helpMainBt');
      await tap(page, 'infoBt');
      await tap(page, 'infoBt');
      assert.ok(await isShown(page, 'blinkerDmg1'));
      assert.deepEqual(await running(), [], 'the tutorial highlights');
    });
  });

  for (const [name, viewport] of TABLE) {
    test(`${name} ${viewport.width}x${viewport.height} at twice the text size: no text cut off`, async () => {
      await atTable(viewport, async (page) => {
        await fullBoard(page);
        // The reader's text size: every text size of the page follows it.
        await page.evaluate(() => {
          document.documentElement.style.fontSize = '200%';
        });
        await tap(page, 'cell_1');
        await screenshot(page, `${name}-text200-board.png`);
        const cut = (await cutText(page)).map((t) => `board: ${t}`);
        assert.deepEqual(await overflow(page), { x: 0, y: 0 }, 'the page scrolls');
        // A short screen may scroll to its bottom bar, but it gets there.
        await el(page, 'heavyHitBt').scrollIntoViewIfNeeded();
        assert.ok(await reachable(page, 'heavyHitBt'), 'the heavy hit cannot be tapped');
        await openStatBlock(page);
        await screenshot(page, `${name}-text200-stat.png`);
        cut.push(...(await cutText(page)).map((t) => `stat block: ${t}`));
        await tap(page, 'charInfoPanelCloseBt');
        await tap(page, 'optionsBt');
        cut.push(...(await cutText(page)).map((t) => `options: ${t}`));
        assert.deepEqual(cut, []);
      });
    });
  }
});
