// The layout holds in the longer languages (Portuguese, Spanish and the
// pseudo-language, a third longer than English) at a phone, a phone on its
// side and a tablet, in every state of the walk: no text cut (wider or taller
// than its box, unless it ends in an ellipsis by design), no two controls over
// each other, no control wider than the bar that holds it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openApp, useSiteAndBrowser } from './harness.mjs';
import { layoutFaults, walkTheApp } from './walk.mjs';

const env = useSiteAndBrowser();

const VIEWPORTS = [
  ['390x844', { width: 390, height: 844 }],
  ['844x390', { width: 844, height: 390 }],
  ['1024x768', { width: 1024, height: 768 }],
];

describe('the layout in the longer languages', () => {
  for (const lang of ['pt-BR', 'es', 'en-XA'])
    for (const [size, viewport] of VIEWPORTS) {
      test(`${lang} at ${size}: no text cut, no overlap, no control wider than its bar`, async () => {
        const app = await openApp(env.browser, `${env.url}?lang=${lang}`, { viewport, firstVisit: true });
        const found = new Map();
        try {
          const { page } = app;
          await walkTheApp(page, async (state) => {
            for (const fault of await page.evaluate(layoutFaults)) if (!found.has(fault)) found.set(fault, state);
          });
          const lines = [...found].map(([fault, state]) => `${fault}   (in ${state})`);
          assert.deepEqual(lines, []);
          assert.deepEqual(app.errors, []);
        } finally {
          await app.close();
        }
      });
    }
});
