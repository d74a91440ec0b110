// The offline cache: after the first visit every file of the app comes from the
// cache first, so the app opens at a table without a network. The build writes
// its version and file list into the line below; a new build is a new cache.
//
// A version never mixes with another. A new one caches all of its files at
// install (all or nothing) and then waits while a page of the old one is open:
// that page keeps getting the old files, and is offered the new version. Only
// when the page asks (or no page of the old version is left) does the new one
// take over; its pages reload, and the old cache is removed.
self.KC_BUILD = { version: 'dev', assets: [], hashes: {}, lazy: [] };

const PREFIX = 'kc-';
const CACHE = PREFIX + self.KC_BUILD.version;

// Each file is taken from the HTTP cache when it is there and is exactly the
// file of this build (its SHA-256 is in the list): a first visit has just
// downloaded most of them, and they need not cross the network twice. Any
// other is fetched past the HTTP cache; one that still differs from this
// build's (the server already has another) fails the install, which then
// starts again on a later visit.
async function keep(cache, url) {
  const hash = self.KC_BUILD.hashes?.[url];
  let response = hash ? await fetch(url, { cache: 'force-cache' }).catch(() => null) : null;
  if (!(response && response.ok && (await isOfThisBuild(response.clone(), hash)))) {
    response = await fetch(new Request(url, { cache: 'no-cache' }));
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    if (hash && !(await isOfThisBuild(response.clone(), hash))) throw new Error(`${url} is of another build`);
  }
  await cache.put(url, response);
}

// The files of a language (self.KC_BUILD.lazy) are kept only once a page has
// used it; a new version keeps those that the versions before it kept.
async function languagesKept() {
  const lazy = new Set(self.KC_BUILD.lazy ?? []);
  const kept = new Set();
  for (const key of await caches.keys()) {
    if (!key.startsWith(PREFIX) || key === CACHE) continue;
    for (const request of await (await caches.open(key)).keys()) {
      const url = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
      if (lazy.has(url)) kept.add(url);
    }
  }
  return [...kept];
}

async function precache() {
  const cache = await caches.open(CACHE);
  try {
    const urls = [...self.KC_BUILD.assets, ...(await languagesKept())];
    await Promise.all(urls.map((url) => keep(cache, url)));
  } catch (err) {
    // All or nothing: no half-filled cache of this version stays behind.
    await caches.delete(CACHE);
    throw err;
  }
}

async function isOfThisBuild(response, hash) {
  const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
  const hex = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
  return hex === hash;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    precache()
      // The first version has nobody to wait for.
      .then(() => (self.registration.active ? undefined : self.skipWaiting())),
  );
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'kc-activate') self.skipWaiting();
  // A page names the files of the language it runs in, to have them offline.
  if (event.data && event.data.type === 'kc-keep' && Array.isArray(event.data.files)) {
    const lazy = new Set(self.KC_BUILD.lazy ?? []);
    const files = event.data.files.filter((f) => lazy.has(f));
    event.waitUntil(
      caches
        .has(CACHE)
        .then((has) => (has ? caches.open(CACHE) : null))
        .then((cache) => cache && Promise.all(files.map((f) => keep(cache, f))))
        .catch((err) => console.warn(`offline cache: ${err.message || err}`)),
    );
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(fromCache(request, url));
});

// What the cache lacks comes from the network and is not kept: the network may
// already serve another version, and this cache holds one version only.
async function fromCache(request, url) {
  const cache = await caches.open(CACHE);
  // A page of its own (the player view) is itself; any other address opens the app.
  const page = request.mode === 'navigate' && url.pathname.endsWith('.html');
  const key = request.mode === 'navigate' && !page ? new URL('./', self.registration.scope).href : url.href;
  const hit = await cache.match(key, { ignoreSearch: true });
  return hit || fetch(request);
}
