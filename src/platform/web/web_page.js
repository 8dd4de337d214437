// The page side of the game, run before the module: the canvas, the key
// and mouse events the program has not yet taken, the one wait the program
// may be in, and the storage of its working directory in IndexedDB.
var minasPage = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const message = document.getElementById('message');
  // The program's own constants, which it gives at its start (configure):
  // the sizes of its key and mouse queues, bounded as the PC's keyboard
  // buffer was, the modifier flags and the mouse events as it reads them.
  // Until then no event is the game's.
  let MAX_KEYS = 0, MAX_MOUSE = 0;
  let ALT, ALT_GRAPH, HELD;
  let MOVE, LEFT, RIGHT, LEAVE;
  const OK = 0, BLOCKED = 1, FULL = 2, FAILED = 3, STALE = 4;  // storage answers
  const keys = [];
  const mouse = [];
  let wake = null;
  let image = null;
  let locked = false;  // the results lock is held (or, without Web Locks, taken)
  let releaseLock = null;

  function queueKey(key, code, modifiers) {
    if (keys.length < MAX_KEYS) keys.push({ key, code, modifiers });
    if (wake) wake();
  }

  // The keys the game uses are kept from the browser; the rest (F5, Tab,
  // F1, Alt+Left) still do what the browser does with them, and reach the
  // game too, which ignores them or takes them as "any key".
  const GAME_KEYS = ['Enter', ' ', 'Escape', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight'];
  function gameTakes(event) {
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) return true;
    if (event.altKey && !event.getModifierState('AltGraph')) return false;
    if (GAME_KEYS.includes(event.key) || /^[0-9]$/.test(event.key)) return true;
    // The number row picks menu options on any layout (AZERTY's "&" is the
    // key marked 1); left to the browser, its character would also reach the
    // typing field that the next screen focuses.
    if (/^Digit[0-9]$/.test(event.code) && !event.getModifierState('AltGraph')) return true;
    // Every character is the game's: typed text while a line is read, and
    // otherwise a key the game reads or ignores. None moves a browser's
    // caret or starts its search as you type.
    return [...event.key].length === 1;
  }

  // L reads the screen aloud: the page's own key, which the game never
  // sees (on a screen that waits for any key it would go on).
  const readsScreen = (event) => !event.altKey && (event.key === 'l' || event.key === 'L') && !minasTypingField.typing();

  addEventListener('keydown', (event) => {
    const altGraph = event.getModifierState('AltGraph');
    // Ctrl and Meta combinations are the browser's (reload, close, copy).
    if ((event.ctrlKey || event.metaKey) && !altGraph) return;
    if (MAX_KEYS === 0) return;
    // An on-screen keyboard's keys come as text to the typing field.
    if (event.isComposing || event.key === 'Unidentified' || event.keyCode === 229) return;
    if (readsScreen(event)) {
      event.preventDefault();
      minasWords.readScreen();
      return;
    }
    const taken = gameTakes(event);
    if (taken) event.preventDefault();
    queueKey(event.key, event.code,
      (event.altKey ? ALT : 0) | (altGraph ? ALT_GRAPH : 0) | (event.repeat ? HELD : 0));
    if (taken && minasTypingField.typing() && (!event.altKey || altGraph)) minasTypingField.keyTaken(event.key);
  });

  // The mouse over the canvas, where the picture is, as fractions of its
  // size. The program merges a move after a move when it takes them; while
  // it takes none (it waits for the storage, or is busy) moves pile up
  // here, and a full queue gives up its oldest move, never a press or a
  // leave: a queue full of those drops the new event, as the keyboard
  // buffer drops a key.
  function canvasPlace(event) {
    const box = canvas.getBoundingClientRect();
    return { x: (event.clientX - box.left) / box.width, y: (event.clientY - box.top) / box.height };
  }
  function queueMouse(kind, place) {
    const entry = { kind, x: place.x, y: place.y };
    if (mouse.length >= MAX_MOUSE) {
      const oldestMove = mouse.findIndex((queued) => queued.kind === MOVE);
      if (oldestMove >= 0) mouse.splice(oldestMove, 1);
    }
    if (mouse.length < MAX_MOUSE) mouse.push(entry);
    if (wake) wake();
  }
  // Pointer events: a mouse (or a pen) as in the window; a finger moves the
  // game's pointer where it touches, a tap uncovers there and a press held
  // for LONG_PRESS_MS marks when the finger lifts, unless a second finger
  // came meanwhile (a pinch). A finger that slides away from where it came
  // down only moves the pointer. A press counts where the pointer was put,
  // in the picture, even when the zoomed view has panned under the finger
  // since. A press's length is the time between the touches as the screen
  // gave them (their timeStamp), not between the moments a busy page
  // handles them.
  const LONG_PRESS_MS = 500;
  const TEXT_HEIGHT = 400;  // pixels of the text screen's picture
  const TOUCH_SLOP = 10;  // CSS pixels a finger may wander and still tap
  // The finger down: where it came down, the picture's place under it
  // now, since when it is down and whether its press is over (slid into a
  // move, or a pinch).
  let touch = null;
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (event.pointerType !== 'touch') {
      if (event.button !== 0 && event.button !== 2) return;
      queueMouse(event.button === 0 ? LEFT : RIGHT, canvasPlace(event));
      return;
    }
    // A second finger (a pinch) or a double tap is the zoom's; the first
    // finger's press is then over, and it no longer moves the pointer.
    if (minasZoom.fingerDown(event) || touch) {
      if (touch) touch.done = touch.zoomed = true;
      return;
    }
    touch = { id: event.pointerId, x: event.clientX, y: event.clientY, place: canvasPlace(event),
      since: event.timeStamp, done: false, zoomed: false };
    queueMouse(MOVE, touch.place);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'touch') {
      queueMouse(MOVE, canvasPlace(event));
      return;
    }
    if (!touch || event.pointerId !== touch.id || touch.zoomed) return;
    if (!touch.done && Math.hypot(event.clientX - touch.x, event.clientY - touch.y) <= TOUCH_SLOP) return;
    touch.done = true;
    touch.place = canvasPlace(event);
    queueMouse(MOVE, touch.place);
  });
  // On a text screen a tap counts at the option whose band it is in
  // (option_bands.js).
  const endTouch = (event, lifted) => {
    if (!touch || event.pointerId !== touch.id) return;
    if (lifted && !touch.done) {
      const place = canvas.height === TEXT_HEIGHT ? minasOptions.tapPlace(touch.place) : touch.place;
      queueMouse(event.timeStamp - touch.since >= LONG_PRESS_MS ? RIGHT : LEFT, place);
    }
    touch = null;
  };
  canvas.addEventListener('pointerup', (event) => endTouch(event, true));
  canvas.addEventListener('pointercancel', (event) => endTouch(event, false));
  canvas.addEventListener('pointerleave', (event) => {
    if (event.pointerType !== 'touch') queueMouse(LEAVE, canvasPlace(event));
  });
  // The right button marks a cell; it opens no menu.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The working directory lives in IndexedDB: one record per file, with
  // its contents and its last-write time, which the results table's
  // scrambling key comes from. Not Emscripten's IDBFS: in the version
  // Debian has, a failed store never calls back (a full quota aborts the
  // transaction, which it does not watch) and fsync reports success
  // whatever happened, so a lost result would go unnoticed.
  const FOLDER = '/minas';
  const DATABASE = 'minas';
  const FILES = 'files';
  // Beside the files, under a key no file name has: a number that every
  // store moves on. A store is made only when it is still the number the
  // folder was loaded with, checked and moved in the store's own
  // transaction, which IndexedDB runs alone among all the tabs' writes.
  // So no tab ever stores a table computed from one another tab has
  // replaced meanwhile, with Web Locks or without them (outside a secure
  // context); a tab that finds the number moved records again.
  const GENERATION = 0;
  let generation = 0;
  let database = null;
  // (Not with ??: the minifier Debian's Emscripten runs drops its brackets.)
  function storedGeneration(request) {
    return request.result === undefined ? 0 : request.result;
  }

  // What an IndexedDB failure means for the game. A browser that gives a
  // page no storage at all says so when the database is opened: with a
  // SecurityError, or with no indexedDB to open.
  const REFUSALS = ['SecurityError', 'InvalidStateError', 'NotAllowedError', 'ReferenceError', 'TypeError'];
  function answerFor(error) {
    const name = (error && error.name) || '';
    if (name === 'StaleError') return STALE;
    if (name === 'QuotaExceededError') return FULL;
    return REFUSALS.includes(name) ? BLOCKED : FAILED;
  }

  // A delete or an upgrade of the database from another tab holds an open
  // back until every tab has let go: after a moment the page says why it
  // waits.
  const OPEN_NOTICE_MS = 1000;
  const WAITING = 'minas espera el almacenamiento del navegador para este sitio, que otra pestaña está borrando o tiene abierto.';
  function openDatabase() {
    if (database) return Promise.resolve(database);
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(DATABASE, 1);
      let noticed = false;
      const notice = () => {
        noticed = true;
        message.textContent = WAITING;
        message.hidden = false;
      };
      const timer = setTimeout(notice, OPEN_NOTICE_MS);
      request.onblocked = notice;
      request.onupgradeneeded = () => request.result.createObjectStore(FILES);
      request.onsuccess = () => {
        clearTimeout(timer);
        if (noticed && message.textContent === WAITING) message.hidden = true;
        const opened = request.result;
        // Let go at once when another tab deletes or upgrades the database,
        // and when the browser closes it (the site's data cleared): the next
        // use opens it again.
        opened.onversionchange = () => {
          opened.close();
          if (database === opened) database = null;
        };
        opened.onclose = () => {
          if (database === opened) database = null;
        };
        database = opened;
        resolve(opened);
      };
      request.onerror = () => {
        clearTimeout(timer);
        reject(request.error);
      };
    });
  }

  // A transaction that fails (a full quota shows only when it commits)
  // rejects with its error.
  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = transaction.onerror = () =>
        reject(transaction.error || new DOMException('The transaction was aborted', 'AbortError'));
    });
  }

  function localFiles(FS) {
    return FS.readdir(FOLDER).filter((name) => FS.isFile(FS.stat(FOLDER + '/' + name).mode));
  }

  // The folder becomes what IndexedDB holds.
  async function loadFolder(FS) {
    const transaction = (await openDatabase()).transaction(FILES, 'readonly');
    const store = transaction.objectStore(FILES);
    const keys = store.getAllKeys();
    const files = store.getAll();
    const loaded = store.get(GENERATION);
    await finished(transaction);
    generation = storedGeneration(loaded);
    const names = keys.result.filter((key) => typeof key === 'string');
    for (const name of localFiles(FS)) {
      if (!names.includes(name)) FS.unlink(FOLDER + '/' + name);
    }
    // Each file is replaced in one step, as a writer on disk replaces it: a
    // reader that has it open keeps reading the old one.
    keys.result.forEach((name, i) => {
      if (typeof name !== 'string') return;
      const path = FOLDER + '/' + name;
      const loading = FOLDER + '/.loading';
      FS.writeFile(loading, files.result[i].contents);
      FS.utime(loading, files.result[i].mtime, files.result[i].mtime);
      FS.rename(loading, path);
    });
  }

  // IndexedDB becomes what the folder holds, in one transaction: all or
  // nothing is stored, and nothing when another tab stored since the folder
  // was loaded (rejects with a StaleError then).
  async function storeFolder(FS) {
    const transaction = (await openDatabase()).transaction(FILES, 'readwrite');
    const store = transaction.objectStore(FILES);
    const local = localFiles(FS);
    const names = store.getAllKeys();
    const current = store.get(GENERATION);
    let stale = false;
    let failure = null;  // a file that could not be read
    const done = finished(transaction);
    current.onsuccess = () => {
      if (storedGeneration(current) !== generation) {
        stale = true;
        transaction.abort();
        return;
      }
      try {
        for (const name of names.result) if (typeof name === 'string' && !local.includes(name)) store.delete(name);
        for (const name of local) {
          const path = FOLDER + '/' + name;
          store.put({ contents: FS.readFile(path), mtime: FS.stat(path).mtime.getTime() }, name);
        }
        store.put(generation + 1, GENERATION);
      } catch (error) {
        failure = error;
        transaction.abort();
      }
    };
    try {
      await done;
    } catch (error) {
      if (stale) throw new DOMException('Another tab stored the folder meanwhile', 'StaleError');
      throw failure || error;
    }
    generation += 1;
  }

  // Emscripten's rename over a file (the game's MINAS.TMP over MINAS.DAT,
  // a load over a file) leaves the file it replaced in the table it finds
  // names in, behind the new one: once the new one is deleted (the site's
  // data cleared), the name finds the old one again. The replaced file is
  // taken out of that table.
  function dropReplacedFiles(FS) {
    const rename = FS.rename;
    FS.rename = function (from, to) {
      let replaced = null;
      try {
        replaced = FS.lookupPath(to).node;
      } catch (error) {
        replaced = null;  // nothing there yet
      }
      rename.call(FS, from, to);
      if (replaced && replaced !== FS.lookupPath(to).node) FS.hashRemoveNode(replaced);
    };
  }

  function release() {
    if (releaseLock) releaseLock();
    releaseLock = null;
    locked = false;
  }

  function sync(FS, load) {
    const run = () => (load ? loadFolder(FS) : storeFolder(FS));
    // A connection closed under the page refuses its next transaction at
    // once, before anything was done: once more on a new one.
    return run()
      .catch((error) => {
        if (!error || error.name !== 'InvalidStateError' || !database) throw error;
        database = null;
        return run();
      })
      .then(() => OK, answerFor);
  }

  // A pad's button wakes the wait as a key does (page/pads.js).
  minasPads.onArrival(() => {
    if (wake) wake();
  });

  // The game's element has the keys whenever nothing else of the page
  // was given them: at the start, and when the window comes back (from a
  // browser's prompt, another window).
  function focusGame() {
    const active = document.activeElement;
    if (!active || active === document.body || active === document.documentElement) canvas.focus({ preventScroll: true });
  }
  addEventListener('focus', focusGame);

  // Storage the browser keeps when it runs short of space: asked for when
  // the player leaves (the farewell) with something stored, never while a
  // game is played: a browser's prompt takes the keys from the page.
  let askedToKeep = false;
  function askToKeep() {
    if (askedToKeep || generation < 1 || !navigator.storage || !navigator.storage.persist) return;
    askedToKeep = true;
    navigator.storage.persist().catch(() => {}).finally(focusGame);
  }

  // A module that cannot be fetched or started says so in the page (what
  // stopped it, in the browser's console).
  Module.onAbort = (what) => {
    console.error('minas:', what);
    message.textContent = 'minas no pudo arrancar: el juego se detuvo al empezar. Vuelva a cargar la página para intentarlo de nuevo.';
    message.hidden = false;
  };

  // The run-time error report in the page's language: its code, what could
  // not be done and to which file, and what the code means (the system's
  // own words for the error, in English, go).
  const OPERATIONS = {
    open: 'abrir', read: 'leer', write: 'escribir', close: 'cerrar', create: 'crear', rename: 'renombrar',
    lock: 'bloquear', flush: 'guardar', 'flush the directory of': 'guardar la carpeta de',
    'keep the results in': 'guardar los resultados en', 'read the date of': 'leer la fecha de',
    'set the date of': 'cambiar la fecha de',
  };
  const PHRASES = [
    ["the browser's storage for the site", 'el almacenamiento del navegador para el sitio'],
    ['the directory of', 'la carpeta de'], ['(cannot create ', '(no se puede crear '],
    ['(cannot lock it)', '(no se puede bloquear)'],
  ];
  const MEANINGS = {
    2: 'no se encuentra el archivo', 3: 'no se encuentra la ruta', 5: 'acceso denegado', 100: 'error de lectura',
    101: 'error de escritura', 103: 'el archivo no está abierto',
  };
  function inSpanish(report) {
    const parts = report.match(/^(.*?): Runtime error (\d+): cannot (.*)$/);
    if (!parts) return report;
    const code = parts[2];
    let rest = parts[3];
    const system = rest.lastIndexOf(': ');
    if (system >= 0) rest = rest.slice(0, system);
    const operation = Object.keys(OPERATIONS).sort((a, b) => b.length - a.length)
      .find((name) => rest.startsWith(name + ' '));
    let place = operation ? rest.slice(operation.length + 1) : rest;
    for (const phrase of PHRASES) place = place.replace(phrase[0], phrase[1]);
    const what = operation ? 'no se pudo ' + OPERATIONS[operation] + ' ' + place : 'falló una operación: ' + place;
    return parts[1] + ': error de ejecución ' + code + ': ' + what + (MEANINGS[code] ? ' (' + MEANINGS[code] + ').' : '.');
  }

  // A notice is put away by a tap on it or by any key, which is then the
  // notice's and not the game's; the browser's own keys (Ctrl+R, F5, Tab)
  // still do what they do.
  const notice = document.getElementById('notice');
  function putNoticeAway() {
    notice.hidden = true;
    minasZoom.makeRoom(0);
  }
  notice.addEventListener('click', putNoticeAway);
  addEventListener('keydown', (event) => {
    if (notice.hidden) return;
    putNoticeAway();
    if (event.ctrlKey || event.metaKey || event.altKey || event.key === 'Tab' || /^F\d+$/.test(event.key)) return;
    event.stopImmediatePropagation();
    event.preventDefault();
  }, true);

  return {
    // Resolves after `ms`, or as soon as a key, a mouse or a pad event is
    // waiting.
    wait(ms) {
      return new Promise((resolve) => {
        if (keys.length > 0 || mouse.length > 0 || minasPads.waiting()) {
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

    // A key as a keydown event gives it: its key, its physical key and
    // the modifier flags.
    queueKey,

    takeMouse() {
      return mouse.shift();
    },

    // A finger's choice of the option whose text is at `place` (fractions
    // of the canvas), from a target beside the picture: as a tap there.
    choose(place) {
      queueMouse(MOVE, place);
      queueMouse(LEFT, place);
    },

    hidePointer(hidden) {
      canvas.style.cursor = hidden ? 'none' : '';
    },

    // `regions` holds x, y, width, height for each changed rectangle.
    present(heap, pointer, width, height, regions) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        minasZoom.shown(height);
      }
      if (!image && message.dataset.late) message.hidden = true;
      if (!image) document.getElementById('progress').hidden = true;
      if (!image || image.data.buffer !== heap.buffer || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(heap.buffer, pointer, width * height * 4), width, height);
      }
      for (let i = 0; i < regions.length; i += 4) {
        context.putImageData(image, 0, 0, regions[i], regions[i + 1], regions[i + 2], regions[i + 3]);
      }
      minasZoom.drawn(regions);
    },

    toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(() => {});
      }
    },

    configure(shared) {
      ({ MAX_KEYS, MAX_MOUSE, ALT, ALT_GRAPH, HELD, MOVE, LEFT, RIGHT, LEAVE } = shared);
      focusGame();
    },

    // The farewell is shown: the player is done playing for now.
    farewell() {
      askToKeep();
    },

    // After the farewell a key starts the game again: the page says so with
    // the first words of the new start.
    startsOver() {
      minasWords.sayFirst('minas empieza de nuevo, con el nombre y las minas de partida.');
    },

    showError(text) {
      message.textContent = inSpanish(text);
      message.hidden = false;
    },

    // A line about the page that does not stop the game, above the
    // picture, which moves down to make room for it.
    showNotice(text) {
      notice.textContent = text + ' Pulse una tecla o toque este aviso para cerrarlo.';
      notice.hidden = false;
      minasZoom.makeRoom(Math.ceil(notice.getBoundingClientRect().height));
    },

    // True once the game has put its first picture on the canvas.
    started() {
      return image !== null;
    },

    // The working directory, loaded once here; it is stored each time the
    // results lock is released.
    async mountStorage(FS, MEMFS) {
      dropReplacedFiles(FS);
      FS.mkdir(FOLDER);
      FS.mount(MEMFS, {}, FOLDER);
      FS.chdir(FOLDER);
      return sync(FS, true);
    },

    // Waits for the lock that every tab of the page shares, then loads the
    // folder again: another tab may have changed it.
    async lockStorage(FS, name) {
      if (navigator.locks) {
        await new Promise((granted) => {
          navigator.locks
            .request('minas ' + name, () => new Promise((done) => {
              releaseLock = done;
              granted();
            }))
            .catch(granted);
        });
      }
      locked = true;
      const answer = await sync(FS, true);
      if (answer !== OK) release();
      return answer;
    },

    // Outside the lock a file is read as the other tabs left it, as on disk.
    async refreshStorage(FS) {
      return locked ? OK : sync(FS, true);
    },

    // Stores the folder, then lets the next tab in.
    async unlockStorage(FS) {
      const answer = await sync(FS, false);
      release();
      return answer;
    },
  };
})();
