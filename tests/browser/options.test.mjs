// The options as a user taps them: the rotation lock's caption, a link that
// opens a new page, the second options panel, and the share button that hands
// over a PNG of the screen (here as a download: headless chromium cannot share files).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';
import {
  appTest,
  el,
  isShown,
  openApp,
  PHONE,
  REPO,
  screenshot,
  SCREENSHOTS,
  settle,
  tap,
  text,
  useSiteAndBrowser,
} from './harness.mjs';

const env = useSiteAndBrowser();
let links;

before(async () => {
  links = JSON.parse(await readFile(join(REPO, 'content', 'links.json'), 'utf8'));
});

describe('options', () => {
  appTest(
    env,
    'in a browser tab the rotation lock says it cannot lock instead of claiming it did',
    { viewport: PHONE },
    async (page, app) => {
      await tap(page, 'optionsBt');
      assert.ok(await isShown(page, 'optionsPanel'));
      assert.equal(await text(page, 'rotationBt_label'), 'Lock');
      await screenshot(page, 'options-panel.png');
      await tap(page, 'rotationBt');
      assert.equal(await text(page, 'rotationBt_label'), 'Lock', 'nothing was locked');
      assert.equal(await el(page, 'rotationBt_icon').getAttribute('data-sprite'), 'padlock-open');
      assert.match(await text(page, 'notfBottomtext'), /installed app/);
      // Outside full screen the browser holds no orientation: the switch says so and nothing breaks.
      await tap(page, 'orientationBt');
      assert.match(await text(page, 'notfBottomtext'), /installed app/);
    },
  );

  appTest(env, 'quit in a tab the page may not close says how to close it', { viewport: PHONE }, async (page, app) => {
    await tap(page, 'optionsBt');
    await tap(page, 'moreBt');
    await tap(page, 'quitBt');
    assert.equal(page.isClosed(), false);
    assert.match(await text(page, 'notfBottomtext'), /close it there/);
  });

  test('a link opens its address in a new page; an unset one is not offered', async () => {
    const app = await openApp(env.browser, env.url, { viewport: PHONE });
    const { page, context } = app;
    try {
      // The addresses are not reached: each answers with a stand-in page.
      await context.route(/\.example\//, (r) => r.fulfill({ contentType: 'text/html', body: '<title>link</title>' }));
      await tap(page, 'optionsBt');
      await tap(page, 'moreBt');
      assert.ok(await isShown(page, 'optionsPanel2'));
      await screenshot(page, 'options-more.png');
      for (const [button, url] of [
        ['contactBt', links.contact_form],
        ['socialBt', links.social_page],
        ['storeBt', links.store_page],
        ['creditsPageBt', links.credits_page],
        ['companionBt', links.companion_app_page],
        ['webSiteBt', links.web_site],
      ]) {
        // The deployment sets the addresses (content/links.json); one it left empty has no control.
        assert.equal(await isShown(page, button), Boolean(url), button);
        if (!url) continue;
        const popup = page.waitForEvent('popup');
        await tap(page, button);
        const opened = await popup;
        await opened.waitForLoadState();
        assert.equal(opened.url(), url);
        await opened.close();
      }
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });

  appTest(env, 'the share button hands over a PNG of the whole screen', { viewport: PHONE }, async (page, app) => {
    await tap(page, 'cell_1');
    const download = page.waitForEvent('download');
    await tap(page, 'shareBt');
    const file = await download;
    assert.equal(file.suggestedFilename(), 'KestravaGenerator.png');
    const saved = join(SCREENSHOTS, 'options-shared-screenshot.png');
    await file.saveAs(saved);
    const png = await readFile(saved);
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.equal(png.subarray(12, 16).toString('latin1'), 'IHDR');
    assert.equal(png.readUInt32BE(16), PHONE.width);
    assert.equal(png.readUInt32BE(20), PHONE.height);
    assert.equal(png[25], 2, 'RGB without alpha');
    const share = await page.evaluate(() => globalThis.kcHost.stats.lastShare);
    assert.equal(share.subject, 'Check out this nice App for tabletop Rpg combat Management!');
    const withLink = (t) => (links.store_page ? `${t} ${links.store_page}` : t);
    assert.equal(share.text, withLink('Check out this nice app for tabletop Rpg combat Management!'));

    // After the adventure text is chosen, the next share sends it.
    await tap(page, 'optionsBt');
    await tap(page, 'moreBt');
    await tap(page, 'adventureTextBt');
    assert.equal(await text(page, 'adventureTextBt_label'), 'Share text: adventure');
    for (let i = 0; i < 2; i++) {
      await page.keyboard.press('Escape');
      await settle(page);
    }
    assert.equal(await isShown(page, 'optionsPanel'), false);
    const second = page.waitForEvent('download');
    await tap(page, 'shareBt');
    await second;
    await settle(page);
    const next = await page.evaluate(() => globalThis.kcHost.stats.lastShare);
    assert.equal(next.text, withLink('This is how my last adventure ended! Nice, right?'));
  });
});
