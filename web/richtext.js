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

// Colour names the toolkit's rich text knows, plus the CSS spellings of grey.
const COLOR_NAMES = {
  aqua: '#00ffff', black: '#000000', blue: '#0000ff', brown: '#a52a2a', cyan: '#00ffff',
  darkblue: '#0000a0', fuchsia: '#ff00ff', green: '#008000', grey: '#808080', gray: '#808080',
  lightblue: '#add8e6', lime: '#00ff00', magenta: '#ff00ff', maroon: '#800000', navy: '#000080',
  olive: '#808000', orange: '#ffa500', purple: '#800080', red: '#ff0000', silver: '#c0c0c0',
  teal: '#008080', white: '#ffffff', yellow: '#ffff00',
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

// The text as a tree: {type:'text', text}, {type:'br'} and
// {type:'span', tag:'color'|'size', color, size, children}. A span whose value
// cannot be read keeps color/size null: its text shows unformatted.
export function parseRichText(input) {
  const text = input == null ? '' : String(input);
  const root = { type: 'root', children: [] };
  const stack = [root];
  let plain = '';
  const top = () => stack[stack.length - 1];
  const flush = () => {
    if (plain) top().children.push({ type: 'text', text: plain });
    plain = '';
  };

  for (let i = 0; i < text.length; ) {
    const c = text[i];
    if (c === '\n' || c === '\r') {
      flush();
      top().children.push({ type: 'br' });
      i += c === '\r' && text[i + 1] === '\n' ? 2 : 1;
      continue;
    }
    const m = c === '<' ? TAG.exec(text.slice(i, i + 200)) : null;
    if (!m) {
      plain += c;
      i += 1;
      continue;
    }
    const [raw, br, openTag, openValue, closeTag] = m;
    if (br) {
      flush();
      top().children.push({ type: 'br' });
    } else if (openTag) {
      flush();
      const tag = openTag.toLowerCase();
      const span = { type: 'span', tag, raw, color: null, size: null, children: [] };
      if (tag === 'color') span.color = parseColor(openValue);
      else span.size = parseSize(openValue);
      top().children.push(span);
      stack.push(span);
    } else if (top().type === 'span' && top().tag === closeTag.toLowerCase()) {
      flush();
      stack.pop();
    } else {
      // A closing tag with nothing of its kind open right here.
      plain += raw;
    }
    i += raw.length;
  }
  flush();

  // Tags still open at the end were never closed: they show as text, and what
  // they held moves up into their parent.
  while (stack.length > 1) {
    const span = stack.pop();
    const parent = top();
    const at = parent.children.indexOf(span);
    parent.children.splice(at, 1, { type: 'text', text: span.raw }, ...span.children);
  }
  return mergeText(root).children;
}

// Neighbouring text pieces become one, so the tree is easy to compare.
function mergeText(node) {
  if (!node.children) return node;
  const out = [];
  for (const child of node.children) {
    const c = mergeText(child);
    const last = out[out.length - 1];
    if (c.type === 'text' && last && last.type === 'text') last.text += c.text;
    else out.push(c);
  }
  node.children = out;
  return node;
}

// The tree without formatting: what a reader would see.
export function plainText(nodes) {
  return nodes.map((n) => (n.type === 'text' ? n.text : n.type === 'br' ? '\n' : plainText(n.children))).join('');
}

function build(doc, parent, nodes) {
  for (const n of nodes) {
    if (n.type === 'text') {
      parent.appendChild(doc.createTextNode(n.text));
    } else if (n.type === 'br') {
      parent.appendChild(doc.createElement('br'));
    } else {
      const span = doc.createElement('span');
      if (n.color) span.style.color = n.color;
      if (n.size) span.style.fontSize = n.size;
      build(doc, span, n.children);
      parent.appendChild(span);
    }
  }
}

// Replaces the element's content with the formatted text.
export function renderRichText(element, text) {
  const doc = element.ownerDocument;
  const frag = doc.createDocumentFragment();
  build(doc, frag, parseRichText(text));
  element.replaceChildren(frag);
}
