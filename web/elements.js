// The element factory of the renderer: the DOM of one new element, by its
// widget kinds. The record it returns is what the property appliers
// (appliers.js) and the renderer keep of the element; the node is not on the
// page yet.

function box(doc, className) {
  const node = doc.createElement('div');
  node.className = className;
  return node;
}

// A gauge: the same boxes as a slider, exposed as a meter with its value,
// and nothing a key or a pointer can move.
function buildMeter(doc, rec) {
  rec.flags.add('kc-slider');
  rec.flags.add('kc-meter');
  rec.meter = true;
  const track = box(doc, 'kc-track');
  track.appendChild(box(doc, 'kc-fill'));
  rec.node.setAttribute('role', 'meter');
  // A blank after what the gauge holds (a cell's initiative), for the same
  // reason as the blank after a text inside a button (attach()).
  rec.tail = doc.createTextNode(' ');
  rec.node.append(track, rec.tail);
}

// The slider is drawn with plain boxes (the track, its fill, the thumb), so
// that it looks the same on every browser and in a captured picture; an
// invisible range input over it takes the user's moves.
function buildSlider(doc, rec) {
  rec.flags.add('kc-slider');
  const track = box(doc, 'kc-track');
  track.append(box(doc, 'kc-fill'), box(doc, 'kc-thumb'));
  rec.control = doc.createElement('input');
  rec.control.type = 'range';
  rec.control.className = 'kc-range';
  rec.control.dataset.kcId = String(rec.id);
  rec.node.append(track, rec.control);
}

// A text of several lines is a <textarea>; its kind never changes.
function buildTextField(doc, rec, item) {
  rec.control = doc.createElement(item.input === 'multiline' ? 'textarea' : 'input');
  rec.control.className = 'kc-input';
  rec.control.autocomplete = 'off';
  rec.control.spellcheck = false;
  rec.control.dataset.kcId = String(rec.id);
  rec.control.dataset.kcText = '';
  rec.node.appendChild(rec.control);
}

function buildDropdown(doc, rec) {
  rec.control = doc.createElement('select');
  rec.control.className = 'kc-select';
  rec.control.dataset.kcId = String(rec.id);
  rec.node.appendChild(rec.control);
}

function span(doc, rec, className) {
  const node = doc.createElement('span');
  node.className = className;
  rec.node.appendChild(node);
  return node;
}

// The record of a new element with its node and the node's inner parts.
export function createElementRecord(doc, item) {
  const kinds = new Set(Array.isArray(item.kinds) ? item.kinds : []);
  // A tap area takes taps on itself but is no control: a <div>, never in the Tab order.
  const area = kinds.has('button') && item.area === true;
  const node = doc.createElement(kinds.has('button') && !area ? 'button' : 'div');
  if (kinds.has('button')) {
    if (!area) node.type = 'button';
    node.dataset.kcButton = '';
  }
  if (area) node.dataset.kcArea = '';
  node.dataset.el = String(item.name ?? '');
  node.dataset.kcId = String(item.id);
  const rec = { id: item.id, node, kinds, style: '', anim: '', plays: 0, flags: new Set(), isNew: true };

  if (kinds.has('image')) {
    rec.sprite = span(doc, rec, 'kc-sprite');
    rec.sprite.hidden = true;
  }
  if (kinds.has('label')) rec.text = span(doc, rec, 'kc-text');
  if (kinds.has('slider') && item.display) buildMeter(doc, rec);
  else if (kinds.has('slider')) buildSlider(doc, rec);
  else if (kinds.has('textfield')) buildTextField(doc, rec, item);
  else if (kinds.has('dropdown')) buildDropdown(doc, rec);
  return rec;
}
