// The generic renderer in chromium, fed batches directly: how each widget kind
// becomes DOM, that only what a batch names changes, and that nothing in a
// batch can reach outside the element it describes.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openApp, startSite } from './harness.mjs';

let site;
let browser;
let app;
before(async () => {
  site = await startSite();
  browser = await launchBrowser();
  app = await openApp(browser, site.url);
});
after(async () => {
  await app?.close();
  await browser?.close();
  await site?.close();
});

// Ids far above the scene's own, under a parent of their own.
const ROOT = 900000;
const apply = (batch) => app.page.evaluate((b) => globalThis.kcHost.apply(b), batch);
const node = (name) => app.page.locator(`[data-el="${name}"]`);
const props = (name, fn, arg) => node(name).evaluate(fn, arg);

describe('renderer', () => {
  before(async () => {
    await apply([
      {
        id: ROOT,
        new: true,
        parent: -1,
        name: 'testRoot',
        kinds: ['layout'],
        shown: true,
        style: 'test-root',
        layout: 'column',
      },
      {
        id: ROOT + 1,
        new: true,
        parent: ROOT,
        name: 'testButton',
        kinds: ['button', 'image', 'label'],
        shown: true,
        style: 'text-button',
        title: 'Heavy hit',
        clickable: true,
        sprite: 'crossed-swords',
        tint: [1, 0, 0, 0.5],
        backdrop: true,
        text: 'Heavy',
      },
      {
        id: ROOT + 2,
        new: true,
        parent: ROOT,
        name: 'testSlider',
        kinds: ['slider'],
        shown: true,
        style: 'slider',
        value: 25,
        min: 0,
        max: 50,
        whole: true,
        fill: [0, 1, 0, 1],
      },
      {
        id: ROOT + 3,
        new: true,
        parent: ROOT,
        name: 'testDropdown',
        kinds: ['dropdown'],
        shown: true,
        style: '',
        title: 'Environment',
        options: ['Forest', '<b>Cave</b>', 'Swamp'],
        value: 2,
      },
      {
        id: ROOT + 4,
        new: true,
        parent: ROOT,
        name: 'testPicture',
        kinds: ['image', 'animator', 'tween'],
        shown: false,
        style: 'cell-picture',
        sprite: '../../etc/passwd',
        tint: [1, 1, 1, 1],
        backdrop: true,
        anim: 'bob',
        plays: 0,
        tween: true,
        w: 0,
        h: 111,
      },
    ]);
  });

  test('a button is a <button> with its accessible name, picture and text', async () => {
    const b = await props('testButton', (n) => ({
      tag: n.tagName,
      label: n.getAttribute('aria-label'),
      disabled: n.disabled,
      drawn: n.querySelector('.kc-sprite svg path') !== null,
      tint: n.style.getPropertyValue('--tint'),
      text: n.querySelector('.kc-text').textContent,
      order: [...n.children].map((c) => c.className),
    }));
    assert.equal(b.tag, 'BUTTON');
    assert.equal(b.label, 'Heavy hit');
    assert.equal(b.disabled, false);
    // The picture comes from the pack, drawn inline.
    assert.equal(b.drawn, true);
    assert.equal(b.tint, 'rgba(255, 0, 0, 0.5)');
    assert.equal(b.text, 'Heavy');
    assert.deepEqual(b.order, ['kc-sprite', 'kc-text']);
  });

  test('a batch changes only what it names', async () => {
    await apply([{ id: ROOT + 1, clickable: false, backdrop: false }]);
    const b = await props('testButton', (n) => ({
      disabled: n.disabled,
      classes: n.className,
      sprite: n.querySelector('.kc-sprite').hidden,
      text: n.querySelector('.kc-text').textContent,
    }));
    assert.deepEqual(b, { disabled: true, classes: 'text-button no-backdrop', sprite: true, text: 'Heavy' });
    await apply([{ id: ROOT + 1, clickable: true, backdrop: true, style: 'text-button damage' }]);
    assert.equal(await props('testButton', (n) => n.className), 'text-button damage');
  });

  test('a slider draws its value and range, and a dropdown its options as text', async () => {
    const s = await props('testSlider', (n) => {
      const i = n.querySelector('input[type=range]');
      return {
        min: i.min,
        max: i.max,
        step: i.step,
        value: i.value,
        pct: n.style.getPropertyValue('--pct'),
        fill: n.style.getPropertyValue('--fill'),
        classes: n.className,
      };
    });
    assert.deepEqual(s, {
      min: '0',
      max: '50',
      step: '1',
      value: '25',
      pct: '50%',
      fill: 'rgba(0, 255, 0, 1)',
      classes: 'slider kc-slider',
    });
    const d = await props('testDropdown', (n) => {
      const sel = n.querySelector('select');
      return {
        options: [...sel.options].map((o) => o.textContent),
        index: sel.selectedIndex,
        bold: sel.querySelectorAll('b').length,
        label: sel.getAttribute('aria-label'),
      };
    });
    assert.deepEqual(d, { options: ['Forest', '<b>Cave</b>', 'Swamp'], index: 2, bold: 0, label: 'Environment' });
  });

  test('hidden elements, sizes, motions and the blink', async () => {
    const p = await props('testPicture', (n) => ({
      hidden: n.hidden,
      height: n.style.height,
      width: n.style.width,
      classes: n.className,
      mask: n.querySelector('.kc-sprite').style.maskImage,
      tint: n.style.getPropertyValue('--tint'),
    }));
    // A picture id that is not a plain name draws nothing rather than a path.
    assert.deepEqual(p, {
      hidden: true,
      height: 'calc(var(--u) * 111)',
      width: '',
      classes: 'cell-picture tween-blink anim-bob',
      mask: '',
      tint: '',
    });
    await apply([{ id: ROOT + 4, shown: true, anim: 'nonsense', tween: false }]);
    assert.deepEqual(await props('testPicture', (n) => [n.hidden, n.className]), [false, 'cell-picture']);
  });

  test('a new play restarts the motion', async () => {
    await apply([{ id: ROOT + 4, anim: 'shiver' }]);
    const restarted = await app.page.evaluate(async (id) => {
      const n = document.querySelector('[data-el="testPicture"]');
      let seen = 0;
      n.addEventListener('animationstart', () => (seen += 1));
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const before = seen;
      globalThis.kcHost.apply([{ id, plays: 1 }]);
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return { before, after: seen, classes: n.className };
    }, ROOT + 4);
    assert.equal(restarted.classes, 'cell-picture anim-shiver');
    assert.ok(restarted.after > restarted.before, 'the animation did not start again');
  });

  test('a hidden panel is drawn when first shown, with what changed meanwhile, in order', async () => {
    const P = ROOT + 50;
    await apply([
      { id: P, new: true, parent: ROOT, name: 'lazyPanel', kinds: ['layout'], shown: false, style: 'panel' },
      { id: P + 1, new: true, parent: P, name: 'lazyFirst', kinds: ['label'], shown: true, style: '', text: 'one' },
      { id: P + 2, new: true, parent: P, name: 'lazyInner', kinds: ['layout'], shown: false, style: '' },
      {
        id: P + 3,
        new: true,
        parent: P + 2,
        name: 'lazyDeep',
        kinds: ['button', 'label'],
        shown: true,
        style: '',
        text: 'deep',
        clickable: true,
      },
      { id: P + 4, new: true, parent: P, name: 'lazyLast', kinds: ['label'], shown: true, style: '', text: 'last' },
    ]);
    const names = () =>
      app.page.evaluate(() => [...document.querySelectorAll('[data-el^="lazy"]')].map((n) => n.dataset.el));
    assert.deepEqual(await names(), ['lazyPanel'], 'only the hidden panel itself has a node');
    await apply([
      { id: P + 1, text: 'changed while hidden' },
      { id: P + 3, text: 'deeper' },
    ]);
    await apply([{ id: P, shown: true }]);
    assert.deepEqual(await names(), ['lazyPanel', 'lazyFirst', 'lazyInner', 'lazyLast']);
    assert.equal(await node('lazyFirst').locator('.kc-text').textContent(), 'changed while hidden');
    await apply([{ id: P + 2, shown: true }]);
    assert.deepEqual(await names(), ['lazyPanel', 'lazyFirst', 'lazyInner', 'lazyDeep', 'lazyLast']);
    assert.equal(await node('lazyDeep').locator('.kc-text').textContent(), 'deeper');
    // Hidden again, it keeps its nodes.
    await apply([{ id: P, shown: false }]);
    assert.equal((await names()).length, 5);
  });

  test('what a "data" element carries is never drawn, whatever its children say', async () => {
    const D = ROOT + 70;
    await apply([
      { id: D, new: true, parent: ROOT, name: 'dataHolder', kinds: ['layout'], shown: true, style: 'data' },
      { id: D + 1, new: true, parent: D, name: 'dataChild', kinds: ['label'], shown: true, style: '', text: 'kept' },
      {
        id: D + 2,
        new: true,
        parent: D + 1,
        name: 'dataGrandchild',
        kinds: ['label'],
        shown: true,
        style: '',
        text: 'deep',
      },
    ]);
    await apply([
      { id: D + 1, shown: true, text: 'still kept' },
      { id: D, shown: true },
    ]);
    const names = await app.page.evaluate(() =>
      [...document.querySelectorAll('[data-el^="data"]')].map((n) => n.dataset.el),
    );
    assert.deepEqual(names, ['dataHolder']);
  });

  test('batches for unknown elements and malformed objects are ignored', async () => {
    const applied = await apply([
      { id: ROOT + 99, text: 'orphan' },
      null,
      { name: 'no id' },
      { id: ROOT + 1, text: 'Still here' },
    ]);
    assert.equal(applied, 4);
    assert.equal(await node('testButton').locator('.kc-text').textContent(), 'Still here');
    assert.deepEqual(app.errors, []);
  });
});
