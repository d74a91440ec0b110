// Rich text of labels: only colour, size and line breaks format; everything
// else, markup included, stays text. Runs in Node; the DOM side is covered by
// the page tests.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { CUT_MARK, MAX_DEPTH, MAX_SHOWN, parseColor, parseRichText, parseSize, plainText } from '../../web/richtext.js';

const text = (t) => ({ type: 'text', text: t });
const br = { type: 'br' };
const color = (c, ...children) => ({ type: 'span', tag: 'color', color: c, children });
const size = (s, ...children) => ({ type: 'span', tag: 'size', size: s, children });
const cut = { type: 'cut', text: CUT_MARK };

// Drops the parser's bookkeeping so cases compare what is drawn.
function shape(nodes) {
  return nodes.map((n) => {
    if (n.type !== 'span') return n;
    const out = { type: 'span', tag: n.tag, children: shape(n.children) };
    if (n.tag === 'color') out.color = n.color;
    else out.size = n.size;
    return out;
  });
}

describe('parseRichText', () => {
  const cases = [
    ['plain text', 'Goblin', [text('Goblin')]],
    ['empty', '', []],
    ['colour', '<color=#9D1313>Dmg :</color> 3', [color('#9d1313', text('Dmg :')), text(' 3')]],
    [
      'blank after = and seven digits',
      '<color= #fffffff>AC :</color> 15',
      [color('#ffffff', text('AC :')), text(' 15')],
    ],
    ['size', '<size=8>(d4)</size>', [size('0.571em', text('(d4)'))]],
    ['line breaks', 'a<br>b\nc\r\nd', [text('a'), br, text('b'), br, text('c'), br, text('d')]],
    ['nested', '<color=red><size=150%>x</size></color>', [color('#ff0000', size('1.5em', text('x')))]],
    ['tags are case-insensitive', '<COLOR=Red>x</Color>', [color('#ff0000', text('x'))]],
    ['unreadable colour keeps the text plain', '<color=nope>x</color>', [color(null, text('x'))]],
    ['unclosed tag shows as text', '<color=red>x', [text('<color=red>x')]],
    ['stray closing tag shows as text', 'x</color>y', [text('x</color>y')]],
    [
      'crossed tags: the outer one shows as text',
      '<color=red><size=8>x</color></size>',
      [text('<color=red>'), size('0.571em', text('x</color>'))],
    ],
    ['unknown tags show as text', '<b>bold</b> <i>it</i>', [text('<b>bold</b> <i>it</i>')]],
    ['a lone < shows as text', '1 < 2 > 0', [text('1 < 2 > 0')]],
  ];
  for (const [name, input, expected] of cases) {
    test(name, () => assert.deepEqual(shape(parseRichText(input)), expected));
  }

  // Attack, then what a reader sees: every character that is not one of the
  // three tags comes back unchanged, and only plain CSS values get through.
  const attacks = [
    ['<img src=x onerror=alert(1)>', '<img src=x onerror=alert(1)>'],
    ['<script>alert(1)</script>', '<script>alert(1)</script>'],
    ['&amp; &lt;b&gt; &#60;', '&amp; &lt;b&gt; &#60;'],
    ['<svg onload=alert(1)>', '<svg onload=alert(1)>'],
    ['<color=#fff><img src=x onerror=alert(1)></color>', '<img src=x onerror=alert(1)>'],
    ['<a href="javascript:alert(1)">x</a>', '<a href="javascript:alert(1)">x</a>'],
    ['<color=red" onmouseover="alert(1)>x</color>', 'x'],
    ['<color=url(javascript:alert(1))>x</color>', 'x'],
    ['<size=8 style=position:fixed>x</size>', 'x'],
  ];
  for (const [attack, shown] of attacks) {
    test(`markup stays text: ${attack}`, () => {
      const nodes = parseRichText(attack);
      assert.equal(plainText(nodes), shown);
      const drawn = JSON.stringify(shape(nodes));
      for (const [, c] of drawn.matchAll(/"color":"([^"]*)"/g)) assert.match(c, /^#[0-9a-f]{6}([0-9a-f]{2})?$/);
      for (const [, z] of drawn.matchAll(/"size":"([^"]*)"/g)) assert.match(z, /^\d+(\.\d+)?em$/);
    });
  }

  test('the input string is left as it is', () => {
    const input = '<color= #fffffff>AC :</color> 15';
    const copy = String(input);
    parseRichText(input);
    assert.equal(input, copy);
  });
});

// Texts a broken or hostile resource could hold: they must neither exhaust
// the stack nor draw without bound.
describe('parseRichText limits', () => {
  const depth = (nodes) => {
    let deepest = 0;
    const stack = nodes.map((n) => [n, 1]);
    while (stack.length) {
      const [n, d] = stack.pop();
      if (n.type !== 'span') continue;
      deepest = Math.max(deepest, d);
      for (const c of n.children) stack.push([c, d + 1]);
    }
    return deepest;
  };

  test('tags nested ten thousand deep', () => {
    const n = 10000;
    const nodes = parseRichText('<color=red>'.repeat(n) + 'x' + '</color>'.repeat(n));
    assert.equal(depth(nodes), MAX_DEPTH);
    const shown = plainText(nodes);
    assert.ok(shown.startsWith('<color=red>'), 'the tags past the deepest level show as text');
    assert.ok(shown.endsWith(CUT_MARK));
    assert.ok(shown.length <= MAX_SHOWN + CUT_MARK.length);
  });

  // With small limits, so the expected trees stay readable.
  const shallow = { maxDepth: 2 };
  const short = { maxShown: 10 };
  const cases = [
    [
      'a third level shows as text',
      shallow,
      '<size=8><size=8><size=8>x</size></size></size>',
      [size('0.571em', size('0.571em', text('<size=8>x</size>')))],
    ],
    ['exactly the limit is not cut', short, '0123456789', [text('0123456789')]],
    ['one more is cut, visibly', short, '0123456789A', [text('0123456789'), cut]],
    ['a break counts as one', short, 'abcd<br>efghi\nj', [text('abcd'), br, text('efghi'), cut]],
    [
      'a tag closed after the cut still formats what is shown',
      short,
      '<color=red>0123456789ABC</color>',
      [color('#ff0000', text('0123456789')), cut],
    ],
    ['a pair of surrogates is never split', short, '012345678\u{1F409}', [text('012345678'), cut]],
  ];
  for (const [name, limits, input, expected] of cases) {
    test(name, () => assert.deepEqual(shape(parseRichText(input, limits)), expected));
  }

  test('a thousand tags that never close show as text, in one piece', () => {
    const input = '<color=red>'.repeat(1000) + 'x';
    assert.deepEqual(parseRichText(input), [text(input)]);
  });

  test('a megabyte without a blank is cut at the limit', () => {
    const nodes = parseRichText('x'.repeat(1 << 20));
    assert.deepEqual(nodes, [text('x'.repeat(MAX_SHOWN)), cut]);
  });
});

describe('parseColor', () => {
  const cases = [
    ['#fff', '#ffffff'],
    ['#ffff', '#ffffffff'],
    ['#5A2323', '#5a2323'],
    ['#fffffff', '#ffffff'],
    [' #fffffff', '#ffffff'],
    ['#11223344', '#11223344'],
    ['"#abc"', '#aabbcc'],
    ['white', '#ffffff'],
    ['Grey', '#808080'],
    ['#12345', null],
    ['#ggg', null],
    ['fff', null],
    ['', null],
    ['constructor', null],
    ['red;background:url(x)', null],
  ];
  for (const [input, expected] of cases) test(JSON.stringify(input), () => assert.equal(parseColor(input), expected));
});

describe('parseSize', () => {
  const cases = [
    ['8', '0.571em'],
    ['14px', '1em'],
    ['28', '2em'],
    ['+7', '1.5em'],
    ['-7', '0.5em'],
    ['150%', '1.5em'],
    ['1.2em', '1.2em'],
    ['1000', '4em'],
    ['1', '0.5em'],
    ['0', null],
    ['-5em', null],
    ['big', null],
    ['8 style=x', null],
  ];
  for (const [input, expected] of cases) test(JSON.stringify(input), () => assert.equal(parseSize(input), expected));
});
