// The screenshot's drawing of the page, loaded at the first capture.

// The page drawn into pixels for the screenshot, by the browser itself: a copy
// of what is shown (what is hidden is left out) goes into an SVG image with
// the page's own style sheets, and the image is drawn onto a canvas at the
// screen's size in device pixels. An image may load nothing from outside
// itself: the pictures are drawn inline (web/pictures.js) or are data: URLs,
// and one that came from its own file draws nothing there. A motion is drawn as it stands.
let pageStyles = null; // the page's style sheets, as the capture copies them

function stylesForCapture() {
  if (pageStyles !== null) return pageStyles;
  const rules = [];
  for (const sheet of document.styleSheets) {
    try {
      for (const rule of sheet.cssRules) rules.push(rule.cssText);
    } catch {
      // A sheet that cannot be read draws nothing of its own.
    }
  }
  // The copy holds still: its motions are drawn where they stood (copyShown).
  // Phones draw scrollbars over the content, and only while scrolling.
  rules.push(
    '*, *::before, *::after { animation: none !important; transition: none !important; scrollbar-width: none !important; }',
  );
  pageStyles = rules.join('\n');
  return pageStyles;
}

function copyShown(node) {
  const copy = node.cloneNode(false);
  // What the user typed or chose lives in properties, which a copy lacks.
  if (node instanceof HTMLInputElement) copy.setAttribute('value', node.value);
  else if (node instanceof HTMLOptionElement && node.selected) copy.setAttribute('selected', '');
  else if (node instanceof HTMLTextAreaElement) {
    copy.textContent = node.value;
    return copy;
  }
  // A motion under way is drawn where it stands at this moment.
  if (node instanceof HTMLElement && node.getAnimations().length) {
    const now = getComputedStyle(node);
    copy.style.transform = now.transform;
    copy.style.opacity = now.opacity;
  }

  // A scrolled box shows its content where it was scrolled to.
  const shift =
    node instanceof Element && (node.scrollTop || node.scrollLeft) ? `${-node.scrollLeft}px ${-node.scrollTop}px` : '';
  for (const child of node.childNodes) {
    if (child.nodeType === Node.TEXT_NODE) copy.appendChild(child.cloneNode(false));
    else if (child instanceof Element && !child.hidden && !['SCRIPT', 'NOSCRIPT', 'TEMPLATE'].includes(child.tagName)) {
      const inner = copyShown(child);
      if (shift) inner.style.translate = shift;
      copy.appendChild(inner);
    }
  }
  return copy;
}

// Rasterises the page as drawn at the screen's size in device pixels; on
// failure it throws, and the capture reads as absent.
export async function rasterise({ width, height }) {
  const cssWidth = innerWidth;
  const cssHeight = innerHeight;
  const body = new XMLSerializer().serializeToString(copyShown(document.body));
  const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${cssWidth}" height="${cssHeight}" viewBox="0 0 ${cssWidth} ${cssHeight}">` +
    `<style>${escape(stylesForCapture())}</style>` +
    `<foreignObject x="0" y="0" width="${cssWidth}" height="${cssHeight}">${body}</foreignObject></svg>`;
  const image = new Image();
  image.width = width;
  image.height = height;
  // A data: URL, not a blob: one: chromium would not let the canvas be read
  // after drawing a blob: image of HTML.
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  ctx.fillStyle = getComputedStyle(document.body).backgroundColor || '#000';
  ctx.fillRect(0, 0, width, height);
  ctx.drawImage(image, 0, 0, width, height);
  return canvas;
}
