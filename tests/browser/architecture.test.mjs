// The architecture page states the floors of src/: the folders and what each
// may use. The build enforces the table of src/CMakeLists.txt; this holds the
// page to that table and every include of src/ to the page, so neither can
// drift from the code unseen.
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { REPO } from './harness.mjs';

async function floorsOfPage() {
  const text = await readFile(join(REPO, 'docs', 'architecture.md'), 'utf8');
  const table = text.slice(text.indexOf('<!-- floors'), text.indexOf('<!-- end floors -->'));
  const floors = new Map();
  for (const line of table.split('\n')) {
    const m = /^\| `(\w+)` \| ([^|]*) \|/.exec(line);
    if (!m) continue;
    const uses = m[2].includes('(nothing)') ? [] : m[2].split(',').map((s) => s.trim());
    floors.set(m[1], uses);
  }
  return floors;
}

async function floorsOfBuild() {
  const text = await readFile(join(REPO, 'src', 'CMakeLists.txt'), 'utf8');
  const floors = new Map([['platform', []]]);
  const cross = new Map();
  for (const m of text.matchAll(/^kc_folder\((\w+) USES ([\w ]+?)(?: CROSS_CALLS ([\w/. ]+))?\)$/gm)) {
    floors.set(m[1], m[2].split(' '));
    cross.set(m[1], m[3] ? m[3].split(' ') : []);
  }
  return { floors, cross };
}

// Every folder a library reaches: its own uses and theirs, all the way down.
function reach(floors, name, seen = new Set()) {
  for (const dep of floors.get(name) ?? []) {
    if (seen.has(dep)) continue;
    seen.add(dep);
    reach(floors, dep, seen);
  }
  return seen;
}

test('the floors of the architecture page are those the build declares', async () => {
  const page = await floorsOfPage();
  const { floors } = await floorsOfBuild();
  assert.ok(page.size >= 10, 'the page has its table of floors');
  assert.deepEqual(Object.fromEntries(page), Object.fromEntries(floors));
  const folders = (await readdir(join(REPO, 'src'), { withFileTypes: true }))
    .filter((d) => d.isDirectory())
    .map((d) => d.name)
    .sort();
  assert.deepEqual(folders, [...page.keys()].sort(), 'every folder of src/ is a floor of the page');
});

test('every include of src/ stays on its floor or below, or is a named cross-call', async () => {
  const page = await floorsOfPage();
  const { cross } = await floorsOfBuild();
  const wrong = [];
  for (const folder of page.keys()) {
    const allowed = reach(page, folder);
    allowed.add(folder);
    const dir = join(REPO, 'src', folder);
    const files = (await readdir(dir, { recursive: true })).filter((f) => /\.(h|cpp)$/.test(f));
    for (const file of files) {
      const text = await readFile(join(dir, file), 'utf8');
      for (const m of text.matchAll(/^#include "(\w+)\/([\w/.]+)"/gm)) {
        const [, target, rest] = m;
        if (!page.has(target) || allowed.has(target)) continue;
        if ((cross.get(folder) ?? []).includes(`${target}/${rest}`)) continue;
        wrong.push(`src/${folder}/${file} includes ${target}/${rest}`);
      }
    }
  }
  assert.deepEqual(wrong, []);
});
