// The service worker that keeps the site for playing offline
// (service_worker.js). A new build's worker waits until this page has all
// its files, then takes over: the next load is the new build, and no load
// ever mixes the files of two.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  const started = new Promise((resolve) => {
    const before = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => {
      if (before) before();
      resolve();
    };
  });
  const takeOver = async (worker) => {
    await started;
    worker.postMessage('take over');
  };
  navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' }).then((registration) => {
    if (registration.waiting) takeOver(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && registration.active) takeOver(worker);
      });
    });
  }).catch(() => {});  // no worker (a private window, a file: page): the game runs all the same
})();
