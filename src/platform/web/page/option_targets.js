// Where a text screen's option bands (option_bands.js) are too short for a
// thumb, as on a phone upright, where a row of the menu is 10 CSS pixels
// high, the screen's options are repeated under the picture as a column of
// targets in the screen's own words: a tap on one chooses its option as a
// tap on its text does. The picture stays as it is, moved up only as far as
// the column needs. The targets repeat what the picture shows: hidden from
// screen readers and never focused, the game's element keeps the keys,
// which choose every option already.
var minasTargets = (function () {
  'use strict';
  const root = document.documentElement;
  const view = document.getElementById('view');
  const canvas = document.getElementById('screen');
  const column = document.getElementById('options');
  const turn = document.getElementById('turn');
  const touchScreen = matchMedia('(pointer: coarse)');
  const TEXT_HEIGHT = 400;  // pixels of the text screen's picture
  const FINGER_BAND = 24;  // CSS pixels of height a band needs for a thumb
  // CSS pixels of a target's height: as a phone's own buttons where there
  // is room, less where there is not, never so little that a band would do.
  const TARGET = 44;
  const SMALLEST_TARGET = 32;
  let shown = '';  // the options the column holds, as text

  const setPixels = (name, value) => root.style.setProperty(name, `${value}px`);

  // (Each change of the page's properties is a new layout: a pinch on the
  // board arranges at every move.)
  function hide() {
    if (column.hidden && root.style.getPropertyValue('--below') === '0px') return;
    column.hidden = true;
    turn.classList.remove('crowded');
    setPixels('--below', 0);
    setPixels('--targets', 0);
  }

  function fill(options) {
    const held = JSON.stringify(options);
    if (held === shown) return;
    shown = held;
    column.replaceChildren(...options.map((option) => {
      const target = document.createElement('div');
      target.textContent = option.text;
      target.addEventListener('click', () => minasPage.choose(option.place));
      return target;
    }));
  }

  // Never the focus: the game's element keeps it.
  column.addEventListener('pointerdown', (event) => event.preventDefault());
  column.addEventListener('mousedown', (event) => event.preventDefault());
  addEventListener('resize', () => arrange());
  if (window.visualViewport) visualViewport.addEventListener('resize', () => arrange());

  // Shows the column or not, for the screen and the view as they are now.
  function arrange() {
    const options = minasOptions.offered();
    const width = view.clientWidth, height = view.clientHeight;
    const room = parseFloat(root.style.getPropertyValue('--room')) || 0;
    // The text screen's picture as it is without the column, which stays.
    const picture = Math.min(height - room, (width * 3) / 4);
    const bands = minasOptions.bands().map((b) => (b.bottom - b.top) * picture);
    const free = height - room - picture;
    const size = options.length > 0 ? Math.min(TARGET, Math.floor(free / options.length)) : 0;
    const targets = options.length * size;
    if (!touchScreen.matches || canvas.height !== TEXT_HEIGHT || options.length === 0 ||
      Math.min(...bands) >= FINGER_BAND || size < SMALLEST_TARGET) {
      hide();
      return;
    }
    fill(options);
    setPixels('--target', size);
    column.hidden = false;
    // The line about turning the phone goes under the column, where it fits.
    turn.classList.remove('crowded');
    let under = targets;
    if (getComputedStyle(turn).display !== 'none') {
      under += turn.getBoundingClientRect().height + parseFloat(getComputedStyle(turn).marginTop);
      if (under > free) {
        turn.classList.add('crowded');
        under = targets;
      }
    }
    // The picture centred in what the column leaves, as low as it can be:
    // where the room under the centred picture is enough, it does not move.
    setPixels('--below', Math.max(0, Math.min(free, 2 * under - free)));
    setPixels('--targets', targets);
  }

  return { arrange };
})();
