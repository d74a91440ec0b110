// Renders the app icons (web/icons/*.png) from their SVGs in chromium. Run it
// after changing an icon's SVG; the PNGs are committed.
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from './chromium.mjs';

const icons = join(dirname(fileURLToPath(import.meta.url)), '..', 'web', 'icons');
const jobs = [
  ['icon.svg', 'icon-192.png', 192],
  ['icon.svg', 'icon-512.png', 512],
  ['icon-maskable.svg', 'icon-maskable-512.png', 512],
];

const browser = await launchChromium();
try {
  for (const [svg, png, size] of jobs) {
    const page = await browser.newPage({ viewport: { width: size, height: size } });
    const text = await readFile(join(icons, svg), 'utf8');
    await page.setContent(
      `<style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;height:${size}px}</style>${text}`,
    );
    await page.screenshot({ path: join(icons, png), omitBackground: true });
    await page.close();
    console.log(`${png} (${size} px)`);
  }
} finally {
  await browser.close();
}
