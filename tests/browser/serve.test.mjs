// The static server of the site: the right types, nothing outside the root,
// the security headers on every answer, and the same policy in the page and in
// the instructions for other hosts.
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { CONTENT_SECURITY_POLICY, startServer } from '../../scripts/serve.mjs';
import { REPO } from './harness.mjs';

let dir;
let server;
before(async () => {
  dir = await mkdtemp(join(tmpdir(), 'kc-serve-'));
  const root = join(dir, 'site');
  await mkdir(join(root, 'res'), { recursive: true });
  await writeFile(join(root, 'index.html'), '<!doctype html>');
  await writeFile(join(root, 'kc.wasm'), Buffer.from([0, 97, 115, 109]));
  await writeFile(join(root, 'res', 'a.json'), '{"a":1}');
  await writeFile(join(root, 'icon.png'), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  await writeFile(join(dir, 'secret.txt'), 'secret');
  await symlink(join(dir, 'secret.txt'), join(root, 'link.txt'));
  server = await startServer({ root });
});
after(async () => {
  await server?.close();
  await rm(dir, { recursive: true, force: true });
});

// A body as bytes, undecoded.
function getBytes(path, headers = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port: server.port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', fail);
    req.end();
  });
}

// Raw paths, sent as they are (no client-side normalising).
function get(path, method = 'GET', headers = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port: server.port, path, method, headers }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () =>
        ok({ status: res.statusCode, type: res.headers['content-type'], headers: res.headers, body }),
      );
    });
    req.on('error', fail);
    req.end();
  });
}

describe('serve', () => {
  const cases = [
    ['/', 200, 'text/html; charset=utf-8'],
    ['/index.html?v=1', 200, 'text/html; charset=utf-8'],
    ['/kc.wasm', 200, 'application/wasm'],
    ['/res/a.json', 200, 'application/json; charset=utf-8'],
    ['/res/', 404],
    ['/missing.js', 404],
    ['/../secret.txt', 404],
    ['/..%2fsecret.txt', 403],
    ['/res/..%2f..%2fsecret.txt', 403],
    ['/%2e%2e/secret.txt', 404],
    ['/link.txt', 403],
    ['/%00', 403],
    ['/%E0%A4%A', 403],
  ];
  for (const [path, status, type] of cases) {
    test(`${path} -> ${status}`, async () => {
      const r = await get(path);
      assert.equal(r.status, status);
      if (type) assert.equal(r.type, type);
      assert.ok(!r.body.includes('secret'), 'a file outside the site was served');
    });
  }

  test('only GET and HEAD', async () => {
    assert.equal((await get('/', 'POST')).status, 405);
    const head = await get('/kc.wasm', 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.body, '');
  });
});

describe('compression', () => {
  // What compresses goes out as brotli or gzip, as the client takes them, the
  // build's copy beside the file when there is one; the body always decodes
  // to the file.
  const cases = [
    ['br, gzip', 'br'],
    ['gzip', 'gzip'],
    ['gzip;q=0, br;q=0', undefined],
    ['', undefined],
  ];
  for (const [accept, encoding] of cases) {
    test(`Accept-Encoding "${accept}" -> ${encoding ?? 'identity'}`, async () => {
      const r = await getBytes('/res/a.json', { 'Accept-Encoding': accept });
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-encoding'], encoding);
      assert.equal(r.headers.vary, 'Accept-Encoding');
      const body = encoding === 'br' ? brotliDecompressSync(r.body) : encoding === 'gzip' ? gunzipSync(r.body) : r.body;
      assert.equal(body.toString(), '{"a":1}');
    });
  }

  test("the build's compressed copy is served, an older one is not", async () => {
    const file = join(dir, 'site', 'res', 'b.json');
    await writeFile(file + '.br', brotliCompressSync(Buffer.from('{"from":"the build"}')));
    await writeFile(file, '{"from":"the build"}');
    const built = await getBytes('/res/b.json', { 'Accept-Encoding': 'br' });
    assert.equal(brotliDecompressSync(built.body).toString(), '{"from":"the build"}');
    // The file changed after its copy was written: the copy is stale.
    await new Promise((ok) => setTimeout(ok, 20));
    await writeFile(file, '{"from":"a later edit"}');
    const fresh = await getBytes('/res/b.json', { 'Accept-Encoding': 'br' });
    assert.equal(brotliDecompressSync(fresh.body).toString(), '{"from":"a later edit"}');
  });

  test('pictures in PNG go out as they are', async () => {
    const r = await getBytes('/icon.png', { 'Accept-Encoding': 'br, gzip' });
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], undefined);
  });
});

describe('security headers', () => {
  test('every answer carries the policy and nosniff', async () => {
    const etag = (await get('/kc.wasm')).headers.etag;
    const answers = [
      await get('/'),
      await get('/missing.js'),
      await get('/..%2fsecret.txt'),
      await get('/', 'POST'),
      await get('/kc.wasm', 'GET', { 'If-None-Match': etag }),
    ];
    assert.deepEqual(
      answers.map((r) => r.status),
      [200, 404, 403, 405, 304],
    );
    for (const r of answers) {
      assert.equal(r.headers['content-security-policy'], CONTENT_SECURITY_POLICY, `on a ${r.status}`);
      assert.equal(r.headers['x-content-type-options'], 'nosniff', `on a ${r.status}`);
    }
  });

  test('the policy allows no inline style or script and no framing', () => {
    const directives = Object.fromEntries(
      CONTENT_SECURITY_POLICY.split(';').map((d) => {
        const [name, ...values] = d.trim().split(/\s+/);
        return [name, values];
      }),
    );
    assert.deepEqual(directives['style-src'], ["'self'"]);
    assert.deepEqual(directives['script-src'], ["'self'", "'wasm-unsafe-eval'"]);
    assert.deepEqual(directives['frame-ancestors'], ["'none'"]);
    assert.ok(!CONTENT_SECURITY_POLICY.includes('unsafe-inline'));
  });

  test('the page and the instructions for other hosts give the same policy', async () => {
    const html = await readFile(join(REPO, 'web', 'index.html'), 'utf8');
    const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html);
    assert.ok(meta, 'index.html has its policy in a meta tag');
    // A browser ignores frame-ancestors in a meta tag, and says so as an error.
    assert.equal(meta[1], CONTENT_SECURITY_POLICY.replace("; frame-ancestors 'none'", ''));

    const doc = await readFile(join(REPO, 'docs', 'deploy.md'), 'utf8');
    assert.ok(doc.includes(`Content-Security-Policy: ${CONTENT_SECURITY_POLICY}\n`), 'the header as sent');
    const examples = doc.split(CONTENT_SECURITY_POLICY).length - 1;
    assert.equal(examples, 4, 'the header list, _headers, nginx and Apache give it whole');
  });
});
