// The static server under load and under clients that misbehave: many
// requests for files whose compressed copies are stale, requests that never
// finish, requests it cannot parse, and one address opening too many
// connections. Each answer it writes itself carries the security headers.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, readdir, rm, stat, utimes } from 'node:fs/promises';
import { Agent, request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { extname, join, relative } from 'node:path';
import { brotliDecompressSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { CONTENT_SECURITY_POLICY, startServer } from '../../scripts/serve.mjs';
import { SITE } from './harness.mjs';

const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.wav', '.txt']);

let dir;
before(async () => {
  dir = await mkdtemp(join(tmpdir(), 'kc-serve-load-'));
});
after(async () => {
  await rm(dir, { recursive: true, force: true });
});

async function filesUnder(root) {
  const out = [];
  for (const entry of await readdir(root, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile()) continue;
    const path = join(entry.parentPath ?? entry.path, entry.name);
    if (COMPRESSIBLE.has(extname(path))) out.push(path);
  }
  return out;
}

function get(port, path, agent, headers = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, agent, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', fail);
    req.end();
  });
}

// What a raw connection receives after sending text, until the server closes it.
function raw(port, text, { limitMs = 8000 } = {}) {
  return new Promise((ok) => {
    const started = Date.now();
    const socket = connect(port, '127.0.0.1');
    let received = '';
    const timer = setTimeout(() => {
      socket.destroy();
      ok({ received, closed: false, ms: Date.now() - started });
    }, limitMs);
    socket.on('connect', () => text && socket.write(text));
    socket.on('data', (d) => (received += d));
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timer);
      ok({ received, closed: true, ms: Date.now() - started });
    });
  });
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

describe('a site whose compressed copies are stale', () => {
  test(
    '500 requests at once compress each file once, and index.html is answered while the big files compress',
    { timeout: 60000 },
    async () => {
      const root = join(dir, 'site');
      await cp(SITE, root, { recursive: true });
      // The files of the first load, which the build compresses: every copy
      // beside them is now older than its file, so none may be served.
      const files = [];
      const hourAgo = new Date(Date.now() - 3600e3);
      for (const file of await filesUnder(root)) {
        const copies = [file + '.br', file + '.gz'];
        if (
          !(
            await Promise.all(
              copies.map((c) =>
                stat(c).then(
                  () => true,
                  () => false,
                ),
              ),
            )
          ).every(Boolean)
        )
          continue;
        files.push(file);
        for (const copy of copies) await utimes(copy, hourAgo, hourAgo);
      }
      const compressions = [];
      let t0 = 0;
      const server = await startServer({
        root,
        perAddress: 1000,
        onCompressed: (c) => compressions.push({ ...c, at: performance.now() - t0 }),
      });
      const agent = new Agent({ keepAlive: false, maxSockets: Infinity });
      try {
        const urls = files.map((f) => `/${relative(root, f).split('\\').join('/')}`);
        assert.ok(urls.includes('/kc.wasm') && urls.includes('/index.html'), 'the copy holds the built site');
        const asked = Array.from({ length: 500 }, (_, i) => (i % 10 === 0 ? '/index.html' : urls[i % urls.length]));
        t0 = performance.now();
        const answers = await Promise.all(
          asked.map(async (url) => {
            const r = await get(server.port, url, agent, { 'Accept-Encoding': 'br' });
            return { url, ...r, ms: performance.now() - t0 };
          }),
        );

        for (const a of answers) {
          assert.equal(a.status, 200, a.url);
          const body = a.headers['content-encoding'] === 'br' ? brotliDecompressSync(a.body) : a.body;
          assert.ok(body.equals(await readFile(join(root, a.url))), `${a.url} decodes to its file`);
        }
        // Once per file: the others shared that run or were answered meanwhile.
        const requested = new Set(asked);
        const waitUntil = Date.now() + 40000;
        while (compressions.length < requested.size && Date.now() < waitUntil)
          await new Promise((ok) => setTimeout(ok, 50));
        const runs = new Map();
        for (const c of compressions) runs.set(c.file, (runs.get(c.file) || 0) + 1);
        assert.equal(runs.size, requested.size, 'each file requested was compressed');
        for (const [file, n] of runs) assert.equal(n, 1, `${relative(root, file)} compressed ${n} times`);

        const all = answers.map((a) => a.ms).sort((a, b) => a - b);
        const index = answers
          .filter((a) => a.url === '/index.html')
          .map((a) => a.ms)
          .sort((a, b) => a - b);
        const lastCompression = Math.max(...compressions.map((c) => c.at));
        const wasm = compressions.find((c) => c.file.endsWith('kc.wasm'));
        console.log(
          `500 requests: p50 ${percentile(all, 50).toFixed(0)} ms, p95 ${percentile(all, 95).toFixed(0)} ms, ` +
            `max ${all.at(-1).toFixed(0)} ms; index.html (${index.length}): p95 ${percentile(index, 95).toFixed(0)} ms, ` +
            `max ${index.at(-1).toFixed(0)} ms; ${compressions.length} compressions, the last done at ` +
            `${lastCompression.toFixed(0)} ms (kc.wasm took ${wasm?.ms.toFixed(0)} ms)`,
        );
        assert.ok(index.at(-1) < lastCompression, 'index.html was answered while the other files still compressed');
        // Generous, so that a slow machine does not fail it: it took 162 s before.
        assert.ok(percentile(all, 95) < 3000, `p95 ${percentile(all, 95).toFixed(0)} ms`);

        // Later requests are answered from the kept copy.
        const again = await get(server.port, '/kc.wasm', agent, { 'Accept-Encoding': 'br' });
        assert.equal(again.headers['content-encoding'], 'br');
        assert.equal(compressions.filter((c) => c.file.endsWith('kc.wasm')).length, 1);
      } finally {
        agent.destroy();
        await server.close();
      }
    },
  );
});

describe('clients that misbehave', () => {
  let server;
  let site;
  before(async () => {
    site = join(dir, 'small');
    await cp(SITE, site, { recursive: true });
    server = await startServer({ root: site, headersTimeoutMs: 500, idleTimeoutMs: 3000, perAddress: 3 });
  });
  after(async () => {
    await server?.close();
  });

  const withHeaders = (received) => {
    assert.match(
      received,
      new RegExp(
        `\\r\\nContent-Security-Policy: ${CONTENT_SECURITY_POLICY.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\r\\n`,
      ),
    );
    assert.match(received, /\r\nX-Content-Type-Options: nosniff\r\n/);
  };

  test('a request that stops halfway, or sends nothing, is closed soon', async () => {
    const cases = [
      ['half its headers', 'GET /index.html HTTP/1.1\r\nHost: x\r\n', /^HTTP\/1\.1 408 /],
      ['nothing at all', '', null],
    ];
    for (const [what, text, status] of cases) {
      const r = await raw(server.port, text);
      assert.ok(r.closed, `${what}: still open after ${r.ms} ms`);
      if (status) {
        assert.match(r.received, status, what);
        withHeaders(r.received);
      }
    }
  });

  test("Node's own answers to a request it cannot take carry the security headers", async () => {
    const cases = [
      ['no request line', 'BAD\r\n\r\n', /^HTTP\/1\.1 400 /],
      ['a header too large', `GET / HTTP/1.1\r\nHost: x\r\nX-Big: ${'a'.repeat(20000)}\r\n\r\n`, /^HTTP\/1\.1 431 /],
      ['a broken header line', 'GET / HTTP/1.1\r\nHost x\r\n\r\n', /^HTTP\/1\.1 400 /],
    ];
    for (const [what, text, status] of cases) {
      const r = await raw(server.port, text);
      assert.match(r.received, status, what);
      withHeaders(r.received);
    }
  });

  test('one address holds at most its share of connections', async () => {
    const agent = new Agent({ keepAlive: true, maxSockets: 3 });
    try {
      // Three kept open by the pool.
      const three = await Promise.all([0, 1, 2].map(() => get(server.port, '/index.html', agent)));
      assert.deepEqual(
        three.map((r) => r.status),
        [200, 200, 200],
      );
      const fourth = await raw(server.port, 'GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n');
      assert.match(fourth.received, /^HTTP\/1\.1 503 /);
      withHeaders(fourth.received);
      assert.ok(fourth.closed);
      agent.destroy();
      await new Promise((ok) => setTimeout(ok, 100));
      assert.equal((await get(server.port, '/index.html')).status, 200, 'a place freed is taken again');
    } finally {
      agent.destroy();
    }
  });
});
