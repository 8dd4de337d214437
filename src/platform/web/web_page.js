// The page side of the game, run before the module: the canvas, the key
// events the program has not yet taken, the one wait the program may be in,
// and the storage of its working directory in IndexedDB.
var minasPage = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const message = document.getElementById('message');
  // Kept short, as the PC's keyboard buffer was: keys beyond it are lost.
  const MAX_PENDING_KEYS = 64;
  const ALT = 1, ALT_GRAPH = 2, HELD = 256;  // as the program reads them
  const OK = 0, BLOCKED = 1, FULL = 2, FAILED = 3;  // storage answers
  const keys = [];
  let wake = null;
  let image = null;
  let releaseLock = null;

  addEventListener('keydown', (event) => {
    const altGraph = event.getModifierState('AltGraph');
    // Ctrl and Meta combinations are the browser's (reload, close, copy).
    if ((event.ctrlKey || event.metaKey) && !altGraph) return;
    // Every other key is the game's: none scrolls the page or opens a menu.
    event.preventDefault();
    if (keys.length < MAX_PENDING_KEYS) {
      keys.push({
        key: event.key,
        code: event.code,
        modifiers: (event.altKey ? ALT : 0) | (altGraph ? ALT_GRAPH : 0) | (event.repeat ? HELD : 0),
      });
    }
    if (wake) wake();
  });

  // What an IndexedDB failure means for the game.
  function answerFor(error) {
    if (!error) return OK;
    const name = error.name || (error.target && error.target.error && error.target.error.name) || '';
    if (name === 'QuotaExceededError') return FULL;
    if (name === 'SecurityError' || name === 'InvalidStateError' || name === 'NotAllowedError' ||
        typeof indexedDB === 'undefined') {
      return BLOCKED;
    }
    return FAILED;
  }

  function sync(FS, load) {
    return new Promise((resolve) => {
      try {
        FS.syncfs(load, (error) => resolve(answerFor(error)));
      } catch (error) {
        resolve(answerFor(error));
      }
    });
  }

  return {
    // Resolves after `ms`, or as soon as a key is waiting.
    wait(ms) {
      return new Promise((resolve) => {
        if (keys.length > 0) {
          resolve();
          return;
        }
        const timer = setTimeout(finish, ms);
        function finish() {
          clearTimeout(timer);
          wake = null;
          resolve();
        }
        wake = finish;
      });
    },

    takeKey() {
      return keys.shift();
    },

    // `regions` holds x, y, width, height for each changed rectangle.
    present(heap, pointer, width, height, regions) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      if (!image || image.data.buffer !== heap.buffer || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(heap.buffer, pointer, width * height * 4), width, height);
      }
      for (let i = 0; i < regions.length; i += 4) {
        context.putImageData(image, 0, 0, regions[i], regions[i + 1], regions[i + 2], regions[i + 3]);
      }
    },

    toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(() => {});
      }
    },

    showError(text) {
      message.textContent = text;
      message.hidden = false;
    },

    // The working directory, kept in IndexedDB and loaded once here.
    async mountStorage(FS, IDBFS) {
      FS.mkdir('/minas');
      FS.mount(IDBFS, {}, '/minas');
      FS.chdir('/minas');
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      return sync(FS, true);
    },

    // Waits for the lock that every tab of the page shares, then loads the
    // folder again: another tab may have changed it.
    async lockStorage(FS, name) {
      if (navigator.locks) {
        await new Promise((granted) => {
          navigator.locks
            .request('minas ' + name, () => new Promise((release) => {
              releaseLock = release;
              granted();
            }))
            .catch(granted);
        });
      }
      const answer = await sync(FS, true);
      if (answer !== OK) this.unlockStorage();
      return answer;
    },

    unlockStorage() {
      if (releaseLock) releaseLock();
      releaseLock = null;
    },
  };
})();
