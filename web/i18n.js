// The page's own texts in the game master's language, and the choice of that
// language. The texts are the "web." messages of the catalogues: the build
// writes each language's to res/i18n/web.<tag>.json, and the English ones into
// the page itself (#kc-web-texts), so that the first paint needs no fetch.
// The message syntax is the catalogues' own subset: {name}, {name, number},
// {n, plural, one {...} other {...}} with # and =N, {key, select, ...}.
import shared from './services/shared.json' with { type: 'json' };

// The app's languages, in the order the options offer them.
export const LANGUAGES = Object.freeze(shared.languages.map(([tag]) => tag));
// The tests' pseudo-language: asked for by the address only.
export const PSEUDO = 'en-XA';
// The stored preference of a language the user picked (web/cpp stores it with the prefix).
export const LANGUAGE_KEY = `kc.${shared.languagePreference}`;

// The first of the browser's languages that is one of ours; English when none is.
export function browserLanguage(preferred = globalThis.navigator?.languages ?? []) {
  for (const entry of Array.isArray(preferred) ? preferred : []) {
    const lang = String(entry).toLowerCase();
    const base = lang.split('-')[0];
    if (base === 'pt') return 'pt-BR';
    if (base === 'es') return 'es';
    if (base === 'en') return 'en';
  }
  return 'en';
}

// The address's ?lang= (tests and screenshots, never stored) wins, then the
// user's stored pick, then the browser's languages.
export function chooseLanguage({ search = '', stored = null, preferred } = {}) {
  const asked = new URLSearchParams(search).get('lang');
  if (asked && (LANGUAGES.includes(asked) || asked === PSEUDO)) return asked;
  if (typeof stored === 'string' && LANGUAGES.includes(stored)) return stored;
  return browserLanguage(preferred);
}

// The stored pick, or null when nothing was picked or storage is closed.
export function storedLanguage() {
  try {
    return globalThis.localStorage?.getItem(LANGUAGE_KEY) ?? null;
  } catch {
    return null;
  }
}

// --- The formatter ---

// A reader of one message, over its text in place.
class MessageReader {
  constructor(src) {
    this.src = src;
    this.i = 0;
  }

  fail(why) {
    throw new Error(`${why} at ${this.i} of "${this.src}"`);
  }

  skipSpace() {
    while (this.i < this.src.length && /\s/.test(this.src[this.i])) this.i++;
  }

  // A quoted run after an apostrophe ('{' stays a brace), or the apostrophe itself.
  quote(inPlural) {
    const { src } = this;
    const next = src[this.i + 1];
    if (next === "'") {
      this.i += 2;
      return "'";
    }
    if (next !== '{' && next !== '}' && !(inPlural && next === '#')) {
      this.i += 1;
      return "'";
    }
    let text = '';
    this.i += 1;
    while (this.i < src.length) {
      if (src[this.i] === "'" && src[this.i + 1] === "'") {
        text += "'";
        this.i += 2;
      } else if (src[this.i] === "'") break;
      else text += src[this.i++];
    }
    this.i += 1;
    return text;
  }

  nodes(inPlural, top) {
    const { src } = this;
    const out = [];
    let text = '';
    const flush = () => {
      if (text) out.push(text);
      text = '';
    };
    while (this.i < src.length) {
      const c = src[this.i];
      if (c === "'") text += this.quote(inPlural);
      else if (c === '}') {
        if (top) this.fail('a stray }');
        break;
      } else if (c === '#' && inPlural) {
        flush();
        out.push({ hash: true });
        this.i += 1;
      } else if (c === '{') {
        flush();
        out.push(this.argument(inPlural));
      } else {
        text += c;
        this.i += 1;
      }
    }
    flush();
    return out;
  }

  word() {
    this.skipSpace();
    const start = this.i;
    while (this.i < this.src.length && !/[\s,{}]/.test(this.src[this.i])) this.i++;
    return this.src.slice(start, this.i);
  }

  expect(c, why) {
    if (this.src[this.i] !== c) this.fail(why);
    this.i += 1;
  }

  argument(inPlural) {
    this.i += 1; // {
    const name = this.word();
    this.skipSpace();
    if (this.src[this.i] === '}') {
      this.i += 1;
      return { arg: name };
    }
    this.expect(',', 'a , or } expected');
    const kind = this.word();
    this.skipSpace();
    if (kind === 'number') {
      this.expect('}', 'a } expected');
      return { arg: name, number: true };
    }
    if (kind !== 'plural' && kind !== 'select') this.fail(`an unknown kind "${kind}"`);
    this.expect(',', 'a , expected');
    return { arg: name, [kind]: this.cases(kind === 'plural' || inPlural) };
  }

  cases(inPlural) {
    const cases = new Map();
    for (;;) {
      this.skipSpace();
      if (this.src[this.i] === '}') {
        this.i += 1;
        break;
      }
      const key = this.word();
      this.skipSpace();
      if (!key || this.src[this.i] !== '{') this.fail('a case expected');
      this.i += 1;
      cases.set(key, this.nodes(inPlural, false));
      this.expect('}', 'an unclosed case');
    }
    if (!cases.has('other')) this.fail('no other case');
    return cases;
  }
}

// The message's nodes: strings, { hash }, { arg, number }, { arg, plural | select: Map of cases }.
export function parseMessage(src) {
  return new MessageReader(src).nodes(false, true);
}

const parsedCache = new Map();
const intlCache = new Map();

function intl(kind, tag, make) {
  const key = `${kind}:${tag}`;
  if (!intlCache.has(key)) {
    let made = null;
    try {
      made = make();
    } catch {
      // An engine without it: the plain forms below.
    }
    intlCache.set(key, made);
  }
  return intlCache.get(key);
}

function numberText(value, tag) {
  const form = tag === 'en' ? null : intl('number', tag, () => new Intl.NumberFormat(tag));
  return form ? form.format(value) : String(value);
}

function pluralCategory(value, tag) {
  const rules = tag === 'en' ? null : intl('plural', tag, () => new Intl.PluralRules(tag));
  return rules ? rules.select(value) : value === 1 ? 'one' : 'other';
}

function fill(nodes, args, tag, hash) {
  let out = '';
  for (const n of nodes) {
    if (typeof n === 'string') out += n;
    else if (n.hash) out += hash === undefined ? '' : numberText(hash, tag);
    else {
      const v = args?.[n.arg];
      if (n.plural) {
        const num = typeof v === 'number' ? v : 0;
        const sub = n.plural.get(`=${num}`) ?? n.plural.get(pluralCategory(num, tag)) ?? n.plural.get('other');
        out += fill(sub, args, tag, num);
      } else if (n.select) {
        out += fill(n.select.get(String(v)) ?? n.select.get('other'), args, tag, hash);
      } else if (v !== undefined && v !== null) {
        out += n.number && typeof v === 'number' ? numberText(v, tag) : String(v);
      }
    }
  }
  return out;
}

// The message filled with the values; a message that does not parse is shown as it is.
export function format(pattern, args = {}, tag = 'en') {
  let nodes = parsedCache.get(pattern);
  if (!nodes) {
    try {
      nodes = parseMessage(pattern);
    } catch (err) {
      console.warn(`message: ${err.message}`);
      nodes = [pattern];
    }
    parsedCache.set(pattern, nodes);
  }
  return fill(nodes, args, tag);
}

// --- The page's texts ---

function readEnglish() {
  try {
    const block = globalThis.document?.getElementById('kc-web-texts');
    const texts = block ? JSON.parse(block.textContent) : {};
    return texts && typeof texts === 'object' ? texts : {};
  } catch {
    return {};
  }
}

const english = readEnglish();
let current = { tag: 'en', texts: english };

export function textLanguage() {
  return current.tag;
}

// Switches the page's texts to a language's (an object of id to message, ids
// without the "web." prefix); a text it lacks is the English one.
export function useTexts(tag, texts) {
  current = { tag, texts: texts && typeof texts === 'object' ? texts : {} };
}

// The text of "web.<id>" in the current language.
export function webText(id, args) {
  const pattern = current.texts[id] ?? english[id];
  return typeof pattern === 'string' ? format(pattern, args, current.tag) : id;
}

// The page's texts of a language other than English, or null (logged) when
// they cannot be had.
export async function fetchTexts(tag) {
  if (tag === 'en') return english;
  try {
    const r = await fetch(`res/i18n/web.${tag}.json`);
    if (!r.ok) throw new Error(`HTTP ${r.status}`);
    const texts = await r.json();
    if (!texts || typeof texts !== 'object' || Array.isArray(texts)) throw new Error('not an object of texts');
    return texts;
  } catch (err) {
    console.warn(`page texts ${tag}: ${err.message || err}; English in use`);
    return null;
  }
}

// The page's static texts in the current language: each element marked
// data-msg="<id>" gets the text; data-msg-label="<id>" its accessible name.
export function translatePage(root = globalThis.document) {
  if (!root) return;
  for (const node of root.querySelectorAll('[data-msg]')) node.textContent = webText(node.dataset.msg);
  for (const node of root.querySelectorAll('[data-msg-label]'))
    node.setAttribute('aria-label', webText(node.dataset.msgLabel));
  const doc = root.ownerDocument ?? root;
  if (doc.documentElement) doc.documentElement.lang = current.tag;
}
