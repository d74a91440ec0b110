// The static server of the site: the right types, nothing outside the root.
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, symlink, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startServer } from '../../scripts/serve.mjs';

let dir;
let server;
before(async () => {
  dir = await mkdtemp(join(tmpdir(), 'kc-serve-'));
  const root = join(dir, 'site');
  await mkdir(join(root, 'res'), { recursive: true });
  await writeFile(join(root, 'index.html'), '<!doctype html>');
  await writeFile(join(root, 'kc.wasm'), Buffer.from([0, 97, 115, 109]));
  await writeFile(join(root, 'res', 'a.json'), '{}');
  await writeFile(join(dir, 'secret.txt'), 'secret');
  await symlink(join(dir, 'secret.txt'), join(root, 'link.txt'));
  server = await startServer({ root });
});
after(async () => {
  await server?.close();
  await rm(dir, { recursive: true, force: true });
});

// Raw paths, sent as they are (no client-side normalising).
function get(path, method = 'GET') {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port: server.port, path, method }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => ok({ status: res.statusCode, type: res.headers['content-type'], body }));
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
