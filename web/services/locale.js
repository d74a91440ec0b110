// The language's forms for the module's messages (web/cpp/BrowserLocale):
// numbers, plural categories and lists by the browser's Intl in the page's
// language, and the app's language that matches the browser's own.
import { browserLanguage } from '../i18n.js';

export function createLocale(tag) {
  const made = new Map();
  const form = (kind, make) => {
    if (!made.has(kind)) {
      try {
        made.set(kind, make());
      } catch {
        made.set(kind, null);
      }
    }
    return made.get(kind);
  };
  return {
    localeNumber: (v) => form('number', () => new Intl.NumberFormat(tag))?.format(v) ?? String(v),
    localePlural: (v) => form('plural', () => new Intl.PluralRules(tag))?.select(v) ?? (v === 1 ? 'one' : 'other'),
    localeList: (items) =>
      form('list', () => new Intl.ListFormat(tag, { type: 'conjunction' }))?.format(items) ?? items.join(', '),
    browserLanguage: () => browserLanguage(),
  };
}
