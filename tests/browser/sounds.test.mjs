// The sound effects as the page makes them: the module synthesises each clip at
// its first play, and its bytes are exactly the clip the build's sound tool
// writes from the same recipe; no clip crosses the network.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe } from 'node:test';
import { appTest, BUILD, tap, useSiteAndBrowser } from './harness.mjs';

const env = useSiteAndBrowser();
const TOOL_SOUNDS = join(BUILD, 'native', 'res', 'sounds');

describe('sound effects', () => {
  appTest(env, "each clip the module makes is the tool's file, byte for byte", {}, async (page) => {
    const names = (await readdir(TOOL_SOUNDS)).filter((f) => f.endsWith('.wav')).map((f) => f.slice(0, -4));
    assert.equal(names.length, 7);
    for (const name of names) {
      const made = await page.evaluate((n) => globalThis.kcHost.bench.soundClip(n), name);
      assert.ok(made, `${name} has a recipe in the module`);
      const file = await readFile(join(TOOL_SOUNDS, `${name}.wav`));
      assert.equal(made.length, file.length, `${name}: length`);
      const first = made.findIndex((b, i) => b !== file[i]);
      assert.equal(first, -1, `${name}: first differing byte at ${first}`);
    }
    assert.equal(await page.evaluate(() => globalThis.kcHost.bench.soundClip('thunder')), null);
  });

  appTest(env, 'a play asks the network for nothing and still sounds', {}, async (page) => {
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname));
    const before = await page.evaluate(() => globalThis.kcHost.stats.soundStarts);
    await tap(page, 'cell_1');
    await page.waitForFunction((n) => globalThis.kcHost.stats.soundStarts > n, before);
    assert.deepEqual(
      asked.filter((p) => /sound|\.wav$/.test(p)),
      [],
    );
  });
});
