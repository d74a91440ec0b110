// The generic renderer: mirrors the scene's element tree as DOM. C++ reports the
// elements changed since the last batch as a JSON array; each object carries
// only the element's current properties, and new elements also their parent,
// name and widget kinds. The renderer knows widgets, never what the app is
// about: its look comes from the CSS classes the scene names in `style`.
//
// DOM per element: <button> for a button, <div> otherwise; inside it, in this
// order, the sprite layer of an image, the text of a label, the track and
// <input type=range> of a slider, the <input> of a text field or the <select>
// of a dropdown, then the
// children.
// Every node carries data-el with the element's name.
//
// A motion played once (the class motion-<name>, its time in --motion-time)
// is reported back when its animation kc-motion-<name> ends; an element that
// asks to be revealed is scrolled to the start of the box that scrolls it.
//
// Hidden panels are built when first shown: the children of an element whose
// node is hidden wait as plain records (their latest properties merged) and
// become DOM the first time that node is shown. The children of an element of
// the style "data" (controllers and content, which the page never draws) wait
// for good. So a node exists for every
// element whose parent has ever been shown; what lies deeper inside a panel
// never opened has no node yet, and node(id) answers null for it.

import { renderRichText } from './richtext.js';

// A motion is the class anim-<name> with a rule of its own in the page's
// styles, the one place that names them; any other name sets no class.
const ANIMATION_RULE = /\.anim-([a-z][a-z0-9-]*)/g;
let knownAnimations = null;
function animationExists(doc, name) {
  if (!knownAnimations || !knownAnimations.size) {
    knownAnimations = new Set();
    const walk = (rules) => {
      for (const rule of rules) {
        if (rule.selectorText) for (const m of rule.selectorText.matchAll(ANIMATION_RULE)) knownAnimations.add(m[1]);
        if (rule.cssRules) walk(rule.cssRules);
      }
    };
    for (const sheet of doc.styleSheets) {
      try {
        walk(sheet.cssRules);
      } catch {
        // A sheet of another origin keeps its rules to itself.
      }
    }
  }
  return knownAnimations.has(name);
}
// Picture ids become file names; anything else could reach outside res/pics.
const SAFE_ID = /^[A-Za-z0-9_.-]{1,100}$/;

function cssColor(rgba, fallback) {
  if (!Array.isArray(rgba) || rgba.length < 3) return fallback;
  const ch = (v) => Math.round(Math.min(1, Math.max(0, Number(v) || 0)) * 255);
  const a = rgba.length > 3 ? Math.min(1, Math.max(0, Number(rgba[3]) || 0)) : 1;
  return `rgba(${ch(rgba[0])}, ${ch(rgba[1])}, ${ch(rgba[2])}, ${a})`;
}

function layoutSize(units) {
  const n = Number(units);
  return n > 0 && Number.isFinite(n) ? `calc(var(--u) * ${n})` : '';
}

// The pictures of res/pics come packed in one resource, res/pics.json
// (picture id -> SVG text), fetched once: one request where there were
// hundreds. The pictures of the first board come with the page itself (a
// JSON block the build writes into index.html), so the board is drawn with
// them; the pack is fetched once that board is on the screen (load()), or at
// once when a shown picture is not among the page's (a fight that came back
// with other monsters). Each picture becomes a data: URL the first time it is
// drawn (a blob: URL costs more to make, and an SVG image drawn for the
// screenshot can reach only data: URLs). A picture layer waiting for its
// picture paints nothing: its tint alone would be a solid square.
// When the pack cannot be had, each picture comes from its own file instead.
const PICTURE_PACK = 'res/pics.json';
const FIRST_PICTURES = 'kc-first-pictures';

function inlinePictures(doc) {
  try {
    const text = doc?.getElementById(FIRST_PICTURES)?.textContent;
    const pictures = text ? JSON.parse(text) : null;
    return pictures && typeof pictures === 'object' && !Array.isArray(pictures) ? pictures : {};
  } catch {
    // A broken block: the pack brings them all.
    return {};
  }
}

export class PicturePack {
  constructor(doc = globalThis.document) {
    this.first = inlinePictures(doc);
    this.pack = null;
    this.failed = false;
    this.urls = new Map();
    this.waiting = new Map(); // sprite node -> picture id
    this.expected = new Set(); // ids of pictures the page is drawing
    this.loading = null;
    // Called once no picture waits any more (the host draws the frame).
    this.onArrived = null;
  }

  // Fetches the pack, once; the host asks when the first board is on the
  // screen, so that the rest of the pictures never hold it up.
  load() {
    if (this.loading) return;
    this.loading = fetch(PICTURE_PACK)
      .then((r) => (r.ok ? r.json() : Promise.reject(new Error(`HTTP ${r.status}`))))
      .then((pack) => {
        if (!pack || typeof pack !== 'object') throw new Error('not a picture pack');
        this.pack = pack;
      })
      .catch((err) => {
        console.warn(`pictures: ${err.message || err}; each comes from its own file`);
        this.failed = true;
      })
      .finally(() => {
        const waiting = this.waiting;
        this.waiting = new Map();
        for (const [sprite, id] of waiting) this.show(sprite, id);
        this.onArrived?.();
      });
  }

  // True while a picture layer on the screen still waits for its picture.
  shownWaiting() {
    for (const sprite of this.waiting.keys())
      if (sprite.isConnected && sprite.checkVisibility?.() !== false) return true;
    return false;
  }

  // The CSS url() of a picture, or null while the pack is on its way.
  url(id) {
    if (this.urls.has(id)) return this.urls.get(id);
    if (this.expected.has(id)) return null;
    if (this.failed) return `url("res/pics/${id}.svg")`;
    const svg = Object.prototype.hasOwnProperty.call(this.first, id) ? this.first[id] : this.pack?.[id];
    if (svg === undefined && !this.pack) return null;
    // A picture the pack lacks is asked of its own file, which may still exist.
    const url =
      typeof svg === 'string'
        ? `url("data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}")`
        : `url("res/pics/${id}.svg")`;
    this.urls.set(id, url);
    return url;
  }

  show(sprite, id) {
    const url = this.url(id);
    if (url === null) {
      this.waiting.set(sprite, id);
      sprite.style.visibility = 'hidden';
      return;
    }
    this.waiting.delete(sprite);
    sprite.style.maskImage = url;
    sprite.style.webkitMaskImage = url;
    sprite.style.visibility = '';
  }

  // A picture the page draws itself (a QR code): sprites that show it wait
  // from expect(id) until define(id, svg) brings it.
  expect(id) {
    if (!this.urls.has(id)) this.expected.add(id);
  }

  define(id, svg) {
    this.expected.delete(id);
    this.urls.set(id, `url("data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}")`);
    for (const [sprite, waitingFor] of [...this.waiting]) if (waitingFor === id) this.show(sprite, id);
  }

  clear(sprite) {
    this.waiting.delete(sprite);
    sprite.style.maskImage = '';
    sprite.style.webkitMaskImage = '';
    sprite.style.visibility = '';
  }
}

export class Renderer {
  // container: the DOM node the scene's root goes into.
  // input: { click(id, at), slide(id, value, at), choose(id, index, at),
  // type(id, text, at), submit(id, at) }, called on
  // user input with the event's time stamp.
  constructor(container, input) {
    this.container = container;
    this.input = input;
    this.elements = new Map();
    // Elements not built yet: id -> { item, kids }, see waitOrCreate().
    this.waiting = new Map();
    this.doc = container.ownerDocument;
    this.pictures = new PicturePack(this.doc);
    container.addEventListener('click', (e) => this.onClick(e));
    container.addEventListener('input', (e) => this.onInput(e));
    container.addEventListener('change', (e) => this.onChange(e));
    container.addEventListener('keydown', (e) => this.onKeyDown(e));
    container.addEventListener('animationend', (e) => this.onAnimationEnd(e));
    // Tab is caught on the document: focus may sit on the page outside the app.
    this.doc.addEventListener('keydown', (e) => this.trapTab(e));
  }

  // Applies one batch (a JSON text or an already parsed array).
  apply(batch) {
    const items = typeof batch === 'string' ? JSON.parse(batch) : batch;
    if (!Array.isArray(items)) return 0;
    // New top-level elements are built while detached and put on the page at
    // the end, so a big first batch costs no layout work on the way.
    this.detached = [];
    this.dialogsMoved = [];
    this.reordered = new Set();
    this.revealed = [];
    const focused = this.doc.activeElement;
    for (const item of items) {
      if (!item || typeof item.id !== 'number') continue;
      let rec = this.elements.get(item.id);
      if (!rec) {
        rec = this.waitOrCreate(item);
        if (!rec) continue;
      }
      this.update(rec, item);
      this.buildWhenShown(rec);
    }
    if (this.detached.length) this.container.append(...this.detached);
    this.detached = null;
    // After the whole batch, so that children new in it stand in their places too.
    for (const rec of this.reordered) this.applyOrder(rec);
    this.reordered = null;
    if (this.dialogsMoved.length) this.moveFocus(this.dialogsMoved, focused);
    this.dialogsMoved = null;
    for (const rec of this.revealed) this.reveal(rec.node);
    this.revealed = null;
    return items.length;
  }

  // The DOM node of an element id, for the host and its tests.
  node(id) {
    const rec = this.elements.get(id);
    return rec ? rec.node : null;
  }

  // A new element inside a hidden node, or inside one not built yet, waits;
  // an update of a waiting element is merged into its record. Returns the
  // record to update when the element has a node.
  waitOrCreate(item) {
    const waiting = this.waiting.get(item.id);
    if (waiting) {
      Object.assign(waiting.item, item);
      return null;
    }
    if (!item.new) return null;
    const parentId = item.parent;
    const host = this.waiting.get(parentId) ?? this.elements.get(parentId);
    if (host && (host.item || host.node.hidden || host.neverDrawn)) {
      // The batch is parsed afresh for this call, so its object can be kept.
      this.waiting.set(item.id, { item, kids: [] });
      (host.kids ??= []).push(item.id);
      return null;
    }
    return this.create(item);
  }

  // Builds the waiting children of a node that is shown now, in the order they
  // came, and theirs in turn while they are shown too.
  buildWhenShown(rec) {
    if (!rec.kids?.length || rec.node.hidden || rec.neverDrawn) return;
    const kids = rec.kids;
    rec.kids = [];
    for (const id of kids) {
      const waiting = this.waiting.get(id);
      if (!waiting) continue;
      this.waiting.delete(id);
      const child = this.create(waiting.item);
      this.update(child, waiting.item);
      child.kids = waiting.kids;
      this.buildWhenShown(child);
    }
    if (rec.order) this.applyOrder(rec);
  }

  // Moves the children's nodes into the order C++ gave them; children not
  // built yet take their place when they are.
  // A node already in its place stays put, so a small change moves few.
  applyOrder(rec) {
    let prev = null;
    for (const id of rec.order) {
      const child = this.elements.get(id);
      if (!child || child.node.parentNode !== rec.node) continue;
      const place = prev ? prev.nextSibling : [...rec.node.children].find((n) => n.dataset.kcId !== undefined);
      if (child.node !== place) rec.node.insertBefore(child.node, place ?? rec.tail ?? null);
      prev = child.node;
    }
  }

  create(item) {
    const kinds = new Set(Array.isArray(item.kinds) ? item.kinds : []);
    const doc = this.doc;
    // A tap area takes taps on itself but is no control: a <div>, never in the Tab order.
    const area = kinds.has('button') && item.area === true;
    const node = doc.createElement(kinds.has('button') && !area ? 'button' : 'div');
    if (kinds.has('button')) {
      if (!area) node.type = 'button';
      node.dataset.kcButton = '';
    }
    if (area) node.dataset.kcArea = '';
    node.dataset.el = String(item.name ?? '');
    node.dataset.kcId = String(item.id);
    const rec = { id: item.id, node, kinds, style: '', anim: '', plays: 0, flags: new Set(), isNew: true };

    if (kinds.has('image')) {
      rec.sprite = doc.createElement('span');
      rec.sprite.className = 'kc-sprite';
      rec.sprite.hidden = true;
      node.appendChild(rec.sprite);
    }
    if (kinds.has('label')) {
      rec.text = doc.createElement('span');
      rec.text.className = 'kc-text';
      node.appendChild(rec.text);
    }
    if (kinds.has('slider') && item.display) {
      // A gauge: the same boxes as a slider, exposed as a meter with its value,
      // and nothing a key or a pointer can move.
      rec.flags.add('kc-slider');
      rec.flags.add('kc-meter');
      rec.meter = true;
      const track = doc.createElement('div');
      track.className = 'kc-track';
      const fill = doc.createElement('div');
      fill.className = 'kc-fill';
      track.appendChild(fill);
      node.setAttribute('role', 'meter');
      // A blank after what the gauge holds (a cell's initiative), for the same
      // reason as the blank after a text inside a button (below).
      rec.tail = doc.createTextNode(' ');
      node.append(track, rec.tail);
    } else if (kinds.has('slider')) {
      // The slider is drawn with plain boxes (the track, its fill, the thumb),
      // so that it looks the same on every browser and in a captured picture;
      // an invisible range input over it takes the user's moves.
      rec.flags.add('kc-slider');
      const track = doc.createElement('div');
      track.className = 'kc-track';
      const fill = doc.createElement('div');
      fill.className = 'kc-fill';
      const thumb = doc.createElement('div');
      thumb.className = 'kc-thumb';
      track.append(fill, thumb);
      rec.control = doc.createElement('input');
      rec.control.type = 'range';
      rec.control.className = 'kc-range';
      rec.control.dataset.kcId = String(item.id);
      node.append(track, rec.control);
    } else if (kinds.has('textfield')) {
      // A text of several lines is a <textarea>; its kind never changes.
      rec.control = doc.createElement(item.input === 'multiline' ? 'textarea' : 'input');
      rec.control.className = 'kc-input';
      rec.control.autocomplete = 'off';
      rec.control.spellcheck = false;
      rec.control.dataset.kcId = String(item.id);
      rec.control.dataset.kcText = '';
      node.appendChild(rec.control);
    } else if (kinds.has('dropdown')) {
      rec.control = doc.createElement('select');
      rec.control.className = 'kc-select';
      rec.control.dataset.kcId = String(item.id);
      node.appendChild(rec.control);
    }

    const parent = item.parent >= 0 ? this.elements.get(item.parent) : null;
    if (parent?.tail) parent.node.insertBefore(node, parent.tail);
    else if (parent) parent.node.appendChild(node);
    else if (this.detached) this.detached.push(node);
    else this.container.appendChild(node);
    // A text inside a button ends with a blank, so that the texts of its parts
    // stay words of their own in the name it is read out by ("Goblin CR 1/4",
    // not "GoblinCR 1/4"); on screen the blank collapses.
    if (rec.text && parent?.kinds.has('button')) node.appendChild(doc.createTextNode(' '));
    this.elements.set(item.id, rec);
    return rec;
  }

  update(rec, item) {
    const node = rec.node;
    if ('shown' in item) {
      const wasHidden = node.hidden;
      node.hidden = !item.shown;
      if (rec.dialog && wasHidden !== node.hidden && !rec.isNew) this.dialogsMoved?.push(rec);
    }
    if ('role' in item) this.setRole(rec, String(item.role ?? ''));
    if ('style' in item) {
      rec.style = String(item.style ?? '');
      rec.neverDrawn = rec.style.split(/\s+/).includes('data');
    }
    if ('title' in item) this.setTitle(rec, String(item.title ?? ''));
    if ('description' in item) {
      const d = String(item.description ?? '');
      if (d) {
        node.setAttribute('aria-description', d);
        node.title = d;
      } else {
        node.removeAttribute('aria-description');
      }
    }
    if (Array.isArray(item.order)) {
      rec.order = item.order;
      this.reordered?.add(rec);
    }
    if ('w' in item || 'h' in item) {
      node.style.width = layoutSize(item.w);
      node.style.height = layoutSize(item.h);
    }

    if (rec.text && 'text' in item && item.text !== rec.lastText) {
      rec.lastText = item.text;
      renderRichText(rec.text, item.text);
      if (rec.kinds.has('button') && rec.title) this.setTitle(rec, rec.title);
    }
    if (rec.sprite) this.updateImage(rec, item);
    if (rec.kinds.has('button') && 'clickable' in item) {
      node.disabled = !item.clickable;
    }
    if (rec.meter) this.updateMeter(rec, item);
    else if (rec.kinds.has('slider')) this.updateSlider(rec, item);
    if (rec.kinds.has('dropdown')) this.updateDropdown(rec, item);
    if (rec.kinds.has('textfield')) this.updateTextField(rec, item);
    if ('layout' in item) {
      for (const l of ['row', 'column', 'grid']) rec.flags.delete(`layout-${l}`);
      if (['row', 'column', 'grid'].includes(item.layout)) rec.flags.add(`layout-${item.layout}`);
    }
    if ('tween' in item) {
      if (item.tween) rec.flags.add('tween-blink');
      else rec.flags.delete('tween-blink');
    }
    let restart = false;
    if ('anim' in item) {
      const anim = typeof item.anim === 'string' && animationExists(this.doc, item.anim) ? item.anim : '';
      if (anim !== rec.anim) rec.anim = anim;
    }
    if ('plays' in item && item.plays !== rec.plays) {
      restart = rec.plays !== 0 || item.plays !== 0;
      rec.plays = item.plays;
    }
    // A motion played once (motion-<name>), over the time the scene gives it.
    let replay = false;
    if ('motion' in item)
      rec.motion = typeof item.motion === 'string' && /^[a-z][a-z0-9-]*$/.test(item.motion) ? item.motion : '';
    if ('motionTime' in item) node.style.setProperty('--motion-time', `${Math.max(0, Number(item.motionTime) || 0)}s`);
    if ('motionPlays' in item && item.motionPlays !== rec.motionPlays) {
      replay = rec.motionPlays !== undefined;
      rec.motionPlays = item.motionPlays;
    }
    if ('reveal' in item && item.reveal !== rec.reveals) {
      rec.reveals = item.reveal;
      if (item.reveal) this.revealed?.push(rec);
    }
    this.setClasses(rec);
    if (restart && rec.anim) {
      // Taking the class off and on again restarts a CSS animation.
      node.classList.remove(`anim-${rec.anim}`);
      void node.offsetWidth;
      node.classList.add(`anim-${rec.anim}`);
    }
    if (replay && rec.motion && !node.hidden) {
      node.classList.remove(`motion-${rec.motion}`);
      void node.offsetWidth;
      node.classList.add(`motion-${rec.motion}`);
    }
    rec.isNew = false;
  }

  setClasses(rec) {
    const classes = [rec.style];
    for (const f of rec.flags) classes.push(f);
    if (rec.anim) classes.push(`anim-${rec.anim}`);
    if (rec.motion) classes.push(`motion-${rec.motion}`);
    const name = classes.filter(Boolean).join(' ');
    if (rec.node.className !== name) rec.node.className = name;
  }

  // What an element is to assistive technology: a heading, a dialog (modal for
  // the keyboard, or a sheet that leaves the screen around it usable) or a
  // status line read out politely.
  setRole(rec, role) {
    const node = rec.node;
    rec.dialog = role === 'dialog' ? 'modal' : role === 'sheet' ? 'sheet' : null;
    for (const a of ['role', 'aria-level', 'aria-modal', 'aria-live', 'tabindex']) node.removeAttribute(a);
    if (role === 'heading1' || role === 'heading2') {
      node.setAttribute('role', 'heading');
      node.setAttribute('aria-level', role === 'heading1' ? '1' : '2');
    } else if (rec.dialog) {
      node.setAttribute('role', 'dialog');
      node.setAttribute('aria-modal', rec.dialog === 'modal' ? 'true' : 'false');
      if (!node.hasAttribute('aria-label')) this.labelByHeading(rec);
    } else if (role === 'status') {
      node.setAttribute('role', 'status');
      node.setAttribute('aria-live', 'polite');
    } else if (role === 'region') {
      // It scrolls on its own: the keyboard can reach it to scroll it.
      node.setAttribute('role', 'region');
      node.setAttribute('tabindex', '0');
      rec.region = true;
    }
  }

  // A dialog without a title of its own is named by its first heading.
  labelByHeading(rec) {
    const heading = rec.node.querySelector('[role="heading"]');
    if (!heading) return;
    if (!heading.id) heading.id = `kc-heading-${heading.dataset.kcId}`;
    rec.node.setAttribute('aria-labelledby', heading.id);
  }

  // After a batch: a dialog that opened takes the focus (its first control), and
  // one that closed gives it back to the control that had it before.
  moveFocus(moved, focused) {
    const visible = (n) => n && n.isConnected && n.getClientRects().length > 0;
    for (const rec of moved) {
      if (!rec.node.hidden) {
        if (!rec.node.hasAttribute('aria-labelledby') && !rec.node.hasAttribute('aria-label')) this.labelByHeading(rec);
        if (focused && !rec.node.contains(focused) && focused !== this.doc.body) rec.opener = focused;
        const target = this.focusables(rec.node)[0];
        if (target && !rec.node.contains(this.doc.activeElement)) target.focus({ preventScroll: true });
      } else {
        const active = this.doc.activeElement;
        const lost = !active || active === this.doc.body || rec.node.contains(active) || !visible(active);
        const opener = rec.opener;
        rec.opener = null;
        if (lost && visible(opener)) opener.focus({ preventScroll: true });
      }
    }
  }

  focusables(root) {
    return [...root.querySelectorAll('button, input, select, textarea, [tabindex]:not([tabindex="-1"])')].filter(
      (n) => !n.disabled && n.getClientRects().length > 0,
    );
  }

  // Tab and Shift+Tab go round inside the top open modal dialog.
  trapTab(e) {
    if (e.key !== 'Tab') return;
    let top = null;
    for (const rec of this.elements.values())
      if (rec.dialog === 'modal' && !rec.node.hidden && rec.node.getClientRects().length > 0)
        if (!top || top.node.compareDocumentPosition(rec.node) & Node.DOCUMENT_POSITION_FOLLOWING) top = rec;
    if (!top) return;
    const inside = this.focusables(top.node);
    if (!inside.length) return;
    const at = inside.indexOf(this.doc.activeElement);
    let next = null;
    if (at < 0) next = e.shiftKey ? inside[inside.length - 1] : inside[0];
    else if (!e.shiftKey && at === inside.length - 1) next = inside[0];
    else if (e.shiftKey && at === 0) next = inside[inside.length - 1];
    if (!next) return;
    e.preventDefault();
    next.focus();
  }

  setTitle(rec, title) {
    const target = rec.control || rec.node;
    rec.title = title;
    if (rec.kinds.has('button') || rec.control || rec.meter || rec.dialog || rec.region) {
      // A button that shows its own text is named by that text first.
      const shown = rec.kinds.has('button') && rec.text ? rec.text.textContent.trim() : '';
      const name = shown && title && !title.includes(shown) ? `${shown}, ${title}` : title;
      if (name) target.setAttribute('aria-label', name);
      else target.removeAttribute('aria-label');
    } else if (rec.kinds.has('image')) {
      if (title) {
        rec.node.setAttribute('role', 'img');
        rec.node.setAttribute('aria-label', title);
      } else {
        rec.node.removeAttribute('role');
        rec.node.removeAttribute('aria-label');
      }
    }
    if (title) rec.node.title = title;
    else rec.node.removeAttribute('title');
  }

  updateImage(rec, item) {
    if ('sprite' in item) {
      const id = String(item.sprite ?? '');
      const ok = SAFE_ID.test(id);
      rec.node.dataset.sprite = ok ? id : '';
      if (ok) this.pictures.show(rec.sprite, id);
      else this.pictures.clear(rec.sprite);
      rec.hasSprite = ok;
    }
    if ('tint' in item) {
      // White is no tint: the picture keeps the colour its style gives it.
      const t = item.tint;
      const white = Array.isArray(t) && t.length >= 3 && t.slice(0, 4).every((v) => Number(v) === 1);
      if (white) rec.node.style.removeProperty('--tint');
      else rec.node.style.setProperty('--tint', cssColor(t, 'rgba(255, 255, 255, 1)'));
    }
    if ('backdrop' in item) {
      if (item.backdrop) rec.flags.delete('no-backdrop');
      else rec.flags.add('no-backdrop');
    }
    rec.sprite.hidden = !rec.hasSprite || rec.flags.has('no-backdrop');
  }

  updateSlider(rec, item) {
    const input = rec.control;
    if ('min' in item) rec.min = Number(item.min) || 0;
    if ('max' in item) rec.max = Number(item.max) || 0;
    input.min = String(rec.min ?? 0);
    input.max = String(rec.max ?? 1);
    if ('whole' in item) input.step = item.whole ? '1' : 'any';
    if ('value' in item) input.value = String(item.value);
    if ('fill' in item) rec.node.style.setProperty('--fill', cssColor(item.fill, 'rgba(255, 255, 255, 1)'));
    rec.node.style.setProperty('--pct', this.percentOf(input));
  }

  updateMeter(rec, item) {
    const node = rec.node;
    for (const key of ['min', 'max', 'value']) if (key in item) rec[key] = Number(item[key]) || 0;
    const min = rec.min ?? 0;
    const max = rec.max ?? 1;
    const value = Math.min(max, Math.max(min, rec.value ?? min));
    node.setAttribute('aria-valuemin', String(min));
    node.setAttribute('aria-valuemax', String(max));
    node.setAttribute('aria-valuenow', String(value));
    if ('fill' in item) node.style.setProperty('--fill', cssColor(item.fill, 'rgba(255, 255, 255, 1)'));
    const pct = max > min ? ((value - min) / (max - min)) * 100 : 0;
    node.style.setProperty('--pct', `${Math.min(100, Math.max(0, pct))}%`);
  }

  updateTextField(rec, item) {
    const field = rec.control;
    if ('input' in item && field instanceof HTMLTextAreaElement) {
      field.enterKeyHint = 'enter';
    } else if ('input' in item) {
      field.type = item.input === 'search' ? 'search' : 'text';
      field.inputMode = item.input === 'number' ? 'numeric' : item.input === 'search' ? 'search' : 'text';
      field.enterKeyHint = item.input === 'search' ? 'search' : 'done';
    }
    if ('placeholder' in item) field.placeholder = String(item.placeholder ?? '');
    if ('maxlength' in item && Number(item.maxlength) > 0) field.maxLength = Number(item.maxlength);
    // The system's text wins unless it is what the user just typed.
    if ('value' in item && field.value !== String(item.value ?? '')) field.value = String(item.value ?? '');
  }

  updateDropdown(rec, item) {
    const select = rec.control;
    if (Array.isArray(item.options)) {
      const doc = this.doc;
      const options = item.options.map((text, i) => {
        const o = doc.createElement('option');
        o.value = String(i);
        o.textContent = String(text);
        return o;
      });
      select.replaceChildren(...options);
    }
    if ('value' in item) select.selectedIndex = Number(item.value) || 0;
  }

  onClick(e) {
    const button = e.target.closest('[data-kc-button]');
    if (!button || !this.container.contains(button) || button.disabled) return;
    this.input.click(Number(button.dataset.kcId), e.timeStamp);
  }

  // A motion's own animation (kc-motion-<name>) ran to its end on its node.
  onAnimationEnd(e) {
    const node = e.target;
    const rec = node instanceof HTMLElement && node.dataset.kcId ? this.elements.get(Number(node.dataset.kcId)) : null;
    if (!rec || rec.node !== node || !rec.motion || e.animationName !== `kc-motion-${rec.motion}`) return;
    this.input.motionEnded?.(rec.id, rec.motionPlays ?? 0);
  }

  // Scrolls the nearest box that scrolls node sideways so that node stands at
  // its start, what follows it in view after it; nothing else scrolls, the
  // page stays where it is.
  reveal(node) {
    if (node.hidden || !node.isConnected) return;
    for (let box = node.parentElement; box && box !== this.container; box = box.parentElement) {
      const overflow = getComputedStyle(box).overflowX;
      if ((overflow !== 'auto' && overflow !== 'scroll') || box.scrollWidth <= box.clientWidth) continue;
      const b = box.getBoundingClientRect();
      const n = node.getBoundingClientRect();
      box.scrollLeft += n.left - b.left - Math.max(0, Math.min(4, b.width - n.width));
      return;
    }
  }

  onKeyDown(e) {
    const t = e.target;
    if (e.key !== 'Enter' || !(t instanceof HTMLInputElement) || !('kcText' in t.dataset)) return;
    e.preventDefault();
    this.input.submit?.(Number(t.dataset.kcId), e.timeStamp);
  }

  onInput(e) {
    const t = e.target;
    if ((t instanceof HTMLInputElement || t instanceof HTMLTextAreaElement) && 'kcText' in t.dataset) {
      this.input.type?.(Number(t.dataset.kcId), t.value, e.timeStamp);
      return;
    }
    if (!(t instanceof HTMLInputElement) || t.type !== 'range' || !t.dataset.kcId) return;
    const id = Number(t.dataset.kcId);
    const rec = this.elements.get(id);
    if (rec) rec.node.style.setProperty('--pct', this.percentOf(t));
    this.input.slide(id, Number(t.value), e.timeStamp);
  }

  onChange(e) {
    const t = e.target;
    if (!(t instanceof HTMLSelectElement) || !t.dataset.kcId) return;
    this.input.choose(Number(t.dataset.kcId), t.selectedIndex, e.timeStamp);
  }

  percentOf(input) {
    const min = Number(input.min);
    const max = Number(input.max);
    const pct = max > min ? ((Number(input.value) - min) / (max - min)) * 100 : 0;
    return `${Math.min(100, Math.max(0, pct))}%`;
  }
}
