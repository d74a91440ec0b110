// The property appliers of the renderer: each takes an element's record (see
// elements.js) and the properties of a batch item, and sets what they say on
// the element's DOM. What depends on the whole batch (the order of children,
// dialogs that open or close, elements to reveal) stays with the renderer.

import { renderRichText } from './richtext.js';

// A motion is the class anim-<name> with a rule of its own in the page's
// styles, the one place that names them; any other name sets no class. The
// built page names them in its head (scripts/assemble-site.mjs reads them off
// the same styles); without that, the rules are read here.
const ANIMATION_RULE = /\.anim-([a-z][a-z0-9-]*)/g;
let knownAnimations = null;
function animationExists(doc, name) {
  if (!knownAnimations) {
    const listed = doc.querySelector?.('meta[name="kc-motions"]')?.content;
    if (listed) knownAnimations = new Set(listed.split(' '));
  }
  if (!knownAnimations || !knownAnimations.size) {
    knownAnimations = new Set();
    const walk = (rules) => {
      for (const rule of rules) {
        if (rule.selectorText) for (const m of rule.selectorText.matchAll(ANIMATION_RULE)) knownAnimations.add(m[1]);
        if (rule.cssRules) walk(rule.cssRules);
      }
    };
    for (const sheet of doc.styleSheets) {
      try {
        walk(sheet.cssRules);
      } catch {
        // A sheet of another origin keeps its rules to itself.
      }
    }
  }
  return knownAnimations.has(name);
}
// Picture ids become file names; anything else could reach outside res/pics.
const SAFE_ID = /^[A-Za-z0-9_.-]{1,100}$/;

function cssColor(rgba, fallback) {
  if (!Array.isArray(rgba) || rgba.length < 3) return fallback;
  const ch = (v) => Math.round(Math.min(1, Math.max(0, Number(v) || 0)) * 255);
  const a = rgba.length > 3 ? Math.min(1, Math.max(0, Number(rgba[3]) || 0)) : 1;
  return `rgba(${ch(rgba[0])}, ${ch(rgba[1])}, ${ch(rgba[2])}, ${a})`;
}

function layoutSize(units) {
  const n = Number(units);
  return n > 0 && Number.isFinite(n) ? `calc(var(--u) * ${n})` : '';
}

export function percentOf(input) {
  const min = Number(input.min);
  const max = Number(input.max);
  const pct = max > min ? ((Number(input.value) - min) / (max - min)) * 100 : 0;
  return `${Math.min(100, Math.max(0, pct))}%`;
}

// What every element has, whatever its widgets: its style, its names for
// assistive technology and its size.
export function applyElement(rec, item) {
  const node = rec.node;
  if ('role' in item) setRole(rec, String(item.role ?? ''));
  if ('style' in item) {
    rec.style = String(item.style ?? '');
    rec.neverDrawn = rec.style.split(/\s+/).includes('data');
  }
  if ('title' in item) setTitle(rec, String(item.title ?? ''));
  if ('description' in item) {
    const d = String(item.description ?? '');
    if (d) {
      node.setAttribute('aria-description', d);
      node.title = d;
    } else {
      node.removeAttribute('aria-description');
    }
  }
  if ('w' in item || 'h' in item) {
    node.style.width = layoutSize(item.w);
    node.style.height = layoutSize(item.h);
  }
}

// The parts of the element's widgets: text, picture, button, slider or gauge,
// dropdown, text field.
export function applyWidgets(rec, item, pictures) {
  if (rec.text && 'text' in item && item.text !== rec.lastText) {
    rec.lastText = item.text;
    renderRichText(rec.text, item.text);
    if (rec.kinds.has('button') && rec.title) setTitle(rec, rec.title);
  }
  if (rec.sprite) applyImage(rec, item, pictures);
  if (rec.kinds.has('button') && 'clickable' in item) {
    rec.node.disabled = !item.clickable;
  }
  if (rec.meter) applyMeter(rec, item);
  else if (rec.kinds.has('slider')) applySlider(rec, item);
  if (rec.kinds.has('dropdown')) applyDropdown(rec, item);
  if (rec.kinds.has('textfield')) applyTextField(rec, item);
}

// The classes of a layout and a blink; the element's classes are set after
// all appliers ran (setClasses).
export function applyFlags(rec, item) {
  if ('layout' in item) {
    for (const l of ['row', 'column', 'grid']) rec.flags.delete(`layout-${l}`);
    if (['row', 'column', 'grid'].includes(item.layout)) rec.flags.add(`layout-${item.layout}`);
  }
  if ('tween' in item) {
    if (item.tween) rec.flags.add('tween-blink');
    else rec.flags.delete('tween-blink');
  }
}

// A looping animation (anim-<name>) and a motion played once (motion-<name>),
// over the time the scene gives it. Answers which of them is to start again
// once the classes are set (restartMotions).
export function applyMotion(rec, item, doc) {
  const again = { anim: false, motion: false };
  if ('anim' in item) {
    const anim = typeof item.anim === 'string' && animationExists(doc, item.anim) ? item.anim : '';
    if (anim !== rec.anim) rec.anim = anim;
  }
  if ('plays' in item && item.plays !== rec.plays) {
    again.anim = rec.plays !== 0 || item.plays !== 0;
    rec.plays = item.plays;
  }
  if ('motion' in item)
    rec.motion = typeof item.motion === 'string' && /^[a-z][a-z0-9-]*$/.test(item.motion) ? item.motion : '';
  if ('motionTime' in item)
    rec.node.style.setProperty('--motion-time', `${Math.max(0, Number(item.motionTime) || 0)}s`);
  if ('motionPlays' in item && item.motionPlays !== rec.motionPlays) {
    again.motion = rec.motionPlays !== undefined;
    rec.motionPlays = item.motionPlays;
  }
  return again;
}

// Taking the class off and on again restarts a CSS animation.
export function restartMotions(rec, again) {
  const node = rec.node;
  if (again.anim && rec.anim) {
    node.classList.remove(`anim-${rec.anim}`);
    void node.offsetWidth;
    node.classList.add(`anim-${rec.anim}`);
  }
  if (again.motion && rec.motion && !node.hidden) {
    node.classList.remove(`motion-${rec.motion}`);
    void node.offsetWidth;
    node.classList.add(`motion-${rec.motion}`);
  }
}

export function setClasses(rec) {
  const classes = [rec.style];
  for (const f of rec.flags) classes.push(f);
  if (rec.anim) classes.push(`anim-${rec.anim}`);
  if (rec.motion) classes.push(`motion-${rec.motion}`);
  const name = classes.filter(Boolean).join(' ');
  if (rec.node.className !== name) rec.node.className = name;
}

// What an element is to assistive technology: a heading, a dialog (modal for
// the keyboard, or a sheet that leaves the screen around it usable) or a
// status line read out politely.
function setRole(rec, role) {
  const node = rec.node;
  rec.dialog = role === 'dialog' ? 'modal' : role === 'sheet' ? 'sheet' : null;
  for (const a of ['role', 'aria-level', 'aria-modal', 'aria-live', 'tabindex']) node.removeAttribute(a);
  if (role === 'heading1' || role === 'heading2') {
    node.setAttribute('role', 'heading');
    node.setAttribute('aria-level', role === 'heading1' ? '1' : '2');
  } else if (rec.dialog) {
    node.setAttribute('role', 'dialog');
    node.setAttribute('aria-modal', rec.dialog === 'modal' ? 'true' : 'false');
    if (!node.hasAttribute('aria-label')) labelByHeading(rec);
  } else if (role === 'status') {
    node.setAttribute('role', 'status');
    node.setAttribute('aria-live', 'polite');
  } else if (role === 'region') {
    // It scrolls on its own: the keyboard can reach it to scroll it.
    node.setAttribute('role', 'region');
    node.setAttribute('tabindex', '0');
    rec.region = true;
  }
}

// A dialog without a title of its own is named by its first heading.
export function labelByHeading(rec) {
  const heading = rec.node.querySelector('[role="heading"]');
  if (!heading) return;
  if (!heading.id) heading.id = `kc-heading-${heading.dataset.kcId}`;
  rec.node.setAttribute('aria-labelledby', heading.id);
}

function setTitle(rec, title) {
  const target = rec.control || rec.node;
  rec.title = title;
  if (rec.kinds.has('button') || rec.control || rec.meter || rec.dialog || rec.region) {
    // A button that shows its own text is named by that text first.
    const shown = rec.kinds.has('button') && rec.text ? rec.text.textContent.trim() : '';
    const name = shown && title && !title.includes(shown) ? `${shown}, ${title}` : title;
    if (name) target.setAttribute('aria-label', name);
    else target.removeAttribute('aria-label');
  } else if (rec.kinds.has('image')) {
    if (title) {
      rec.node.setAttribute('role', 'img');
      rec.node.setAttribute('aria-label', title);
    } else {
      rec.node.removeAttribute('role');
      rec.node.removeAttribute('aria-label');
    }
  }
  if (title) rec.node.title = title;
  else rec.node.removeAttribute('title');
}

function applyImage(rec, item, pictures) {
  if ('sprite' in item) {
    const id = String(item.sprite ?? '');
    const ok = SAFE_ID.test(id);
    rec.node.dataset.sprite = ok ? id : '';
    if (ok) pictures.show(rec.sprite, id);
    else pictures.clear(rec.sprite);
    rec.hasSprite = ok;
  }
  if ('tint' in item) {
    // White is no tint: the picture keeps the colour its style gives it.
    const t = item.tint;
    const white = Array.isArray(t) && t.length >= 3 && t.slice(0, 4).every((v) => Number(v) === 1);
    if (white) rec.node.style.removeProperty('--tint');
    else rec.node.style.setProperty('--tint', cssColor(t, 'rgba(255, 255, 255, 1)'));
  }
  if ('backdrop' in item) {
    if (item.backdrop) rec.flags.delete('no-backdrop');
    else rec.flags.add('no-backdrop');
  }
  rec.sprite.hidden = !rec.hasSprite || rec.flags.has('no-backdrop');
}

function applySlider(rec, item) {
  const input = rec.control;
  if ('min' in item) rec.min = Number(item.min) || 0;
  if ('max' in item) rec.max = Number(item.max) || 0;
  input.min = String(rec.min ?? 0);
  input.max = String(rec.max ?? 1);
  if ('whole' in item) input.step = item.whole ? '1' : 'any';
  if ('value' in item) input.value = String(item.value);
  if ('fill' in item) rec.node.style.setProperty('--fill', cssColor(item.fill, 'rgba(255, 255, 255, 1)'));
  rec.node.style.setProperty('--pct', percentOf(input));
}

function applyMeter(rec, item) {
  const node = rec.node;
  for (const key of ['min', 'max', 'value']) if (key in item) rec[key] = Number(item[key]) || 0;
  const min = rec.min ?? 0;
  const max = rec.max ?? 1;
  const value = Math.min(max, Math.max(min, rec.value ?? min));
  node.setAttribute('aria-valuemin', String(min));
  node.setAttribute('aria-valuemax', String(max));
  node.setAttribute('aria-valuenow', String(value));
  if ('fill' in item) node.style.setProperty('--fill', cssColor(item.fill, 'rgba(255, 255, 255, 1)'));
  const pct = max > min ? ((value - min) / (max - min)) * 100 : 0;
  node.style.setProperty('--pct', `${Math.min(100, Math.max(0, pct))}%`);
}

function applyTextField(rec, item) {
  const field = rec.control;
  if ('input' in item && field instanceof HTMLTextAreaElement) {
    field.enterKeyHint = 'enter';
  } else if ('input' in item) {
    field.type = item.input === 'search' ? 'search' : 'text';
    field.inputMode = item.input === 'number' ? 'numeric' : item.input === 'search' ? 'search' : 'text';
    field.enterKeyHint = item.input === 'search' ? 'search' : 'done';
  }
  if ('placeholder' in item) field.placeholder = String(item.placeholder ?? '');
  if ('maxlength' in item && Number(item.maxlength) > 0) field.maxLength = Number(item.maxlength);
  // The system's text wins unless it is what the user just typed.
  if ('value' in item && field.value !== String(item.value ?? '')) field.value = String(item.value ?? '');
}

function applyDropdown(rec, item) {
  const select = rec.control;
  if (Array.isArray(item.options)) {
    const doc = rec.node.ownerDocument;
    const options = item.options.map((text, i) => {
      const o = doc.createElement('option');
      o.value = String(i);
      o.textContent = String(text);
      return o;
    });
    select.replaceChildren(...options);
  }
  if ('value' in item) select.selectedIndex = Number(item.value) || 0;
}
