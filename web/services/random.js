// The seed of the dice and of a tab's name (web/cpp/main.cpp, BrowserOtherTabs).
export function randomSeed() {
  try {
    const v = new Uint32Array(1);
    crypto.getRandomValues(v);
    return v[0];
  } catch {
    // Without the crypto source the dice are still fair enough for a table.
    return (Math.random() * 2 ** 32) >>> 0;
  }
}
