// The field that gives a touch screen its on-screen keyboard while the game
// reads a line (the name, the mine count). It is focused when the reading
// begins and at each tap of the picture while it lasts. It holds the line as
// the game has it, so that a keyboard app can replace a word, offer its
// suggestions and delete whole words: each change of the field reaches the
// game as the keys that make the same change (Backspaces back to where the
// two differ, then the new characters), a word being composed as it goes.
// Physical keys are taken by the page's keydown handler before they reach
// the field; what they do to the line is done to the field too.
var minasTypingField = (function () {
  'use strict';
  const field = document.getElementById('typing');
  const canvas = document.getElementById('screen');
  // As the module numbers them (AwaitedText).
  const NONE = 0, NUMBER = 2;
  // The most characters the game's line holds (LINE_CAPACITY).
  const LINE_CAPACITY = 126;
  field.maxLength = LINE_CAPACITY;
  let awaited = NONE;
  let line = '';  // what the game has been given of the line
  let composing = false;
  let enterAfterComposition = false;

  function key(name) {
    minasPage.queueKey(name, '', 0);
  }

  // The game's line becomes what the field holds.
  function follow() {
    const now = field.value;
    let same = 0;
    while (same < line.length && same < now.length && line[same] === now[same]) ++same;
    for (let i = [...line.slice(same)].length; i > 0; --i) key('Backspace');
    for (const character of now.slice(same)) key(character);
    line = now;
  }

  // Only a touch screen needs the field focused: physical keys reach the
  // game from the page's keydown handler wherever the focus is, and a
  // screen reader then stays on the game's element, whose description it
  // shows, rather than on a field it would go on showing after the line.
  const fingers = matchMedia('(any-pointer: coarse)');
  function focusField() {
    if (fingers.matches) field.focus({ preventScroll: true });
  }

  field.addEventListener('compositionstart', () => {
    composing = true;
  });
  field.addEventListener('input', follow);
  // An Enter while a word is composed acts once the word is in the line.
  field.addEventListener('compositionend', () => {
    composing = false;
    follow();
    if (enterAfterComposition) key('Enter');
    enterAfterComposition = false;
  });
  field.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      event.preventDefault();
      if (composing) enterAfterComposition = true;
      else key('Enter');
    } else if (event.inputType === 'deleteContentBackward' && field.value === '') {
      // Nothing in the field to delete: a line that physical keys typed.
      key('Backspace');
    }
  });

  // A tap while the game waits for text brings the keyboard back (a phone
  // shows it only for a focus that a touch asked for).
  canvas.addEventListener('pointerdown', () => {
    if (awaited !== NONE) focusField();
  });

  return {
    // What the game waits for now: the keyboard opens for it, a numeric
    // one for a number, and closes when the reading ends.
    expect(kind) {
      awaited = kind;
      field.value = line = '';
      composing = enterAfterComposition = false;
      if (kind === NONE) {
        if (document.activeElement === field) canvas.focus({ preventScroll: true });
        return;
      }
      const mode = kind === NUMBER ? 'numeric' : 'text';
      if (field.inputMode !== mode) {
        // A keyboard that is up changes its kind only on a new focus.
        field.inputMode = mode;
        if (document.activeElement === field) field.blur();
      }
      focusField();
    },

    // True while a line is read: letters then belong to the game.
    typing() {
      return awaited !== NONE;
    },

    // A key the page took for the game while a line is read: the field
    // makes the same change to its line.
    keyTaken(name) {
      if (name === 'Backspace') line = [...line].slice(0, -1).join('');
      else if (name === 'Escape') line = '';
      else if ([...name].length === 1 && line.length < LINE_CAPACITY) line += name;
      field.value = line;
    },
  };
})();
