// The other tabs of the app (web/cpp/BrowserOtherTabs): their writes to the
// storage this one reads.
import { STORAGE_PREFIX } from './preferences.js';

// storageChanged(key) hears the key another tab wrote, as the app names it
// ('' when the storage was cleared).
export function listenOtherTabs(storageChanged) {
  addEventListener('storage', (e) => {
    if (e.key === null) storageChanged('');
    else if (e.key.startsWith(STORAGE_PREFIX)) storageChanged(e.key.slice(STORAGE_PREFIX.length));
  });
}
