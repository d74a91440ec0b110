// Compacts the path data of the pictures: every coordinate is rounded to the
// given number of decimals in absolute terms (so rounding errors never add up
// along a path), then written relative to the previous rounded point, with the
// fewest separators and command letters the path grammar allows.

const PARAMS = { m: 2, l: 2, h: 1, v: 1, c: 6, s: 4, q: 4, t: 2, a: 7, z: 0 };
const NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;

// The commands of a path as [letter, numbers], or null when it does not parse.
export function parsePath(d) {
  const out = [];
  let i = 0;
  const skip = () => {
    while (i < d.length && /[\s,]/.test(d[i])) i++;
  };
  const number = () => {
    skip();
    const m = NUMBER.exec(d.slice(i, i + 40));
    if (!m) return null;
    i += m[0].length;
    return Number(m[0]);
  };
  const flag = () => {
    skip();
    const c = d[i];
    if (c !== '0' && c !== '1') return null;
    i += 1;
    return Number(c);
  };
  skip();
  while (i < d.length) {
    const letter = d[i];
    const lower = letter.toLowerCase();
    if (!(lower in PARAMS)) return null;
    i += 1;
    const n = PARAMS[lower];
    if (n === 0) {
      out.push([letter, []]);
      skip();
      continue;
    }
    let first = true;
    for (;;) {
      skip();
      if (!first && (i >= d.length || /[a-zA-Z]/.test(d[i]))) break;
      const args = [];
      for (let k = 0; k < n; k++) {
        const v = lower === 'a' && (k === 3 || k === 4) ? flag() : number();
        if (v === null) return null;
        args.push(v);
      }
      // Pairs after a moveto are linetos of the same kind.
      const l = first ? letter : letter === 'm' ? 'l' : letter === 'M' ? 'L' : letter;
      out.push([l, args]);
      first = false;
    }
  }
  return out;
}

function formatter(decimals) {
  const scale = 10 ** decimals;
  return (v) => {
    let r = Math.round(v * scale) / scale;
    if (Object.is(r, -0)) r = 0;
    let s = String(r);
    if (s.includes('e')) s = r.toFixed(decimals);
    return s.replace(/^(-?)0\./, '$1.');
  };
}

// The path rewritten; the original when it does not parse.
export function compactPath(d, decimals) {
  const commands = parsePath(d);
  if (!commands) return d;
  const scale = 10 ** decimals;
  const round = (v) => Math.round(v * scale) / scale;
  const fmt = formatter(decimals);
  let out = '';
  let last = '';
  let lastNumber = '';
  // The original current point and subpath start, and their rounded copies.
  let x = 0;
  let y = 0;
  let sx = 0;
  let sy = 0;
  let rx = 0;
  let ry = 0;
  let rsx = 0;
  let rsy = 0;
  const emit = (letter, numbers) => {
    // A repeated command needs no letter; nor does a lineto after a relative moveto.
    if (letter !== last || letter === 'm' || letter === 'M') {
      if (!(letter === 'l' && last === 'm')) {
        out += letter;
        lastNumber = '';
      }
    }
    for (const n of numbers) {
      const s = typeof n === 'string' ? n : fmt(n);
      const glue = !lastNumber || s[0] === '-' || (s[0] === '.' && /[.e]/.test(lastNumber)) ? '' : ' ';
      out += glue + s;
      lastNumber = s;
    }
    last = letter;
  };
  for (const [letter, a] of commands) {
    const rel = letter === letter.toLowerCase();
    const lower = letter.toLowerCase();
    const px = (k) => (rel ? x + a[k] : a[k]);
    const py = (k) => (rel ? y + a[k] : a[k]);
    if (lower === 'z') {
      emit('z', []);
      x = sx;
      y = sy;
      rx = rsx;
      ry = rsy;
      continue;
    }
    if (lower === 'h' || lower === 'v') {
      const to = lower === 'h' ? (rel ? x + a[0] : a[0]) : rel ? y + a[0] : a[0];
      const r = round(to);
      if (lower === 'h') {
        emit('h', [r - rx]);
        x = to;
        rx = r;
      } else {
        emit('v', [r - ry]);
        y = to;
        ry = r;
      }
      continue;
    }
    if (lower === 'a') {
      const tx = px(5);
      const ty = py(6);
      const [trx, try_] = [round(tx), round(ty)];
      // A radius rounded to nothing would turn the arc into a line.
      const radius = (v) => (round(v) === 0 ? v : round(v));
      emit('a', [radius(a[0]), radius(a[1]), round(a[2]), String(a[3]), String(a[4]), trx - rx, try_ - ry]);
      x = tx;
      y = ty;
      rx = trx;
      ry = try_;
      continue;
    }
    // The points of the command, each rounded in absolute terms.
    const points = [];
    for (let k = 0; k < a.length; k += 2) points.push([px(k), py(k + 1)]);
    const numbers = [];
    for (const [ax, ay] of points) numbers.push(round(ax) - rx, round(ay) - ry);
    const [ex, ey] = points[points.length - 1];
    if (lower === 'm' && !out) {
      // The first moveto is absolute: relative to nothing.
      emit('M', [round(ex), round(ey)]);
    } else {
      emit(
        lower,
        numbers.map((n) => Math.round(n * scale) / scale),
      );
    }
    x = ex;
    y = ey;
    rx = round(ex);
    ry = round(ey);
    if (lower === 'm') {
      sx = x;
      sy = y;
      rsx = rx;
      rsy = ry;
    }
  }
  return out;
}

// A picture's SVG with each path's data compacted; the fill the package sets
// is left out, since the page draws the picture as a mask (only its shape).
export function compactSvg(svg, decimals) {
  return svg
    .replace(/ d="([^"]*)"/g, (_, d) => ` d="${compactPath(d, decimals)}"`)
    .replace(/<path fill="currentColor" /g, '<path ');
}
