// Keeps the site of one build for playing offline. The build fills in its
// files and their SHA-256 sums (cmake/service_worker.cmake), so that each
// build is a new worker with a cache of its own: a copy is taken whole or
// not at all, the files of two builds never meet in one cache, and the
// caches of older builds go once the new one takes over.
'use strict';
const FILES = @MINAS_SITE_FILES@;
const CACHE = 'minas-@MINAS_BUILD@';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file the server gives other than this build's (a copy half done) fails
// the install; the browser tries again at a later visit. Each is asked of
// the server again, but what the page itself just fetched comes back as
// "not modified", not twice over the network.
async function fetchChecked([name, sum]) {
  const response = await fetch(new Request(name, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (got !== sum) throw new Error(`${name} is not this build's`);
  return [name, response];
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchChecked));
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
  })());
});

// A page that has all its files (its module is running) lets a new build's
// worker take over, so that its next load is the new build.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('minas-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '' || event.request.mode === 'navigate') name = 'index.html';
  if (!FILES.some(([file]) => file === name)) return;
  event.respondWith((async () => {
    const cached = await (await caches.open(CACHE)).match(name);
    return cached || fetch(event.request);
  })());
});
