// Starts compiling the module while the page is still loading its style
// sheets and scripts: an async script, so nothing waits for it and it waits
// for nothing. web/host.js instantiates what this compiled; where the
// browser cannot compile a stream, or this fails, host.js loads the module
// the ordinary way.
//
// On a first visit (no offline cache yet) it also counts the module's bytes
// as they arrive, for the loading screen's progress bar, shown once a load
// takes long enough to need one. A counted download is a stream the browser
// cannot keep compiled code for, so later visits, which the offline cache
// serves, are not counted.

// The start's bytes so far, against the total the build wrote on the bar.
const progress = {
  done: 0,
  add(bytes) {
    this.done += bytes;
    const bar = document.querySelector('progress.loading-progress');
    const total = Number(bar?.dataset.bytes) || 0;
    if (bar && total > 0) bar.value = Math.min(1, this.done / total);
  },
};
globalThis.kcLoadProgress = progress;
setTimeout(() => {
  const bar = document.querySelector('progress.loading-progress');
  if (bar) bar.hidden = false;
}, 400);

function counted(response) {
  let firstVisit;
  try {
    firstVisit = !navigator.serviceWorker?.controller;
  } catch {
    // Some private modes throw on the mere look: count.
    firstVisit = true;
  }
  if (!firstVisit || !response.ok || !response.body || typeof TransformStream !== 'function') return response;
  const count = new TransformStream({
    transform(chunk, out) {
      progress.add(chunk.byteLength);
      out.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(count), { status: response.status, headers: response.headers });
}

try {
  if (typeof WebAssembly === 'object' && typeof WebAssembly.compileStreaming === 'function') {
    const compiled = WebAssembly.compileStreaming(fetch('kc.wasm').then(counted));
    // A failure is host.js's to handle when it asks; it must not show as an
    // unhandled rejection before then.
    compiled.catch(() => {});
    globalThis.kcCompiledModule = compiled;
  }
} catch {
  // host.js loads the module itself.
}
