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

function checked(name, bytes) {
  return crypto.subtle.digest('SHA-256', bytes).then((sum) => hex(sum) === FILES.find(([file]) => file === name)[1]);
}

// The page as its window loaded it ("./" or "index.html"), so that it is
// asked for under the name the browser already has it by.
async function pageRequest() {
  const scope = self.registration.scope;
  for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: 'window' })) {
    const url = client.url.split('#')[0];
    if (url === scope || url === scope + 'index.html') return url;
  }
  return 'index.html';
}

// A file the server gives other than this build's (a copy half done) is
// refused. Each is asked of the server again, but what the page itself has
// just fetched comes back as "not modified" from a server that gives
// validators, not twice over the network.
async function fetchChecked(name, request = name) {
  const response = await fetch(new Request(request, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  if (!(await checked(name, await response.clone().arrayBuffer()))) throw new Error(`${name} is not this build's`);
  return response;
}

// The whole site or nothing; the browser tries again at a later visit.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const page = await pageRequest();
    const responses = await Promise.all(FILES.map(([name]) => fetchChecked(name, name === 'index.html' ? page : name)));
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map((response, i) => cache.put(FILES[i][0], response)));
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
  event.respondWith(served(name, event.request));
});

// A kept file whose sum is not the build's (a damaged cache) is dropped and
// fetched again, and kept again once it is right.
async function served(name, request) {
  const cache = await caches.open(CACHE);
  const cached = await cache.match(name);
  if (cached && (await checked(name, await cached.clone().arrayBuffer()))) return cached;
  if (cached) await cache.delete(name);
  try {
    const response = await fetchChecked(name, name === 'index.html' ? request.url : name);
    await cache.put(name, response.clone());
    return response;
  } catch {
    return fetch(request);
  }
}
