// The field that gives a touch screen its on-screen keyboard while the game
// reads a line (the name, the mine count). It is focused when the reading
// begins and at each tap of the picture while it lasts; what the keyboard
// types reaches the game as keys, the same as a physical keyboard's, and
// never stays in the field. Physical keys do not come here: the page's
// keydown handler takes them first and keeps them from the field.
var minasTypingField = (function () {
  'use strict';
  const field = document.getElementById('typing');
  const canvas = document.getElementById('screen');
  // As the module numbers them (AwaitedText).
  const NONE = 0, NUMBER = 2;
  let awaited = NONE;

  function type(text) {
    for (const character of text) minasPage.queueKey(character === '\n' ? 'Enter' : character, '', 0);
  }

  function focusField() {
    field.focus({ preventScroll: true });
  }

  // Whatever the keyboard types is a key of the game's, at once, except a
  // composition (an accented letter built from two keys, a word an input
  // method assembles), which counts once it is done.
  field.addEventListener('beforeinput', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    if (event.inputType === 'deleteContentBackward') {
      minasPage.queueKey('Backspace', '', 0);
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      minasPage.queueKey('Enter', '', 0);
    } else if (event.data) {
      type(event.data);
    } else if (event.dataTransfer) {
      type(event.dataTransfer.getData('text/plain'));
    }
    event.preventDefault();
  });
  field.addEventListener('compositionend', (event) => {
    if (event.data) type(event.data);
    field.value = '';
  });
  // A browser that would not let its input be cancelled: what got into the
  // field is typed, and the field is emptied again.
  field.addEventListener('input', (event) => {
    if (event.isComposing || field.value === '') return;
    type(field.value);
    field.value = '';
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
      if (kind === NONE) {
        if (document.activeElement === field) canvas.focus({ preventScroll: true });
        return;
      }
      const mode = kind === NUMBER ? 'numeric' : 'text';
      if (field.inputMode !== mode) {
        // A keyboard that is up changes its kind only on a new focus.
        field.inputMode = mode;
        field.blur();
      }
      field.value = '';
      focusField();
    },

    // True while a line is read: letters then belong to the game.
    typing() {
      return awaited !== NONE;
    },
  };
})();
