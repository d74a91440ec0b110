// The keyboard focus around the scene's dialogs: a dialog that opens takes
// it, one that closes gives it back, and Tab stays inside the top modal one.

import { labelByHeading } from './appliers.js';

export function focusables(root) {
  return [...root.querySelectorAll('button, input, select, textarea, [tabindex]:not([tabindex="-1"])')].filter(
    (n) => !n.disabled && n.getClientRects().length > 0,
  );
}

// After a batch: a dialog that opened takes the focus (its first control), and
// one that closed gives it back to the control that had it before.
export function moveFocus(doc, moved, focused) {
  const visible = (n) => n && n.isConnected && n.getClientRects().length > 0;
  for (const rec of moved) {
    if (!rec.node.hidden) {
      if (!rec.node.hasAttribute('aria-labelledby') && !rec.node.hasAttribute('aria-label')) labelByHeading(rec);
      if (focused && !rec.node.contains(focused) && focused !== doc.body) rec.opener = focused;
      const target = focusables(rec.node)[0];
      if (target && !rec.node.contains(doc.activeElement)) target.focus({ preventScroll: true });
    } else {
      const active = doc.activeElement;
      const lost = !active || active === doc.body || rec.node.contains(active) || !visible(active);
      const opener = rec.opener;
      rec.opener = null;
      if (lost && visible(opener)) opener.focus({ preventScroll: true });
    }
  }
}

// Tab and Shift+Tab go round inside the top open modal dialog among records.
export function trapTab(e, doc, records) {
  if (e.key !== 'Tab') return;
  let top = null;
  for (const rec of records)
    if (rec.dialog === 'modal' && !rec.node.hidden && rec.node.getClientRects().length > 0)
      if (!top || top.node.compareDocumentPosition(rec.node) & Node.DOCUMENT_POSITION_FOLLOWING) top = rec;
  if (!top) return;
  const inside = focusables(top.node);
  if (!inside.length) return;
  const at = inside.indexOf(doc.activeElement);
  let next = null;
  if (at < 0) next = e.shiftKey ? inside[inside.length - 1] : inside[0];
  else if (!e.shiftKey && at === inside.length - 1) next = inside[0];
  else if (e.shiftKey && at === 0) next = inside[inside.length - 1];
  if (!next) return;
  e.preventDefault();
  next.focus();
}
