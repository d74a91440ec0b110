// The frame loop: frames run only while the scene wants them (after an
// input, for a first frame, a waiting task or a key press), so an idle page
// costs nothing. Each input is run, its effect shown at once, then one frame;
// a frame is run, drawn, and once painted (and captured, when the scene asks
// for the screen) ended. The times from an input to the DOM showing it and to
// the frame after it painted are kept as performance measures.

// kc: the module's C API; guard(fn) runs a call into it; capture() draws the
// page for the scene; afterChanges() runs after each change is applied;
// pictures() and renderer() are the renderer's; firstBoard() runs once the
// first board is painted with its pictures.
export function createFrameLoop({
  kc,
  stats,
  guard,
  crashed,
  capture,
  afterChanges,
  pictures,
  renderer,
  firstBoard: onFirstBoard,
}) {
  // Frames: one asked for, one ending (its capture being drawn), one wanted meanwhile.
  let framePending = 0;
  let frameEnding = false;
  let frameWanted = false;
  let tapStart = null; // the input whose frame is being measured
  let logFlush = 0; // the timer that passes the module's trace lines on
  let firstBoard = false; // the first board has been drawn with its pictures

  function applyChanges() {
    guard(() => {
      const ptr = kc.take_changes();
      const json = kc.module.UTF8ToString(ptr);
      if (json !== '[]') renderer().apply(json);
    });
    afterChanges();
  }

  // The module's trace lines go to the console in a task of their own, once
  // what they trace is on the page.
  function flushLogSoon() {
    if (logFlush || !kc) return;
    logFlush = setTimeout(() => {
      logFlush = 0;
      guard(() => kc.flush_log());
    }, 0);
  }

  // After the page has painted the frame: a message posted from inside the
  // animation frame arrives once rendering is done.
  const afterPaint = (() => {
    const channel = new MessageChannel();
    const queue = [];
    channel.port1.onmessage = () => queue.shift()?.();
    return (fn) => {
      queue.push(fn);
      channel.port2.postMessage(0);
    };
  })();

  // A frame asked for while the last one is still ending (a capture is being
  // drawn) runs right after it.
  function requestFrame() {
    if (crashed() || framePending) return;
    if (frameEnding) {
      frameWanted = true;
      return;
    }
    framePending = requestAnimationFrame(runFrame);
  }

  function runFrame() {
    framePending = 0;
    stats.frames += 1;
    const start = performance.now();
    guard(() => kc.frame());
    applyChanges();
    if (stats.frames === 1) measure('kc-first-frame', start);
    frameEnding = true;
    afterPaint(endFrame);
  }

  async function endFrame() {
    if (crashed()) return;
    let encodeStart = null;
    if (guard(() => kc.wants_capture())) {
      const start = performance.now();
      await capture();
      encodeStart = performance.now();
      measure('kc-capture-raster', start);
    }
    guard(() => kc.end_of_frame());
    // With a capture, the end of the frame encodes, writes and shares it.
    if (encodeStart !== null) measure('kc-capture-share', encodeStart);
    applyChanges();
    frameEnding = false;
    // The first board counts once its pictures are painted: one the page does
    // not carry is fetched now, and the frame after its arrival is the board's.
    if (!firstBoard && pictures().shownWaiting()) {
      pictures().onArrived = () => requestFrame();
      pictures().load();
    } else if (!firstBoard) {
      firstBoard = true;
      performance.mark('kc-first-board');
      pictures().load();
      onFirstBoard();
    }
    if (tapStart !== null) {
      measure('kc-tap-paint', tapStart);
      tapStart = null;
    }
    flushLogSoon();
    const again = frameWanted || guard(() => kc.needs_frame());
    frameWanted = false;
    if (again) requestFrame();
  }

  // Input: run it, show its effect at once, then one frame. The time from the
  // event to the DOM showing its effect, and to the frame after it painted, are
  // kept as performance measures for the benchmark.
  // A time stamp the browser will not measure from (an odd event's) costs the
  // measure, never the input.
  function measure(name, start) {
    try {
      performance.measure(name, { start, end: performance.now() });
    } catch {
      // Not measured.
    }
  }

  function input(fn, eventTime = performance.now()) {
    guard(fn);
    applyChanges();
    measure('kc-tap', eventTime);
    flushLogSoon();
    if (tapStart === null) tapStart = eventTime;
    requestFrame();
  }

  // What the page itself brings in (a relay's answer): run, shown, one frame, and
  // not measured as a tap.
  function fromPage(fn) {
    guard(fn);
    applyChanges();
    flushLogSoon();
    requestFrame();
  }

  return {
    applyChanges,
    flushLogSoon,
    requestFrame,
    input,
    fromPage,
    get firstBoard() {
      return firstBoard;
    },
    // No frame scheduled or ending: the DOM shows everything the scene did.
    get idle() {
      return !framePending && !frameEnding;
    },
  };
}
