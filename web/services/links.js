// Links and quitting (web/cpp/BrowserLinks).
import { stats } from './stats.js';

export function openUrl(url) {
  // Only web and mail addresses: a content mistake must not become a script.
  let parsed;
  try {
    parsed = new URL(url, location.href);
  } catch {
    return;
  }
  if (!['https:', 'http:', 'mailto:'].includes(parsed.protocol)) return;
  stats.opened.push(parsed.href);
  try {
    window.open(parsed.href, '_blank', 'noopener');
  } catch (err) {
    console.debug(`link: ${err.name || err}`);
  }
}

// True when the window is closing; a tab the page did not open stays.
export function quit() {
  try {
    window.close();
  } catch {
    return false;
  }
  return window.closed === true;
}

// The page again, in the language now stored: an address that asked for a
// language (?lang=) would override the pick, so it goes.
export function reload() {
  const url = new URL(location.href);
  if (url.searchParams.has('lang')) {
    url.searchParams.delete('lang');
    location.replace(url.href);
  } else location.reload();
}
