// The game pads. The browser sends no event for their buttons, and tells
// of a pad (gamepadconnected) only once one of its buttons was pressed:
// from then on, and only while a pad is connected, the page reads them
// every READ_MS and queues what changed for the program to take, button by
// button. Without a pad it reads nothing. Pads of the standard mapping
// only, whose buttons are numbered by their places.
var minasPads = (function () {
  'use strict';
  // As the program's own queues are bounded.
  const MAX_EVENTS = 64;
  // About 60 times a second, on a timer rather than at each animation
  // frame: a frame asked for is one the browser makes, at a few times the
  // cost.
  const READ_MS = 16;
  // The program's kinds of pad events, which it gives at its start
  // (configure); until then no pad is the game's.
  let BUTTON, STICK, GONE;
  const events = [];
  const seen = new Map();  // pad index -> { buttons: [pressed...], x, y }
  let timer = 0;
  let arrived = () => {};

  function queue(kind, index, down, x, y) {
    if (BUTTON === undefined) return;
    if (events.length < MAX_EVENTS) events.push({ kind, index, down, x, y });
    arrived();
  }

  // The stick in steps of a sixteenth: one that trembles at rest does not
  // wake the program at every reading.
  const stepped = (value) => Math.round((value || 0) * 16) / 16;

  function read() {
    timer = 0;
    let any = false;
    for (const pad of navigator.getGamepads()) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      any = true;
      let last = seen.get(pad.index);
      if (!last) {
        last = { buttons: [], x: 0, y: 0 };
        seen.set(pad.index, last);
      }
      pad.buttons.forEach((button, i) => {
        if (button.pressed === Boolean(last.buttons[i])) return;
        last.buttons[i] = button.pressed;
        queue(BUTTON, i, button.pressed, 0, 0);
      });
      const x = stepped(pad.axes[0]), y = stepped(pad.axes[1]);
      if (x !== last.x || y !== last.y) {
        last.x = x;
        last.y = y;
        queue(STICK, pad.index, false, x, y);
      }
    }
    if (any) timer = setTimeout(read, READ_MS);
  }

  let told = false;  // the browser told of a pad
  function watch() {
    if (!timer && told && BUTTON !== undefined && navigator.getGamepads) timer = setTimeout(read, READ_MS);
  }
  addEventListener('gamepadconnected', () => {
    told = true;
    watch();
  });
  addEventListener('gamepaddisconnected', (event) => {
    seen.delete(event.gamepad.index);
    queue(GONE, event.gamepad.index, false, 0, 0);
  });

  return {
    // A pad the browser told of before the program started is read from
    // then on.
    configure(kinds) {
      ({ BUTTON, STICK, GONE } = kinds);
      watch();
    },
    onArrival(callback) {
      arrived = callback;
    },
    waiting() {
      return events.length > 0;
    },
    take() {
      return events.shift();
    },
  };
})();
