// The service worker that keeps the site for playing offline
// (service_worker.js). It is registered once the game runs, when the page
// has fetched its files: the worker's install then finds them in the
// browser's cache. A new build's worker waits until this page has all its
// files, then takes over: the next load is the new build, and no load ever
// mixes the files of two.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  const WORKER = 'service_worker.js';
  const started = new Promise((resolve) => {
    const before = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => {
      if (before) before();
      resolve();
    };
  });
  const takeOver = (worker) => worker.postMessage('take over');

  // A worker refused for the type the server gives its script: the page
  // says that offline play is off, and why. (Other refusals, a private
  // window's, a file: page's, leave the game as it is.)
  async function explainRefusal() {
    const response = await fetch(WORKER, { cache: 'no-store' });
    const type = (response.headers.get('Content-Type') || 'none').split(';')[0].trim();
    if (!response.ok || /^(text|application)\/(x-)?(javascript|ecmascript)$/i.test(type)) return;
    minasPage.showNotice(`minas no se podrá jugar sin conexión: el servidor envía ${WORKER} como ${type}, ` +
      'y los navegadores solo ejecutan un «service worker» que llega como JavaScript (text/javascript).');
  }

  // The manifest makes the page installable: it is offered only once the
  // worker that keeps the site is in place, as an installed page that
  // cannot start offline would be no use.
  function offerManifest() {
    if (document.querySelector('link[rel="manifest"]')) return;
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.appendChild(link);
  }

  started.then(() => navigator.serviceWorker.register(WORKER, { updateViaCache: 'none' })).then((registration) => {
    navigator.serviceWorker.ready.then(offerManifest);
    if (registration.waiting) takeOver(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && registration.active) takeOver(worker);
      });
    });
  }).catch(() => explainRefusal().catch(() => {}));
})();
