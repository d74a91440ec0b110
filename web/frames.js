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
export function createFrameLoop(hooks) {
  return new FrameLoop(hooks);
}

// After the page has painted the frame: a message posted from inside the
// animation frame arrives once rendering is done.
function createAfterPaint() {
  const channel = new MessageChannel();
  const queue = [];
  channel.port1.onmessage = () => queue.shift()?.();
  return (fn) => {
    queue.push(fn);
    channel.port2.postMessage(0);
  };
}

// A time stamp the browser will not measure from (an odd event's) costs the
// measure, never the input.
function measure(name, start) {
  try {
    performance.measure(name, { start, end: performance.now() });
  } catch {
    // Not measured.
  }
}

class FrameLoop {
  // Frames: one asked for, one ending (its capture being drawn), one wanted meanwhile.
  #framePending = 0;
  #frameEnding = false;
  #frameWanted = false;
  #tapStart = null; // the input whose frame is being measured
  #logFlush = 0; // the timer that passes the module's trace lines on
  #firstBoard = false; // the first board has been drawn with its pictures
  #afterPaint = createAfterPaint();
  #hooks;

  constructor(hooks) {
    this.#hooks = hooks;
  }

  applyChanges() {
    const { kc, guard, renderer, afterChanges } = this.#hooks;
    guard(() => {
      const ptr = kc.take_changes();
      const json = kc.module.UTF8ToString(ptr);
      if (json !== '[]') renderer().apply(json);
    });
    afterChanges();
  }

  // The module's trace lines go to the console in a task of their own, once
  // what they trace is on the page.
  flushLogSoon() {
    const { kc, guard } = this.#hooks;
    if (this.#logFlush || !kc) return;
    this.#logFlush = setTimeout(() => {
      this.#logFlush = 0;
      guard(() => kc.flush_log());
    }, 0);
  }

  // A frame asked for while the last one is still ending (a capture is being
  // drawn) runs right after it.
  requestFrame() {
    if (this.#hooks.crashed() || this.#framePending) return;
    if (this.#frameEnding) {
      this.#frameWanted = true;
      return;
    }
    this.#framePending = requestAnimationFrame(() => this.#runFrame());
  }

  #runFrame() {
    const { kc, stats, guard } = this.#hooks;
    this.#framePending = 0;
    stats.frames += 1;
    const start = performance.now();
    guard(() => kc.frame());
    this.applyChanges();
    if (stats.frames === 1) measure('kc-first-frame', start);
    this.#frameEnding = true;
    this.#afterPaint(() => this.#endFrame());
  }

  async #endFrame() {
    const { kc, guard, crashed, capture } = this.#hooks;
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
    this.applyChanges();
    this.#frameEnding = false;
    this.#awaitFirstBoard();
    if (this.#tapStart !== null) {
      measure('kc-tap-paint', this.#tapStart);
      this.#tapStart = null;
    }
    this.flushLogSoon();
    const again = this.#frameWanted || guard(() => kc.needs_frame());
    this.#frameWanted = false;
    if (again) this.requestFrame();
  }

  // The first board counts once its pictures are painted: one the page does
  // not carry is fetched now, and the frame after its arrival is the board's.
  #awaitFirstBoard() {
    if (this.#firstBoard) return;
    const pictures = this.#hooks.pictures();
    if (pictures.shownWaiting()) {
      pictures.onArrived = () => this.requestFrame();
      pictures.load();
    } else {
      this.#firstBoard = true;
      performance.mark('kc-first-board');
      this.#hooks.firstBoard();
    }
  }

  // Input: run it, show its effect at once, then one frame. The time from the
  // event to the DOM showing its effect, and to the frame after it painted, are
  // kept as performance measures for the benchmark.
  input(fn, eventTime = performance.now()) {
    this.#hooks.guard(fn);
    this.applyChanges();
    measure('kc-tap', eventTime);
    this.flushLogSoon();
    if (this.#tapStart === null) this.#tapStart = eventTime;
    this.requestFrame();
  }

  // What the page itself brings in (a relay's answer): run, shown, one frame, and
  // not measured as a tap.
  fromPage(fn) {
    this.#hooks.guard(fn);
    this.applyChanges();
    this.flushLogSoon();
    this.requestFrame();
  }

  get firstBoard() {
    return this.#firstBoard;
  }

  // No frame scheduled or ending: the DOM shows everything the scene did.
  get idle() {
    return !this.#framePending && !this.#frameEnding;
  }
}
