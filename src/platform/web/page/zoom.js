// The board's zoom, so that a finger can hit a cell. On a touch screen the
// board opens zoomed until a cell is FINGER_CELL CSS pixels wide (where the
// screen is that small), and the view follows the game's arrow, which the
// finger moves; two fingers zoom and pan; a double tap on one spot shows the
// whole board, and the zoom again. Text screens are never zoomed. The canvas
// is scaled by a CSS transform inside its stage, still nearest neighbour, so
// a tap's place as a fraction of the canvas's box is still the picture's
// pixel under the finger.
//
// Zoomed, the stage is the whole view below the status strip: a phone
// upright shows every row of the board at once and pans only its columns.
// The strip shows the counter, the clock and the won or lost game, copied
// from the picture.
var minasZoom = (function () {
  'use strict';
  const root = document.documentElement;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const strip = document.getElementById('strip');
  const stripContext = strip.getContext('2d', { alpha: false });
  const MAX_SCALE = 6;
  const CELL = 16;  // picture pixels of a board cell
  const FINGER_CELL = 24;  // CSS pixels a finger needs
  const DOUBLE_TAP_MS = 300;
  // CSS pixels between the two taps of a double tap: never as far as the
  // next cell, so that quick taps on neighbouring cells stay the game's.
  const DOUBLE_TAP_SLOP = 30;
  // The view follows the arrow only once the fingers have rested this
  // long: a second quick tap lands where the player saw the cell.
  const REST_MS = 500;
  // The strip's pieces of the board's picture, [x, y, width, height]: the
  // counter (its 8 pixel rows, with the player told of too many marks), the
  // won or lost game (a line of text, 16 rows) and the clock.
  const COUNTER = [0, 0, 256, 8];
  const OUTCOME = [256, 0, 128, 16];
  const CLOCK = [0, 449, 66, 7];
  // The strip is as wide as the screen allows, at most the scale of the
  // picture zoomed for a finger.
  const STRIP_MAX_SCALE = FINGER_CELL / CELL;
  // How the strip lays the pieces out: [piece, x, y] in a strip of
  // `width` x `height` pixels, the clock under the counter. The outcome
  // stays beside the counter where that fits the screen at the finger's
  // scale; where it does not (a phone upright), it goes beside the clock,
  // so that the strip is narrower and shown larger (1.25 times the picture
  // on a 320 px phone, rather than 0.83).
  const WIDE_STRIP = { width: 384, height: 16, pieces: [[COUNTER, 0, 0], [CLOCK, 0, 9], [OUTCOME, 256, 0]] };
  const NARROW_STRIP = { width: 256, height: 24, pieces: [[COUNTER, 0, 0], [CLOCK, 0, 9], [OUTCOME, 80, 8]] };
  const touchScreen = matchMedia('(pointer: coarse)');
  let board = false;  // the board (not a text screen) is shown
  let scale = 1;
  let fitted = false;  // the scale is the finger's, and follows the stage's size
  let shiftX = 0, shiftY = 0;  // of the scaled picture, in CSS pixels of the stage
  const fingers = new Map();  // pointer id: where it is on the page
  let pinch = null;
  let lastTap = null;
  let lastFinger = -Infinity;  // when a finger last came down or lifted
  let restTimer = null;
  let pending = false;  // the arrow moved while the fingers did not rest
  // Two fingers are moving the view: it stays where they leave it, though
  // their first finger put the arrow where it came down.
  let pinched = false;
  let followed = null;  // the area last followed, in picture pixels
  let room = 0;  // CSS pixels above the picture kept for a notice

  // The picture's size unzoomed: the largest 4:3 area of the view below
  // the room kept.
  function baseWidth() {
    const view = stage.parentElement;
    return Math.min(view.clientWidth, ((view.clientHeight - room) * 4) / 3);
  }

  function showStrip(shown) {
    const showing = shown && strip.hidden;
    strip.hidden = !shown;
    const viewWidth = stage.parentElement.clientWidth;
    const layout = viewWidth < WIDE_STRIP.width * STRIP_MAX_SCALE ? NARROW_STRIP : WIDE_STRIP;
    let laidOut = false;
    if (strip.width !== layout.width || strip.height !== layout.height) {
      strip.width = layout.width;  // which clears it
      strip.height = layout.height;
      laidOut = true;
    }
    const stripScale = Math.min(STRIP_MAX_SCALE, viewWidth / strip.width);
    strip.style.width = `${strip.width * stripScale}px`;
    strip.style.height = `${strip.height * stripScale}px`;
    root.style.setProperty('--strip', shown ? `${strip.height * stripScale}px` : '0px');
    if (showing || laidOut) copyToStrip();
  }

  function copyToStrip() {
    if (strip.hidden) return;
    const layout = strip.width === NARROW_STRIP.width ? NARROW_STRIP : WIDE_STRIP;
    // (Not destructured: see followArea.)
    for (const placed of layout.pieces) {
      const piece = placed[0];
      stripContext.drawImage(canvas, piece[0], piece[1], piece[2], piece[3], placed[1], placed[2], piece[2], piece[3]);
    }
  }

  function apply() {
    root.style.setProperty('--room', `${room}px`);
    if (fitted) scale = fingerScale();
    scale = board ? Math.min(Math.max(scale, 1), MAX_SCALE) : 1;
    const zoomed = scale > 1;
    stage.classList.toggle('zoomed', zoomed);
    showStrip(zoomed);
    const base = baseWidth();
    canvas.style.width = zoomed ? `${base}px` : '';
    canvas.style.height = zoomed ? `${(base * 3) / 4}px` : '';
    const width = stage.clientWidth, height = stage.clientHeight;
    const pictureWidth = base * scale, pictureHeight = ((base * 3) / 4) * scale;
    // The picture covers its stage where it is larger, and is centred
    // where it is not: no border shows when panned.
    shiftX = pictureWidth > width ? Math.min(0, Math.max(width - pictureWidth, shiftX)) : (width - pictureWidth) / 2;
    shiftY = pictureHeight > height ? Math.min(0, Math.max(height - pictureHeight, shiftY)) : (height - pictureHeight) / 2;
    canvas.style.transform = zoomed ? `translate(${shiftX}px, ${shiftY}px) scale(${scale})` : '';
    // A text screen's options may need targets under the picture.
    minasTargets.arrange();
  }

  // The scale at which a cell is a finger wide; 1 on a screen where it is
  // already, or on one without a touch screen.
  function fingerScale() {
    const base = baseWidth();
    if (!touchScreen.matches || base <= 0) return 1;
    return Math.min(Math.max(FINGER_CELL / ((CELL * base) / canvas.width), 1), MAX_SCALE);
  }

  // Zooms to `to` about the page's point (x, y): the picture's point there
  // stays there, though the stage grows or shrinks with the zoom.
  function zoomAbout(to, x, y) {
    const before = canvas.getBoundingClientRect();
    const px = (x - before.left) / before.width, py = (y - before.top) / before.height;
    scale = to;
    apply();
    const box = stage.getBoundingClientRect();
    const base = baseWidth();
    shiftX = x - box.left - px * base * scale;
    shiftY = y - box.top - py * ((base * 3) / 4) * scale;
    apply();
  }

  const place = (event) => ({ x: event.clientX, y: event.clientY });

  function startPinch() {
    const [a, b] = [...fingers.values()];
    const box = canvas.getBoundingClientRect();
    fitted = false;
    pinch = {
      distance: Math.max(Math.hypot(a.x - b.x, a.y - b.y), 1),
      scale,
      // The picture's point under the fingers' midpoint stays under it (in
      // CSS pixels of the picture unzoomed).
      anchorX: ((a.x + b.x) / 2 - box.left) / scale,
      anchorY: ((a.y + b.y) / 2 - box.top) / scale,
    };
  }

  // A second tap near enough the first, soon enough after it: by the times
  // the screen gave the touches, which a busy page may handle much later.
  function doubleTap(at, now) {
    const cell = ((CELL * baseWidth()) / canvas.width) * scale;
    const double = lastTap !== null && now - lastTap.time < DOUBLE_TAP_MS &&
      Math.hypot(at.x - lastTap.x, at.y - lastTap.y) < Math.min(DOUBLE_TAP_SLOP, cell / 3);
    lastTap = double ? null : { time: now, x: at.x, y: at.y };
    return double;
  }

  // Once the fingers rest, the view follows what it was asked to follow
  // meanwhile.
  function fingerActivity() {
    lastFinger = performance.now();
    clearTimeout(restTimer);
    restTimer = null;
    if (fingers.size === 0) {
      pinched = false;
      restTimer = setTimeout(() => {
        if (pending) followArea(false);
        pending = false;
      }, REST_MS);
    }
  }
  const fingersResting = () => fingers.size === 0 && performance.now() - lastFinger >= REST_MS;

  // Pans just enough that the area followed is in view, with a cell around
  // it for the keys' arrow; what a finger put there is in view already, and
  // only comes whole into view.
  function followArea(withMargin) {
    if (!followed || scale === 1) return;
    // (Not destructured: the minifier Debian's Emscripten runs loses names
    // bound by an array pattern here.)
    const left = followed[0], top = followed[1], width = followed[2], height = followed[3];
    const unitX = (baseWidth() / canvas.width) * scale;
    const unitY = unitX;
    const marginX = withMargin ? Math.min(width, (stage.clientWidth / unitX - width) / 2) : 0;
    const marginY = withMargin ? Math.min(height, (stage.clientHeight / unitY - height) / 2) : 0;
    const x0 = (left - marginX) * unitX + shiftX, x1 = (left + width + marginX) * unitX + shiftX;
    const y0 = (top - marginY) * unitY + shiftY, y1 = (top + height + marginY) * unitY + shiftY;
    if (x0 < 0) shiftX -= x0;
    if (x1 > stage.clientWidth) shiftX -= x1 - stage.clientWidth;
    if (y0 < 0) shiftY -= y0;
    if (y1 > stage.clientHeight) shiftY -= y1 - stage.clientHeight;
    apply();
  }

  canvas.addEventListener('pointermove', (event) => {
    if (!fingers.has(event.pointerId)) return;
    fingers.set(event.pointerId, place(event));
    if (!pinch || fingers.size !== 2) return;
    const [a, b] = [...fingers.values()];
    scale = pinch.scale * Math.hypot(a.x - b.x, a.y - b.y) / pinch.distance;
    scale = Math.min(Math.max(scale, 1), MAX_SCALE);
    apply();  // the stage may have grown or shrunk with it
    const box = stage.getBoundingClientRect();
    shiftX = (a.x + b.x) / 2 - box.left - pinch.anchorX * scale;
    shiftY = (a.y + b.y) / 2 - box.top - pinch.anchorY * scale;
    apply();
  });
  const lift = (event) => {
    if (!fingers.delete(event.pointerId)) return;
    if (fingers.size < 2) pinch = null;
    fingerActivity();
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  addEventListener('resize', () => {
    const notice = document.getElementById('notice');
    if (room > 0 && !notice.hidden) room = Math.ceil(notice.getBoundingClientRect().height);
    apply();
  });

  return {
    // A finger came down on the canvas; true when it is the zoom's (a
    // second finger, or the second tap of a double tap on the board) and
    // not a touch of the game's.
    fingerDown(event) {
      const at = place(event);
      fingers.set(event.pointerId, at);
      fingerActivity();
      if (fingers.size === 2) {
        if (board) startPinch();
        pinched = true;
        pending = false;
        return true;
      }
      if (fingers.size > 2) return true;
      if (!board || !doubleTap(at, event.timeStamp)) return false;
      if (scale > 1) {
        fitted = false;
        zoomAbout(1, at.x, at.y);
        return true;
      }
      const to = fingerScale();
      if (to === 1) return false;
      zoomAbout(to, at.x, at.y);
      fitted = true;
      return true;
    },

    // The picture now shown is `height` pixels high: the board (480) opens
    // zoomed for a finger, a text screen is whole.
    shown(height) {
      board = height > 400;
      lastTap = null;
      shiftX = shiftY = 0;
      scale = 1;
      fitted = board && fingerScale() > 1;
      apply();
      if (followed) followArea(true);
    },

    // Rectangles [x, y, width, height, ...] of the picture just drawn: the
    // strip copies what changed of its pieces.
    drawn(regions) {
      if (strip.hidden) return;
      for (let i = 0; i < regions.length; i += 4) {
        const x = regions[i], y = regions[i + 1], w = regions[i + 2], h = regions[i + 3];
        const meets = (piece) => x < piece[0] + piece[2] && piece[0] < x + w && y < piece[1] + piece[3] && piece[1] < y + h;
        if (meets(COUNTER) || meets(OUTCOME) || meets(CLOCK)) {
          copyToStrip();
          return;
        }
      }
    },

    // Keeps `height` CSS pixels above the picture, for a notice.
    makeRoom(height) {
      room = height;
      apply();
    },

    // Keeps the area of the picture (in its pixels) in view with a cell
    // around it, the game's arrow as it moves: a zoomed view pans just
    // enough, once the fingers rest.
    follow(left, top, width, height) {
      followed = width > 0 ? [left, top, width, height] : null;
      if (!followed || scale === 1) return;
      if (fingersResting()) followArea(true);
      else if (!pinched) pending = true;
    },
  };
})();
