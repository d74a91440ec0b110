// Rich text of labels. Only three tags format: <color=...>...</color>,
// <size=...>...</size> and <br> (a newline breaks the line too). Every other
// character shows as text, including anything that looks like markup: the DOM
// is built from text nodes, never from HTML. A tag without its partner, or one
// that closes across another, shows as text as well. The label's string is
// never changed; this only decides how it looks.

// Sizes in the labels are font units of the toolkit, where a label's own text
// is this big; they become em, so a size follows the label's CSS font size.
const REFERENCE_SIZE = 14;
const MIN_EM = 0.5;
const MAX_EM = 4;
// The smallest text the page draws (12 px at the browser's default size).
const MIN_FONT = '0.75rem';

// Colour names the toolkit's rich text knows, plus the CSS spellings of grey.
const COLOR_NAMES = {
  aqua: '#00ffff',
  black: '#000000',
  blue: '#0000ff',
  brown: '#a52a2a',
  cyan: '#00ffff',
  darkblue: '#0000a0',
  fuchsia: '#ff00ff',
  green: '#008000',
  grey: '#808080',
  gray: '#808080',
  lightblue: '#add8e6',
  lime: '#00ff00',
  magenta: '#ff00ff',
  maroon: '#800000',
  navy: '#000080',
  olive: '#808000',
  orange: '#ffa500',
  purple: '#800080',
  red: '#ff0000',
  silver: '#c0c0c0',
  teal: '#008080',
  white: '#ffffff',
  yellow: '#ffff00',
};

function unquote(value) {
  let v = value.trim();
  if (v.length >= 2 && (v[0] === '"' || v[0] === "'") && v[v.length - 1] === v[0]) v = v.slice(1, -1).trim();
  return v;
}

// A CSS colour for a tag's value, or null when it cannot be read. Lenient on
// purpose: a blank after "=", and seven hex digits (the first six count), as
// the app's own texts are written.
export function parseColor(value) {
  const v = unquote(value).toLowerCase();
  if (v.startsWith('#')) {
    const hex = v.slice(1);
    if (!/^[0-9a-f]+$/.test(hex)) return null;
    switch (hex.length) {
      case 3:
      case 4:
        return '#' + [...hex].map((c) => c + c).join('');
      case 6:
      case 8:
        return '#' + hex;
      case 7:
        return '#' + hex.slice(0, 6);
      default:
        return null;
    }
  }
  return Object.prototype.hasOwnProperty.call(COLOR_NAMES, v) ? COLOR_NAMES[v] : null;
}

// A CSS font size (in em) for a tag's value, or null when it cannot be read:
// "8" or "8px" in toolkit units, "+2"/"-2" relative to the label, "150%", "1.5em".
export function parseSize(value) {
  const m = /^([+-]?)(\d+(?:\.\d+)?|\.\d+)(px|em|%)?$/.exec(unquote(value).toLowerCase());
  if (!m) return null;
  const [, sign, digits, unit] = m;
  const n = Number(digits);
  let em;
  if (unit === 'em') em = n;
  else if (unit === '%') em = n / 100;
  else if (sign) em = (REFERENCE_SIZE + (sign === '-' ? -n : n)) / REFERENCE_SIZE;
  else em = n / REFERENCE_SIZE;
  if (sign === '-' && unit) return null;
  if (!Number.isFinite(em) || em <= 0) return null;
  em = Math.min(MAX_EM, Math.max(MIN_EM, em));
  return `${Math.round(em * 1000) / 1000}em`;
}

const TAG = /^<(?:(br)\s*\/?|(color|size)\s*=([^<>]*)|\/(color|size)\s*)>/i;
// A tag is short; looking further than this for its end would make a text full
// of "<" slow to read.
const TAG_WINDOW = 200;
const SPECIAL = /[<\n\r]/g;

// Tags nested deeper than this show as text: a browser lays out very deep
// trees slowly, and no text of the app nests more than two.
export const MAX_DEPTH = 32;
// What one label draws at most, in characters (a line break counts as one);
// the rest is cut, and the cut shows. The longest stat block is far shorter.
export const MAX_SHOWN = 20000;
export const CUT_MARK = ' … [text cut]';

// The text as tokens, in one pass: plain runs, breaks, and opening and closing
// tags. A closing tag pairs with the innermost open tag when that one is of its
// kind; tags that find no partner keep partner -1 and show as text.
function tokenize(text) {
  const tokens = [];
  const open = [];
  let i = 0;
  let runStart = 0;
  const flush = (end) => {
    if (end > runStart) tokens.push({ kind: 'text', text: text.slice(runStart, end) });
  };
  while (i < text.length) {
    SPECIAL.lastIndex = i;
    const found = SPECIAL.exec(text);
    if (!found) break;
    i = found.index;
    const c = text[i];
    if (c !== '<') {
      flush(i);
      tokens.push({ kind: 'br' });
      i += c === '\r' && text[i + 1] === '\n' ? 2 : 1;
      runStart = i;
      continue;
    }
    const m = TAG.exec(text.slice(i, i + TAG_WINDOW));
    if (!m) {
      i += 1;
      continue;
    }
    flush(i);
    const [raw, br, openTag, openValue, closeTag] = m;
    if (br) {
      tokens.push({ kind: 'br' });
    } else if (openTag) {
      open.push(tokens.length);
      tokens.push({ kind: 'open', tag: openTag.toLowerCase(), value: openValue, raw, partner: -1 });
    } else {
      const tag = closeTag.toLowerCase();
      const token = { kind: 'close', tag, raw, partner: -1 };
      const top = open.length ? tokens[open[open.length - 1]] : null;
      if (top && top.tag === tag) {
        top.partner = tokens.length;
        token.partner = open.pop();
      }
      tokens.push(token);
    }
    i += raw.length;
    runStart = i;
  }
  flush(text.length);
  return tokens;
}

// The text as a tree: {type:'text', text}, {type:'br'},
// {type:'span', tag:'color'|'size', color, size, children} and, last, a
// {type:'cut', text} where the text was cut. A span whose value cannot be read
// keeps color/size null: its text shows unformatted. Neighbouring text pieces
// are one node. Linear in the length of the text, and built without recursion,
// so no text can exhaust the stack.
export function parseRichText(input, { maxShown = MAX_SHOWN, maxDepth = MAX_DEPTH } = {}) {
  const tokens = tokenize(input == null ? '' : String(input));
  const root = { type: 'root', children: [] };
  const stack = [root];
  const asText = new Set(); // closing tags whose opening tag was too deep
  let shown = 0;
  let cut = false;

  const addText = (t) => {
    const room = maxShown - shown;
    if (t.length > room) {
      // Never between the two halves of a surrogate pair.
      let end = room;
      const code = t.charCodeAt(end - 1);
      if (end > 0 && code >= 0xd800 && code <= 0xdbff) end -= 1;
      t = t.slice(0, end);
      cut = true;
    }
    if (!t) return;
    shown += t.length;
    const children = stack[stack.length - 1].children;
    const last = children[children.length - 1];
    if (last && last.type === 'text') last.text += t;
    else children.push({ type: 'text', text: t });
  };

  for (let k = 0; k < tokens.length && !cut; k++) {
    const t = tokens[k];
    if (t.kind === 'text') {
      addText(t.text);
    } else if (t.kind === 'br') {
      if (shown >= maxShown) {
        cut = true;
        break;
      }
      shown += 1;
      stack[stack.length - 1].children.push({ type: 'br' });
    } else if (t.kind === 'open') {
      if (t.partner < 0) {
        // Never closed: shows as text, and what it holds stays in its parent.
        addText(t.raw);
      } else if (stack.length > maxDepth) {
        asText.add(t.partner);
        addText(t.raw);
      } else {
        const span = { type: 'span', tag: t.tag, raw: t.raw, color: null, size: null, children: [] };
        if (t.tag === 'color') span.color = parseColor(t.value);
        else span.size = parseSize(t.value);
        stack[stack.length - 1].children.push(span);
        stack.push(span);
      }
    } else if (t.partner < 0 || asText.has(k)) {
      // A closing tag with nothing of its kind open right here.
      addText(t.raw);
    } else {
      stack.pop();
    }
  }
  if (cut) root.children.push({ type: 'cut', text: CUT_MARK });
  return root.children;
}

// Walks a tree depth first without recursion: enter(node) for every node,
// leave(node) after a span's children.
function walk(nodes, enter, leave) {
  const stack = [{ nodes, at: 0, span: null }];
  while (stack.length) {
    const top = stack[stack.length - 1];
    if (top.at === top.nodes.length) {
      stack.pop();
      if (top.span) leave(top.span);
      continue;
    }
    const n = top.nodes[top.at++];
    enter(n);
    if (n.type === 'span') stack.push({ nodes: n.children, at: 0, span: n });
  }
}

// The tree without formatting: what a reader would see.
export function plainText(nodes) {
  const out = [];
  walk(
    nodes,
    (n) => {
      if (n.type === 'text' || n.type === 'cut') out.push(n.text);
      else if (n.type === 'br') out.push('\n');
    },
    () => {},
  );
  return out.join('');
}

// Replaces the element's content with the formatted text.
export function renderRichText(element, text) {
  const doc = element.ownerDocument;
  const frag = doc.createDocumentFragment();
  const parents = [frag];
  walk(
    parseRichText(text),
    (n) => {
      const parent = parents[parents.length - 1];
      if (n.type === 'text') {
        parent.appendChild(doc.createTextNode(n.text));
      } else if (n.type === 'br') {
        parent.appendChild(doc.createElement('br'));
      } else if (n.type === 'cut') {
        const mark = doc.createElement('span');
        mark.className = 'kc-cut';
        mark.textContent = n.text;
        parent.appendChild(mark);
      } else {
        const span = doc.createElement('span');
        if (n.color) span.style.color = n.color;
        // A small size never draws below the page's smallest text.
        if (n.size) span.style.fontSize = `max(${MIN_FONT}, ${n.size})`;
        parent.appendChild(span);
        parents.push(span);
      }
    },
    () => parents.pop(),
  );
  element.replaceChildren(frag);
}
