// The offline cache: after the first visit every file of the app comes from the
// cache first, so the app opens at a table without a network. The build writes
// its version and file list into the line below; a new build is a new cache,
// and the old ones are removed once it is active.
self.KC_BUILD = { version: 'dev', assets: [] };

const PREFIX = 'kc-';
const CACHE = PREFIX + self.KC_BUILD.version;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(self.KC_BUILD.assets))
      .then(() => self.skipWaiting()),
  );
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

async function fromCache(request, url) {
  const cache = await caches.open(CACHE);
  const key = request.mode === 'navigate' ? new URL('./', self.registration.scope).href : url.href;
  const hit = await cache.match(key, { ignoreSearch: true });
  if (hit) return hit;
  const response = await fetch(request);
  // Anything the list missed is kept too, so it also works offline next time.
  if (response.ok && response.type === 'basic') cache.put(key, response.clone());
  return response;
}
