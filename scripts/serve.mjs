// A small static file server for the built site, without dependencies.
// Usage: node scripts/serve.mjs [--root build/site] [--host 127.0.0.1] [--port 8080]
// Also imported by the browser tests and the benchmark (startServer).
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { networkInterfaces } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';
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
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.json', '.map', '.webmanifest', '.wasm', '.svg', '.wav', '.txt']);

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
// while the file stays the same.
const compressedCache = new Map();
async function compressed(file, stat, encoding) {
  const suffix = encoding === 'br' ? '.br' : '.gz';
  try {
    const side = await fs.stat(file + suffix);
    if (side.isFile() && side.mtimeMs >= stat.mtimeMs) return fs.readFile(file + suffix);
  } catch {
    // No copy beside it: compress it here.
  }
  const key = `${file}\0${encoding}`;
  const kept = compressedCache.get(key);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.bytes;
  const raw = await fs.readFile(file);
  const bytes =
    encoding === 'br'
      ? brotliCompressSync(raw, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: raw.length } })
      : gzipSync(raw, { level: 9 });
  compressedCache.set(key, { mtimeMs: stat.mtimeMs, size: stat.size, bytes });
  return bytes;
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

// onServed({ url, status, bytes, encoding }), when given, is told of every
// answer with the bytes of its body as sent (the benchmark counts them).
// relay: the player view's relay on the same port (false for none, or its options).
export async function startServer({ root, host = '127.0.0.1', port = 0, quiet = true, onServed = null, relay = {} } = {}) {
  const siteRoot = await fs.realpath(resolve(root));
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return send(res, 405, 'method not allowed');
    }
    const found = await locate(siteRoot, req.url);
    if (!found) return send(res, 403, 'forbidden');
    if (!found.stat) return send(res, 404, 'not found');
    const ext = extname(found.file).toLowerCase();
    const encoding = COMPRESSIBLE.has(ext) ? chooseEncoding(req.headers['accept-encoding']) : null;
    // One tag per encoding: a cache must not answer a gzip request with brotli.
    const etag = `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
    const vary = COMPRESSIBLE.has(ext) ? { Vary: 'Accept-Encoding' } : {};
    const served = (status, bytes) => onServed?.({ url: req.url, status, bytes, encoding: status === 200 ? encoding : null });
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache', ...vary, ...SECURITY_HEADERS });
      served(304, 0);
      return res.end();
    }
    let body = null;
    if (encoding) {
      try {
        body = await compressed(found.file, found.stat, encoding);
      } catch {
        return send(res, 404, 'not found');
      }
    }
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Content-Length': body ? body.length : found.stat.size,
      'Cache-Control': 'no-cache',
      ETag: etag,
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
  if (!Number.isInteger(opts.port) || opts.port < 0 || opts.port > 65535) throw new Error('--port wants a number 0-65535');
  return opts;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const opts = parseArgs(process.argv.slice(2));
  const s = await startServer({ ...opts, quiet: true });
  console.log(`Serving ${resolve(opts.root)} at http://${opts.host === '0.0.0.0' ? '127.0.0.1' : opts.host}:${s.port}/`);
  if (opts.host === '0.0.0.0') {
    for (const ip of lanAddresses()) console.log(`  on the local network: http://${ip}:${s.port}/`);
    console.log('  (over plain http from another device the offline cache stays off; the app itself works)');
  }
  console.log('Press Ctrl+C to stop.');
  for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => s.close().then(() => process.exit(0)));
}
