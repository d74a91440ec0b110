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
//
// The nodes are made by elements.js, their properties set by appliers.js,
// their pictures come from pictures.js and the focus around dialogs is kept
// by focus.js; what depends on a whole batch is done here.

import {
  applyElement,
  applyFlags,
  applyMotion,
  applyWidgets,
  percentOf,
  restartMotions,
  setClasses,
} from './appliers.js';
import { createElementRecord } from './elements.js';
import { moveFocus, trapTab } from './focus.js';
import { PicturePack } from './pictures.js';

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
    this.doc.addEventListener('keydown', (e) => trapTab(e, this.doc, this.elements.values()));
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
    if (this.dialogsMoved.length) moveFocus(this.doc, this.dialogsMoved, focused);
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
    const rec = createElementRecord(this.doc, item);
    this.attach(rec, item);
    this.elements.set(item.id, rec);
    return rec;
  }

  // Puts a new element's node into its parent's, before the parent's tail;
  // a top-level one goes onto the page, or waits with the batch's detached.
  attach(rec, item) {
    const node = rec.node;
    const parent = item.parent >= 0 ? this.elements.get(item.parent) : null;
    if (parent?.tail) parent.node.insertBefore(node, parent.tail);
    else if (parent) parent.node.appendChild(node);
    else if (this.detached) this.detached.push(node);
    else this.container.appendChild(node);
    // A text inside a button ends with a blank, so that the texts of its parts
    // stay words of their own in the name it is read out by ("Goblin CR 1/4",
    // not "GoblinCR 1/4"); on screen the blank collapses.
    if (rec.text && parent?.kinds.has('button')) node.appendChild(this.doc.createTextNode(' '));
  }

  update(rec, item) {
    if ('shown' in item) {
      const wasHidden = rec.node.hidden;
      rec.node.hidden = !item.shown;
      if (rec.dialog && wasHidden !== rec.node.hidden && !rec.isNew) this.dialogsMoved?.push(rec);
    }
    applyElement(rec, item);
    if (Array.isArray(item.order)) {
      rec.order = item.order;
      this.reordered?.add(rec);
    }
    applyWidgets(rec, item, this.pictures);
    applyFlags(rec, item);
    const again = applyMotion(rec, item, this.doc);
    if ('reveal' in item && item.reveal !== rec.reveals) {
      rec.reveals = item.reveal;
      if (item.reveal) this.revealed?.push(rec);
    }
    setClasses(rec);
    restartMotions(rec, again);
    rec.isNew = false;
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
    if (rec) rec.node.style.setProperty('--pct', percentOf(t));
    this.input.slide(id, Number(t.value), e.timeStamp);
  }

  onChange(e) {
    const t = e.target;
    if (!(t instanceof HTMLSelectElement) || !t.dataset.kcId) return;
    this.input.choose(Number(t.dataset.kcId), t.selectedIndex, e.timeStamp);
  }
}
