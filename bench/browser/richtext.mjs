// Rich-text parsing times in Node for the texts that once were slow or fatal:
// deep nesting, tags that never close, a long word, and the longest real stat
// block. Prints figures and asserts nothing.
// Usage: node bench/browser/richtext.mjs [--runs N]
import { readFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseRichText } from '../../web/richtext.js';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const build = resolve(repo, process.env.KC_BUILD_DIR || 'build');
const i = process.argv.indexOf('--runs');
const RUNS = i > 0 ? Number(process.argv[i + 1]) : 7;

async function longestStatBlock() {
  try {
    const text = await readFile(join(build, 'site', 'res', 'text', 'srd_5e_monsters_apenas_possuidos.json'), 'utf8');
    const fields = ['senses', 'skills', 'traits', 'actions', 'legend_actions'];
    return JSON.parse(text)
      .df.map((r) => fields.map((f) => r[f] || '').join('\n'))
      .sort((a, b) => b.length - a.length)[0];
  } catch {
    return null;
  }
}

const cases = [
  ['10k nested colour tags', '<color=red>'.repeat(10000) + 'x' + '</color>'.repeat(10000)],
  ['10k unclosed colour tags', '<color=red>'.repeat(10000) + 'x'],
  ['100k unclosed colour tags', '<color=red>'.repeat(100000) + 'x'],
  ['1 MB without a blank', 'x'.repeat(1 << 20)],
  ['100k "<" that are no tags', '< '.repeat(100000)],
];
const real = await longestStatBlock();
if (real) cases.push([`longest stat block (${real.length} chars)`, real]);

for (const [name, text] of cases) {
  const times = [];
  for (let r = 0; r < RUNS; r++) {
    const t0 = performance.now();
    parseRichText(text);
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  console.log(`${name.padEnd(40)} median ${times[times.length >> 1].toFixed(2)} ms over ${RUNS} runs`);
}
