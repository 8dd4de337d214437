// The board's zoom, so that a finger can hit a cell. On a touch screen the
// board opens zoomed until a cell is FINGER_CELL CSS pixels wide (where the
// screen is that small), and the view follows the game's arrow, which the
// finger moves; two fingers zoom and pan; a double tap on one spot shows the
// whole board, and the zoom again. Text screens are never zoomed. The canvas
// is scaled by a CSS transform inside its stage, still nearest neighbour, so
// a tap's place as a fraction of the canvas's box is still the picture's
// pixel under the finger.
var minasZoom = (function () {
  'use strict';
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const MAX_SCALE = 6;
  const CELL = 16;  // picture pixels of a board cell
  const FINGER_CELL = 24;  // CSS pixels a finger needs
  const DOUBLE_TAP_MS = 300;
  // CSS pixels between the two taps of a double tap: never as far as the
  // next cell, so that quick taps on neighbouring cells stay the game's.
  const DOUBLE_TAP_SLOP = 30;
  const touchScreen = matchMedia('(pointer: coarse)');
  let board = false;  // the board (not a text screen) is shown
  let scale = 1;
  let fitted = false;  // the scale is the finger's, and follows the stage's size
  let shiftX = 0, shiftY = 0;  // of the scaled picture, in CSS pixels of the stage
  const fingers = new Map();  // pointer id: where it is, relative to the stage
  let pinch = null;
  let lastTap = null;
  let followed = null;  // the area last followed, in picture pixels

  function apply() {
    const width = stage.clientWidth, height = stage.clientHeight;
    if (fitted) scale = fingerScale();
    scale = board ? Math.min(Math.max(scale, 1), MAX_SCALE) : 1;
    // The picture always covers its stage: no border shows when panned.
    shiftX = Math.min(0, Math.max(width - width * scale, shiftX));
    shiftY = Math.min(0, Math.max(height - height * scale, shiftY));
    canvas.style.transform = scale === 1 ? '' : `translate(${shiftX}px, ${shiftY}px) scale(${scale})`;
  }

  // The scale at which a cell is a finger wide; 1 on a screen where it is
  // already, or on one without a touch screen.
  function fingerScale() {
    if (!touchScreen.matches || stage.clientWidth === 0) return 1;
    return Math.min(Math.max(FINGER_CELL / (CELL * stage.clientWidth / canvas.width), 1), MAX_SCALE);
  }

  // Zooms to `to` about the stage's point (x, y), which stays where it is.
  function zoomAbout(to, x, y) {
    shiftX = x - (x - shiftX) * to / scale;
    shiftY = y - (y - shiftY) * to / scale;
    scale = to;
    apply();
  }

  function place(event) {
    const box = stage.getBoundingClientRect();
    return { x: event.clientX - box.left, y: event.clientY - box.top };
  }

  function startPinch() {
    const [a, b] = [...fingers.values()];
    fitted = false;
    pinch = {
      distance: Math.max(Math.hypot(a.x - b.x, a.y - b.y), 1),
      scale,
      // The picture's point under the fingers' midpoint stays under it.
      anchorX: ((a.x + b.x) / 2 - shiftX) / scale,
      anchorY: ((a.y + b.y) / 2 - shiftY) / scale,
    };
  }

  // A second tap near enough the first, soon enough after it: by the times
  // the screen gave the touches, which a busy page may handle much later.
  function doubleTap(at, now) {
    const cell = CELL * stage.clientWidth / canvas.width * scale;
    const double = lastTap !== null && now - lastTap.time < DOUBLE_TAP_MS &&
      Math.hypot(at.x - lastTap.x, at.y - lastTap.y) < Math.min(DOUBLE_TAP_SLOP, cell / 3);
    lastTap = double ? null : { time: now, x: at.x, y: at.y };
    return double;
  }

  canvas.addEventListener('pointermove', (event) => {
    if (!fingers.has(event.pointerId)) return;
    fingers.set(event.pointerId, place(event));
    if (!pinch || fingers.size !== 2) return;
    const [a, b] = [...fingers.values()];
    scale = pinch.scale * Math.hypot(a.x - b.x, a.y - b.y) / pinch.distance;
    scale = Math.min(Math.max(scale, 1), MAX_SCALE);
    shiftX = (a.x + b.x) / 2 - pinch.anchorX * scale;
    shiftY = (a.y + b.y) / 2 - pinch.anchorY * scale;
    apply();
  });
  const lift = (event) => {
    fingers.delete(event.pointerId);
    if (fingers.size < 2) pinch = null;
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  addEventListener('resize', apply);

  return {
    // A finger came down on the canvas; true when it is the zoom's (a
    // second finger, or the second tap of a double tap on the board) and
    // not a touch of the game's.
    fingerDown(event) {
      const at = place(event);
      fingers.set(event.pointerId, at);
      if (fingers.size === 2) {
        if (board) startPinch();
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
      if (followed) this.follow(...followed);
    },

    // Keeps the area of the picture (in its pixels) in view with a cell
    // around it, the game's arrow as it moves: a zoomed view pans just
    // enough.
    follow(left, top, width, height) {
      followed = width > 0 ? [left, top, width, height] : null;
      if (width <= 0 || scale === 1) return;
      const unitX = stage.clientWidth / canvas.width * scale;
      const unitY = stage.clientHeight / canvas.height * scale;
      const marginX = Math.min(width, (stage.clientWidth / unitX - width) / 2);
      const marginY = Math.min(height, (stage.clientHeight / unitY - height) / 2);
      const x0 = (left - marginX) * unitX + shiftX, x1 = (left + width + marginX) * unitX + shiftX;
      const y0 = (top - marginY) * unitY + shiftY, y1 = (top + height + marginY) * unitY + shiftY;
      if (x0 < 0) shiftX -= x0;
      if (x1 > stage.clientWidth) shiftX -= x1 - stage.clientWidth;
      if (y0 < 0) shiftY -= y0;
      if (y1 > stage.clientHeight) shiftY -= y1 - stage.clientHeight;
      apply();
    },
  };
})();
