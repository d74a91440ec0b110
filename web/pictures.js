// The picture store of the renderer: where the picture layers of the scene's
// images get their pictures from.

// The pictures of res/pics come packed in one resource, res/pics.json
// (picture id -> SVG text), fetched once: one request where there were
// hundreds. The pictures of the first board come with the page itself (a
// JSON block the build writes into index.html), so the board is drawn with
// them; the pack is fetched once that board is on the screen and the module's
// second file is in (load(), which the host asks for), or at
// once when a shown picture is not among the page's (a fight that came back
// with other monsters). A picture is drawn inline: its SVG element itself,
// parsed once and copied into each layer that shows it, filled with the tint.
// Drawn as a mask instead, each picture would be an SVG document of its own
// for the browser to build, the largest part of the first board's style work.
// A picture layer waiting for its picture paints nothing: its tint alone
// would be a solid square. When the pack cannot be had, each picture comes
// from its own file instead, as a mask; so does a picture the page draws
// itself (a QR code), as a data: URL.
const PICTURE_PACK = 'res/pics.json';
// What a picture drawn inline may hold: shapes, and no attribute that runs,
// fetches or links anything.
const DRAWING_ELEMENTS = new Set(['svg', 'g', 'path', 'circle', 'ellipse', 'rect', 'line', 'polyline', 'polygon']);
const plainDrawing = (root) =>
  [root, ...root.querySelectorAll('*')].every(
    (node) =>
      DRAWING_ELEMENTS.has(node.localName) &&
      [...node.attributes].every((a) => !/^(on|href$|style$)/i.test(a.localName)),
  );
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
    this.drawings = new Map(); // picture id -> its parsed <svg>, copied into each layer
    this.defined = new Set(); // ids of the pictures the page draws itself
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

  // The picture's SVG element, or null for one the page and the pack do not
  // hold as SVG text (or not yet: the pack may be on its way).
  drawing(id) {
    if (this.drawings.has(id)) return this.drawings.get(id);
    if (this.defined.has(id) || this.failed) return null;
    const svg = Object.prototype.hasOwnProperty.call(this.first, id) ? this.first[id] : this.pack?.[id];
    if (typeof svg !== 'string') return null;
    const root = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
    let drawing = null;
    // Only a drawing: a picture that does not parse, or one that holds more
    // than shapes, is shown as a mask instead.
    if (root.localName === 'svg' && plainDrawing(root)) {
      drawing = document.importNode(root, true);
      drawing.setAttribute('aria-hidden', 'true');
      drawing.setAttribute('focusable', 'false');
    }
    this.drawings.set(id, drawing);
    return drawing;
  }

  show(sprite, id) {
    const drawing = this.drawing(id);
    const url = drawing ? null : this.url(id);
    if (!drawing && url === null) {
      this.waiting.set(sprite, id);
      sprite.style.visibility = 'hidden';
      return;
    }
    this.waiting.delete(sprite);
    if (drawing) {
      // The same picture sent again (its tint changed, say) keeps its drawing.
      if (sprite.dataset.kcDrawn !== id) sprite.replaceChildren(drawing.cloneNode(true));
      sprite.dataset.kcDrawn = id;
      sprite.style.maskImage = '';
      sprite.style.webkitMaskImage = '';
    } else {
      sprite.replaceChildren();
      delete sprite.dataset.kcDrawn;
      sprite.style.maskImage = url;
      sprite.style.webkitMaskImage = url;
    }
    sprite.style.visibility = '';
  }

  // A picture the page draws itself (a QR code): sprites that show it wait
  // from expect(id) until define(id, svg) brings it.
  expect(id) {
    if (!this.urls.has(id)) this.expected.add(id);
  }

  define(id, svg) {
    this.expected.delete(id);
    this.defined.add(id);
    this.urls.set(id, `url("data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}")`);
    for (const [sprite, waitingFor] of [...this.waiting]) if (waitingFor === id) this.show(sprite, id);
  }

  clear(sprite) {
    this.waiting.delete(sprite);
    sprite.replaceChildren();
    delete sprite.dataset.kcDrawn;
    sprite.style.maskImage = '';
    sprite.style.webkitMaskImage = '';
    sprite.style.visibility = '';
  }
}
