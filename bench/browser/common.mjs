// What the browser benchmarks share: their options, a median, and a page
// opened as a returning user.

// The number after name among the command's arguments, or fallback.
export function opt(name, fallback) {
  const args = process.argv.slice(2);
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? Number(args[i + 1]) : fallback;
}

export function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
}

// An init script: the app counts itself opened before, so that it starts as
// for a returning user.
export function returningUser() {
  try {
    if (localStorage.getItem('kc.TimesAppWasOpened') === null) localStorage.setItem('kc.TimesAppWasOpened', '1');
  } catch {
    // Storage may be off; the app then starts with its defaults.
  }
}

// A fresh context and page at viewport, the CPU slowed down cpu times when
// above 1, for a returning user: the first launch's introduction would cover
// the board.
export async function newPage(browser, viewport, cpu = 1) {
  const context = await browser.newContext({ viewport, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.addInitScript(returningUser);
  if (cpu > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  }
  return { context, page };
}
