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

// The message's nodes: strings, { hash }, { arg, number }, { arg, plural | select: Map of cases }.
export function parseMessage(src) {
  let i = 0;
  const fail = (why) => {
    throw new Error(`${why} at ${i} of "${src}"`);
  };
  const skipSpace = () => {
    while (i < src.length && /\s/.test(src[i])) i++;
  };
  function nodes(inPlural, top) {
    const out = [];
    let text = '';
    const flush = () => {
      if (text) out.push(text);
      text = '';
    };
    while (i < src.length) {
      const c = src[i];
      if (c === "'") {
        const next = src[i + 1];
        if (next === "'") {
          text += "'";
          i += 2;
        } else if (next === '{' || next === '}' || (inPlural && next === '#')) {
          i += 1;
          while (i < src.length) {
            if (src[i] === "'" && src[i + 1] === "'") {
              text += "'";
              i += 2;
            } else if (src[i] === "'") break;
            else text += src[i++];
          }
          i += 1;
        } else {
          text += c;
          i += 1;
        }
      } else if (c === '}') {
        if (top) fail('a stray }');
        break;
      } else if (c === '#' && inPlural) {
        flush();
        out.push({ hash: true });
        i += 1;
      } else if (c === '{') {
        flush();
        out.push(argument(inPlural));
      } else {
        text += c;
        i += 1;
      }
    }
    flush();
    return out;
  }
  function word() {
    skipSpace();
    const start = i;
    while (i < src.length && !/[\s,{}]/.test(src[i])) i++;
    return src.slice(start, i);
  }
  function argument(inPlural) {
    i += 1; // {
    const name = word();
    skipSpace();
    if (src[i] === '}') {
      i += 1;
      return { arg: name };
    }
    if (src[i] !== ',') fail('a , or } expected');
    i += 1;
    const kind = word();
    skipSpace();
    if (kind === 'number') {
      if (src[i] !== '}') fail('a } expected');
      i += 1;
      return { arg: name, number: true };
    }
    if (kind !== 'plural' && kind !== 'select') fail(`an unknown kind "${kind}"`);
    if (src[i] !== ',') fail('a , expected');
    i += 1;
    const cases = new Map();
    for (;;) {
      skipSpace();
      if (src[i] === '}') {
        i += 1;
        break;
      }
      const key = word();
      skipSpace();
      if (!key || src[i] !== '{') fail('a case expected');
      i += 1;
      cases.set(key, nodes(kind === 'plural' || inPlural, false));
      if (src[i] !== '}') fail('an unclosed case');
      i += 1;
    }
    if (!cases.has('other')) fail('no other case');
    return { arg: name, [kind]: cases };
  }
  const parsed = nodes(false, true);
  return parsed;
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
