// A small static file server for the built site, without dependencies.
// Usage: node scripts/serve.mjs [--root build/site] [--host 127.0.0.1] [--port 8080]
// Also imported by the browser tests and the benchmark (startServer).
import { createServer, STATUS_CODES } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { networkInterfaces } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { brotliCompress, constants as zlib, gzip } from 'node:zlib';
import { attachRelay } from './relay.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.map': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.wav': 'audio/wav',
  '.txt': 'text/plain; charset=utf-8',
};

// The page's security policy, sent with every file. web/index.html carries
// the same policy in a meta tag for a host that sends no headers, all but
// frame-ancestors, which only a header can give. docs/deploy.md lists these
// headers for other static hosts; a test keeps the three in step.
export const CONTENT_SECURITY_POLICY = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self' data: blob:",
  "media-src 'self' data: blob:",
  "connect-src 'self' data: blob:",
  "worker-src 'self'",
  "manifest-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

export const SECURITY_HEADERS = {
  'Content-Security-Policy': CONTENT_SECURITY_POLICY,
  'X-Content-Type-Options': 'nosniff',
};

// Types worth compressing; pictures in PNG and the like are compressed already.
const COMPRESSIBLE = new Set([
  '.html',
  '.js',
  '.mjs',
  '.css',
  '.json',
  '.map',
  '.webmanifest',
  '.wasm',
  '.svg',
  '.wav',
  '.txt',
]);

// The encoding to answer with: brotli before gzip, as the client accepts them.
export function chooseEncoding(acceptEncoding) {
  const accepted = new Map();
  for (const part of String(acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    accepted.set(name, q ? Number(q[1]) : 1);
  }
  for (const name of ['br', 'gzip']) if ((accepted.get(name) ?? accepted.get('*') ?? 0) > 0) return name;
  return null;
}

// A compressed copy per file and encoding: the build's .br or .gz beside the
// file when it is as new as the file, otherwise compressed here once and kept
// while the file stays the same. The compressing runs in zlib's threads, one
// large file at a time (so reading files keeps threads of its own), and every
// request for a file being compressed shares that one run. A request waits for
// it a short while only: past that it is answered with the file as it is,
// which is as good an answer, so a slow compression holds no page up.
const compressedCache = new Map();
const compressing = new Map();
const brotliAsync = promisify(brotliCompress);
const gzipAsync = promisify(gzip);
let compressQueue = Promise.resolve();
export const COMPRESS_WAIT_MS = 250;
const SMALL_FILE = 64 * 1024;

function compressOnce(file, stat, encoding, onCompressed) {
  const key = `${file}\0${encoding}\0${stat.mtimeMs}\0${stat.size}`;
  const kept = compressedCache.get(`${file}\0${encoding}`);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return { done: kept.bytes };
  let job = compressing.get(key);
  if (!job) {
    const run = async () => {
      const started = performance.now();
      const raw = await fs.readFile(file);
      const bytes =
        encoding === 'br'
          ? await brotliAsync(raw, {
              params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: raw.length },
            })
          : await gzipAsync(raw, { level: 9 });
      compressedCache.set(`${file}\0${encoding}`, { mtimeMs: stat.mtimeMs, size: stat.size, bytes });
      onCompressed?.({ file, encoding, ms: performance.now() - started, bytes: bytes.length });
      return bytes;
    };
    // A small file compresses at once, beside the one large file at a time.
    if (stat.size <= SMALL_FILE) job = run();
    else {
      job = compressQueue.then(run);
      compressQueue = job.catch(() => {});
    }
    compressing.set(key, job);
    job.catch(() => {}).finally(() => compressing.delete(key));
  }
  return { job };
}

// The compressed body, or null when the file goes out as it is this time.
async function compressed(file, stat, encoding, onCompressed, waitMs = COMPRESS_WAIT_MS) {
  const suffix = encoding === 'br' ? '.br' : '.gz';
  try {
    const side = await fs.stat(file + suffix);
    if (side.isFile() && side.mtimeMs >= stat.mtimeMs) return fs.readFile(file + suffix);
  } catch {
    // No copy beside it: compress it here.
  }
  const { done, job } = compressOnce(file, stat, encoding, onCompressed);
  if (done) return done;
  let timer;
  const late = new Promise((ok) => {
    timer = setTimeout(() => ok(null), waitMs);
  });
  try {
    return await Promise.race([job, late]);
  } finally {
    clearTimeout(timer);
  }
}

function send(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...SECURITY_HEADERS });
  res.end(text);
}

// The file a request names, or null when it is not inside root.
async function locate(root, rawUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(rawUrl, 'http://x').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0')) return null;
  let file = resolve(root, '.' + pathname);
  if (file !== root && !file.startsWith(root + sep)) return null;
  let stat;
  try {
    stat = await fs.stat(file);
    if (stat.isDirectory()) {
      file = join(file, 'index.html');
      stat = await fs.stat(file);
    }
    // A link inside the site must not lead out of it either.
    const real = await fs.realpath(file);
    if (real !== root && !real.startsWith(root + sep)) return null;
  } catch {
    return { file, stat: null };
  }
  return stat.isFile() ? { file, stat } : { file, stat: null };
}

// The security headers as raw header lines, for answers written straight to
// the socket (a request the parser refused).
function rawAnswer(status, text) {
  const body = Buffer.from(text);
  const lines = [
    `HTTP/1.1 ${status} ${STATUS_CODES[status] || 'Error'}`,
    'Connection: close',
    'Content-Type: text/plain; charset=utf-8',
    `Content-Length: ${body.length}`,
    ...Object.entries(SECURITY_HEADERS).map(([name, value]) => `${name}: ${value}`),
  ];
  return Buffer.concat([Buffer.from(`${lines.join('\r\n')}\r\n\r\n`), body]);
}

// onServed({ url, status, bytes, encoding }), when given, is told of every
// answer with the bytes of its body as sent (the benchmark counts them);
// onCompressed({ file, encoding, ms, bytes }) of every compression run.
// headersTimeoutMs: how long a request may take to send its headers;
// idleTimeoutMs: how long a connection may send nothing; perAddress: the
// connections one address may hold open at once (browsers open six);
// relay: the player view's relay on the same port (false for none, or its options).
export async function startServer({
  root,
  host = '127.0.0.1',
  port = 0,
  quiet = true,
  onServed = null,
  onCompressed = null,
  headersTimeoutMs = 10000,
  idleTimeoutMs = 30000,
  perAddress = 32,
  relay = {},
} = {}) {
  const siteRoot = await fs.realpath(resolve(root));
  const overCap = new WeakSet();
  const server = createServer({ connectionsCheckingInterval: Math.min(1000, headersTimeoutMs) }, async (req, res) => {
    if (overCap.has(req.socket)) {
      res.setHeader('Connection', 'close');
      res.setHeader('Retry-After', '1');
      return send(res, 503, 'too many connections from this address');
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return send(res, 405, 'method not allowed');
    }
    const found = await locate(siteRoot, req.url);
    if (!found) return send(res, 403, 'forbidden');
    if (!found.stat) return send(res, 404, 'not found');
    const ext = extname(found.file).toLowerCase();
    let encoding = COMPRESSIBLE.has(ext) ? chooseEncoding(req.headers['accept-encoding']) : null;
    // One tag per encoding: a cache must not answer a gzip request with brotli.
    const tag = (enc) =>
      `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}${enc ? `-${enc}` : ''}"`;
    const vary = COMPRESSIBLE.has(ext) ? { Vary: 'Accept-Encoding' } : {};
    const served = (status, bytes) =>
      onServed?.({ url: req.url, status, bytes, encoding: status === 200 ? encoding : null });
    const asked = req.headers['if-none-match'];
    if (asked === tag(encoding) || (encoding && asked === tag(null))) {
      res.writeHead(304, { ETag: asked, 'Cache-Control': 'no-cache', ...vary, ...SECURITY_HEADERS });
      served(304, 0);
      return res.end();
    }
    let body = null;
    if (encoding) {
      try {
        body = await compressed(found.file, found.stat, encoding, onCompressed);
      } catch {
        return send(res, 404, 'not found');
      }
      // Still being compressed: the file as it is.
      if (!body) encoding = null;
    }
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Content-Length': body ? body.length : found.stat.size,
      'Cache-Control': 'no-cache',
      ETag: tag(encoding),
      ...(encoding ? { 'Content-Encoding': encoding } : {}),
      ...vary,
      ...SECURITY_HEADERS,
    };
    res.writeHead(200, headers);
    served(200, req.method === 'HEAD' ? 0 : headers['Content-Length']);
    if (req.method === 'HEAD') return res.end();
    if (body) res.end(body);
    else
      createReadStream(found.file)
        .on('error', () => res.destroy())
        .pipe(res);
    if (!quiet) console.log(`${req.method} ${req.url}`);
  });
  // A request that sends its headers slowly, or a connection that sends
  // nothing, is not kept open for ever.
  server.headersTimeout = headersTimeoutMs;
  server.requestTimeout = Math.max(headersTimeoutMs, 30000);
  server.setTimeout(idleTimeoutMs, (socket) => socket.destroy());
  // One address holds at most perAddress connections: the ones past that are
  // answered 503 and closed.
  const open = new Map();
  server.on('connection', (socket) => {
    const address = socket.remoteAddress || '';
    const count = (open.get(address) || 0) + 1;
    open.set(address, count);
    if (count > perAddress) {
      overCap.add(socket);
      socket.setTimeout(Math.min(2000, idleTimeoutMs), () => socket.destroy());
    }
    socket.once('close', () => {
      const left = (open.get(address) || 1) - 1;
      if (left > 0) open.set(address, left);
      else open.delete(address);
    });
  });
  // Node's own answers to a request it could not parse or that came too slowly,
  // with the security headers.
  server.on('clientError', (err, socket) => {
    if (err.code === 'ECONNRESET' || !socket.writable || socket._httpMessage?.headersSent) {
      socket.destroy();
      return;
    }
    const status = err.code === 'ERR_HTTP_REQUEST_TIMEOUT' ? 408 : err.code === 'HPE_HEADER_OVERFLOW' ? 431 : 400;
    socket.end(rawAnswer(status, STATUS_CODES[status].toLowerCase()));
  });
  const relayServer = relay ? attachRelay(server, relay) : null;
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, ok);
  });
  const actual = server.address().port;
  return {
    server,
    relay: relayServer,
    port: actual,
    url: `http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${actual}/`,
    close: () =>
      new Promise((ok) => {
        relayServer?.close();
        server.close(() => ok());
        // Browsers keep connections open; they must not hold the server up.
        server.closeAllConnections?.();
      }),
  };
}

export function lanAddresses() {
  const out = [];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) out.push(a.address);
  return out;
}

function parseArgs(argv) {
  const opts = { root: 'build/site', host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--root') opts.root = argv[++i];
    else if (a === '--host') opts.host = argv[++i];
    else if (a === '--port') opts.port = Number(argv[++i]);
    else if (a === '--lan') opts.host = '0.0.0.0';
    else if (a === '--no-relay') opts.relay = false;
    else throw new Error(`unknown argument ${a}`);
  }
  if (!Number.isInteger(opts.port) || opts.port < 0 || opts.port > 65535)
    throw new Error('--port wants a number 0-65535');
  return opts;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const opts = parseArgs(process.argv.slice(2));
  const s = await startServer({ ...opts, quiet: true });
  console.log(
    `Serving ${resolve(opts.root)} at http://${opts.host === '0.0.0.0' ? '127.0.0.1' : opts.host}:${s.port}/`,
  );
  if (opts.host === '0.0.0.0') {
    for (const ip of lanAddresses()) console.log(`  on the local network: http://${ip}:${s.port}/`);
    console.log('  (over plain http from another device the offline cache stays off; the app itself works)');
  }
  console.log('Press Ctrl+C to stop.');
  for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => s.close().then(() => process.exit(0)));
}
