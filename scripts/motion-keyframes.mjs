// Writes the keyframes of the monsters' motions into web/css/styles/motion-keyframes.css, between
// its "motions: begin" and "motions: end" lines:
//   node scripts/motion-keyframes.mjs
// Each motion is its eased curve sampled RATE times a second and held between
// samples (steps(1, end) in styles.css): the compositor then draws a new frame
// only for a new position, and each frame it draws costs the page's main thread
// a task. The positions are those of the smooth curve, a few tenths of a pixel
// apart at this rate.
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const RATE = 10;
const STYLES = join(dirname(fileURLToPath(import.meta.url)), '..', 'web', 'css', 'styles', 'motion-keyframes.css');

// CSS ease-in-out, cubic-bezier(0.42, 0, 0.58, 1), and linear.
function easeInOut(x) {
  let lo = 0;
  let hi = 1;
  const bx = (t) => 3 * 0.42 * t * (1 - t) ** 2 + 3 * 0.58 * t * t * (1 - t) + t ** 3;
  for (let i = 0; i < 50; i++) {
    const t = (lo + hi) / 2;
    if (bx(t) < x) lo = t;
    else hi = t;
  }
  const t = (lo + hi) / 2;
  return 3 * t * t * (1 - t) + t ** 3;
}
const EASINGS = { 'ease-in-out': easeInOut, linear: (x) => x };

// name: seconds, easing (per segment, as the CSS had it), the transform with
// its numbers as $0, $1, and the keyframes (offset, numbers).
const MOTIONS = {
  bob: {
    seconds: 2.2,
    easing: 'ease-in-out',
    transform: 'translateY($0%)',
    keys: [
      [0, [0]],
      [0.5, [-6]],
      [1, [0]],
    ],
  },
  sway: {
    seconds: 3,
    easing: 'ease-in-out',
    transform: 'rotate($0deg)',
    keys: [
      [0, [-4]],
      [0.5, [4]],
      [1, [-4]],
    ],
  },
  pulse: {
    seconds: 1.6,
    easing: 'ease-in-out',
    transform: 'scale($0)',
    keys: [
      [0, [1]],
      [0.5, [1.06]],
      [1, [1]],
    ],
  },
  float: {
    seconds: 4,
    easing: 'ease-in-out',
    transform: 'translate($0%, $1%)',
    keys: [
      [0, [0, 0]],
      [0.25, [2, -5]],
      [0.75, [-2, -3]],
      [1, [0, 0]],
    ],
  },
  shiver: {
    seconds: 0.5,
    easing: 'linear',
    transform: 'translateX($0%)',
    keys: [
      [0, [0]],
      [0.25, [-1.5]],
      [0.75, [1.5]],
      [1, [0]],
    ],
  },
  breathe: {
    seconds: 3.4,
    easing: 'ease-in-out',
    transform: 'scale($0, $1)',
    keys: [
      [0, [1, 1]],
      [0.5, [1.02, 1.05]],
      [1, [1, 1]],
    ],
  },
};

const num = (v) => String(Number(v.toFixed(4)));

function at(motion, f) {
  const keys = motion.keys;
  let i = 0;
  while (i < keys.length - 2 && f > keys[i + 1][0]) i++;
  const [f0, v0] = keys[i];
  const [f1, v1] = keys[i + 1];
  const p = EASINGS[motion.easing]((f - f0) / (f1 - f0));
  return v0.map((a, k) => a + (v1[k] - a) * p);
}

function keyframes(name, motion) {
  const samples = Math.max(2, Math.round(motion.seconds * RATE));
  const lines = [`@keyframes kc-${name} {`];
  for (let s = 0; s <= samples; s++) {
    const f = s / samples;
    const values = at(motion, f);
    const transform = motion.transform.replace(/\$(\d)/g, (_, k) => num(values[Number(k)]));
    lines.push(`  ${num(f * 100)}% { transform: ${transform}; }`);
  }
  lines.push('}');
  return lines.join('\n');
}

const BEGIN = '/* motions: begin (made by scripts/motion-keyframes.mjs) */';
const END = '/* motions: end */';
const css = readFileSync(STYLES, 'utf8');
const from = css.indexOf(BEGIN);
const to = css.indexOf(END);
if (from < 0 || to < from)
  throw new Error(`web/css/styles/motion-keyframes.css lacks the lines "${BEGIN}" and "${END}"`);
const blocks = Object.entries(MOTIONS)
  .map(([name, m]) => keyframes(name, m))
  .join('\n\n');
writeFileSync(STYLES, `${css.slice(0, from)}${BEGIN}\n${blocks}\n${css.slice(to)}`);
