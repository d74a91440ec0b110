// The language catalogues (content/i18n/) as the browser tests read them: a
// text the app shows is matched to the messages that could have made it, so
// a test can check that a Portuguese text is the Portuguese of the English
// one it stands for, without writing either down.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseMessage } from '../../web/i18n.js';
import { REPO } from './harness.mjs';

export const TAGS = ['en', 'pt-BR', 'es'];
export const CATALOGUES = Object.fromEntries(
  TAGS.map((tag) => [tag, JSON.parse(readFileSync(join(REPO, 'content', 'i18n', `${tag}.json`), 'utf8'))]),
);

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// The rich-text tags are drawn, not shown as text.
const literal = (s) => escape(s.replace(/<\/?(?:color(?:=[^>]*)?|b|i)>/g, ''));

function nodesSource(nodes) {
  return nodes
    .map((n) => {
      if (typeof n === 'string') return literal(n);
      if (n.hash) return '[\\d.,\\s\\u00a0]+';
      const cases = n.plural ?? n.select;
      if (cases) return `(?:${[...cases.values()].map(nodesSource).join('|')})`;
      return '.+?';
    })
    .join('');
}

const regexes = new Map();
// The texts a message can make, as a regular expression over the whole text.
export function messageRegex(pattern) {
  if (!regexes.has(pattern)) regexes.set(pattern, new RegExp(`^${nodesSource(parseMessage(pattern))}$`, 's'));
  return regexes.get(pattern);
}

const normal = (s) => s.replace(/\s+/g, ' ').trim();
// A message that is only its arguments ("{name}") would match any text.
const hasWords = (pattern) => /\p{L}/u.test(pattern.replace(/\{[^{}]*\}/g, ''));

// The ids of the English messages that can make the text.
export function idsOf(englishText) {
  const shown = normal(englishText);
  return Object.entries(CATALOGUES.en)
    .filter(([, pattern]) => hasWords(pattern) && messageRegex(normal(pattern)).test(shown))
    .map(([id]) => id);
}

// Compares what a language shows with what English shows at the same place:
// { known: false } when no message makes the English text yet (its area is
// not in the catalogues), else whether the language's text is the same
// message's in that language.
export function sameMessage(tag, shown, english) {
  const ids = idsOf(english);
  if (!ids.length) return { known: false, ids };
  const text = normal(shown);
  return { known: true, ids, ok: ids.some((id) => messageRegex(normal(CATALOGUES[tag][id])).test(text)) };
}

// Checks a table of [what, shown in tag, shown in English]: a known message
// shown wrong fails; texts not yet messages mark the test to do (t.todo),
// listed, so that it holds once every area's texts are in the catalogues.
export function checkTranslations(t, tag, rows) {
  const wrong = [];
  const pending = [];
  for (const [what, shown, english] of rows) {
    const r = sameMessage(tag, shown, english);
    if (!r.known) pending.push(`${what}: "${english}"`);
    else if (!r.ok) wrong.push(`${what}: "${shown}" is not the ${tag} of ${r.ids.join(' or ')} ("${english}")`);
  }
  if (wrong.length) throw new Error(`texts not from the ${tag} catalogue:\n  ${wrong.join('\n  ')}`);
  if (pending.length) t.todo(`not messages yet:\n  ${pending.join('\n  ')}`);
}
