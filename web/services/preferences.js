// The preferences and records the app stores (web/cpp/BrowserPreferences).

// web/cpp/BrowserPreferences.cpp puts it before every key the app stores.
export const STORAGE_PREFIX = 'kc.';

// Reading and writing fail apart: full storage (its quota reached) still
// reads, so the saved settings hold even when nothing new can be written.
// writeRefused() runs at the first refused write of a setting only.
export function createPreferences(writeRefused) {
  let storage = null;
  try {
    storage = globalThis.localStorage ?? null;
  } catch {
    // Blocked by the browser's settings: nothing reads or writes.
  }
  let refused = false;
  return {
    prefGet(key) {
      try {
        return storage ? storage.getItem(key) : null;
      } catch {
        return null;
      }
    },
    prefSet(key, value, quiet = false) {
      try {
        if (!storage) throw new Error('no storage');
        storage.setItem(key, value);
        return true;
      } catch {
        // Full or revoked: the C++ side keeps the value for this session. A
        // quiet write is a record whose owner says what was not kept.
        if (!refused && !quiet) {
          refused = true;
          writeRefused();
        }
        return false;
      }
    },
    prefRemove(key) {
      try {
        storage?.removeItem(key);
      } catch {
        // Revoked: nothing stored to remove.
      }
    },
  };
}
