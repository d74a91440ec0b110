// The sound effects (web/cpp/BrowserAudio): clips the module makes, played
// through one audio context.
import { stats } from './stats.js';

const SAFE_CLIP = /^[A-Za-z0-9_-]{1,64}$/;

// The page's one audio context, made at the first need.
function createContext() {
  let ctx = null;

  function context() {
    if (ctx) return ctx;
    const Ctor = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Ctor) return null;
    try {
      ctx = new Ctor();
    } catch {
      ctx = null;
    }
    return ctx;
  }

  // Browsers start audio only from a user gesture: the first tap resumes the
  // context and plays a silent frame, which unlocks it for good.
  function unlock() {
    const c = context();
    if (!c) return;
    try {
      if (c.state === 'suspended') c.resume().catch(() => {});
      const silent = c.createBufferSource();
      silent.buffer = c.createBuffer(1, 1, 22050);
      silent.connect(c.destination);
      silent.start();
    } catch {
      // Nothing to unlock with; plays will try again.
    }
  }

  for (const type of ['pointerdown', 'keydown', 'touchend']) {
    addEventListener(type, () => unlock(), { once: true, capture: true, passive: true });
  }
  return context;
}

export function createAudio() {
  const context = createContext();
  const clips = new Map();

  // The WAV bytes of each clip, handed over by the module before its first play.
  const made = new Map();
  function give(name, bytes) {
    if (SAFE_CLIP.test(name) && !made.has(name)) made.set(name, bytes);
  }

  function clip(name) {
    if (!clips.has(name)) {
      const c = context();
      const bytes = made.get(name);
      const loading = (
        bytes ? c.decodeAudioData(bytes.buffer.slice(0)) : Promise.reject(new Error('no such clip'))
      ).catch((err) => {
        console.warn(`sound ${name}: ${err.message || err}`);
        return null;
      });
      clips.set(name, loading);
    }
    return clips.get(name);
  }

  function play(name) {
    stats.soundRequests += 1;
    if (!SAFE_CLIP.test(name)) return;
    const c = context();
    if (!c) return;
    try {
      if (c.state === 'suspended') c.resume().catch(() => {});
    } catch {
      // Plays stay silent until a tap unlocks the context.
    }
    clip(name).then((buffer) => {
      if (!buffer) return;
      try {
        // A new source per play: plays overlap instead of cutting each other off.
        const source = c.createBufferSource();
        source.buffer = buffer;
        source.connect(c.destination);
        source.start();
        stats.soundStarts += 1;
      } catch (err) {
        console.debug(`sound ${name}: ${err.name || err}`);
      }
    });
  }

  return {
    soundClip: (name, bytes) => give(name, bytes),
    soundClipBytes: (name) => made.get(name) ?? null,
    playSound: (name) => play(name),
  };
}
