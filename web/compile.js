// Starts compiling the module while the page is still loading its style
// sheets and scripts: an async script, so nothing waits for it and it waits
// for nothing. web/host.js instantiates what this compiled; where the
// browser cannot compile a stream, or this fails, host.js loads the module
// the ordinary way.
try {
  if (typeof WebAssembly === 'object' && typeof WebAssembly.compileStreaming === 'function') {
    const compiled = WebAssembly.compileStreaming(fetch('kc.wasm'));
    // A failure is host.js's to handle when it asks; it must not show as an
    // unhandled rejection before then.
    compiled.catch(() => {});
    globalThis.kcCompiledModule = compiled;
  }
} catch {
  // host.js loads the module itself.
}
