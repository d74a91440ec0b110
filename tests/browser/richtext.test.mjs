// Rich text of labels: only colour, size and line breaks format; everything
// else, markup included, stays text. Runs in Node; the DOM side is covered by
// the page tests.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { parseColor, parseRichText, parseSize, plainText } from '../../web/richtext.js';

const text = (t) => ({ type: 'text', text: t });
const br = { type: 'br' };
const color = (c, ...children) => ({ type: 'span', tag: 'color', color: c, children });
const size = (s, ...children) => ({ type: 'span', tag: 'size', size: s, children });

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
    ['blank after = and seven digits', '<color= #fffffff>AC :</color> 15', [color('#ffffff', text('AC :')), text(' 15')]],
    ['size', '<size=8>(d4)</size>', [size('0.571em', text('(d4)'))]],
    ['line breaks', 'a<br>b\nc\r\nd', [text('a'), br, text('b'), br, text('c'), br, text('d')]],
    ['nested', '<color=red><size=150%>x</size></color>', [color('#ff0000', size('1.5em', text('x')))]],
    ['tags are case-insensitive', '<COLOR=Red>x</Color>', [color('#ff0000', text('x'))]],
    ['unreadable colour keeps the text plain', '<color=nope>x</color>', [color(null, text('x'))]],
    ['unclosed tag shows as text', '<color=red>x', [text('<color=red>x')]],
    ['stray closing tag shows as text', 'x</color>y', [text('x</color>y')]],
    ['crossed tags: the outer one shows as text', '<color=red><size=8>x</color></size>',
      [text('<color=red>'), size('0.571em', text('x</color>'))]],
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
