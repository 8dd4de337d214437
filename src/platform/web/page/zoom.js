// Two fingers zoom and pan the picture within its place on the page, so
// that a finger can hit a cell; a double tap of a zoomed picture shows it
// whole again. The canvas is scaled by a CSS transform inside its stage,
// still nearest neighbour, so a tap's place as a fraction of the canvas's
// box is still the picture's pixel under the finger.
var minasZoom = (function () {
  'use strict';
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const MAX_SCALE = 6;
  const DOUBLE_TAP_MS = 300;
  const DOUBLE_TAP_SLOP = 30;  // CSS pixels between the two taps
  let scale = 1;
  let shiftX = 0, shiftY = 0;  // of the scaled picture, in CSS pixels of the stage
  const fingers = new Map();  // pointer id: where it is, relative to the stage
  let pinch = null;
  let lastTap = null;

  function apply() {
    const width = stage.clientWidth, height = stage.clientHeight;
    scale = Math.min(Math.max(scale, 1), MAX_SCALE);
    // The picture always covers its stage: no border shows when panned.
    shiftX = Math.min(0, Math.max(width - width * scale, shiftX));
    shiftY = Math.min(0, Math.max(height - height * scale, shiftY));
    canvas.style.transform = scale === 1 ? '' : `translate(${shiftX}px, ${shiftY}px) scale(${scale})`;
  }

  function reset() {
    scale = 1;
    shiftX = shiftY = 0;
    apply();
  }

  function place(event) {
    const box = stage.getBoundingClientRect();
    return { x: event.clientX - box.left, y: event.clientY - box.top };
  }

  function startPinch() {
    const [a, b] = [...fingers.values()];
    pinch = {
      distance: Math.max(Math.hypot(a.x - b.x, a.y - b.y), 1),
      scale,
      // The picture's point under the fingers' midpoint stays under it.
      anchorX: ((a.x + b.x) / 2 - shiftX) / scale,
      anchorY: ((a.y + b.y) / 2 - shiftY) / scale,
    };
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
    // second finger, or the second tap of a double tap on a zoomed
    // picture) and not a touch of the game's.
    fingerDown(event) {
      const at = place(event);
      fingers.set(event.pointerId, at);
      if (fingers.size === 2) {
        startPinch();
        return true;
      }
      if (fingers.size > 2) return true;
      const now = performance.now();
      const double = lastTap && now - lastTap.time < DOUBLE_TAP_MS &&
        Math.hypot(at.x - lastTap.x, at.y - lastTap.y) < DOUBLE_TAP_SLOP;
      lastTap = double ? null : { time: now, x: at.x, y: at.y };
      if (double && scale > 1) {
        reset();
        return true;
      }
      return false;
    },

    // Keeps the area of the picture (in its pixels) in view, the game's
    // arrow as it moves: a zoomed view pans just enough.
    follow(left, top, width, height) {
      if (width <= 0 || scale === 1) return;
      const unitX = stage.clientWidth / canvas.width * scale;
      const unitY = stage.clientHeight / canvas.height * scale;
      const x0 = left * unitX + shiftX, x1 = (left + width) * unitX + shiftX;
      const y0 = top * unitY + shiftY, y1 = (top + height) * unitY + shiftY;
      if (x0 < 0) shiftX -= x0;
      if (x1 > stage.clientWidth) shiftX -= x1 - stage.clientWidth;
      if (y0 < 0) shiftY -= y0;
      if (y1 > stage.clientHeight) shiftY -= y1 - stage.clientHeight;
      apply();
    },
  };
})();
