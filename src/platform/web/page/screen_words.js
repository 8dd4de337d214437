// What the screen shows, in words, for a screen reader: each change told
// in a live region (the end of a game in an assertive one), the current
// screen as a text copy to read at leisure, the picture's name, and the
// prompt as the name of the field the on-screen keyboard types into. None
// of it is seen: the pictures stay as they are.
var minasWords = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const field = document.getElementById('typing');
  const news = document.getElementById('news');
  const alarm = document.getElementById('alarm');
  const review = document.getElementById('review');
  const FIELD_LABEL = field.getAttribute('aria-label');
  // Older news goes: a reader speaks only what is added.
  const KEPT = 20;
  let shown = '';

  const linesOf = (text) => text.split('\n').filter((line) => line !== '');
  // Lines read as sentences.
  const sentences = (lines) => lines.map((line) => (/[.!?:;]$/.test(line) ? line : line + '.')).join(' ');

  function paragraph(text) {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  }

  function announce(region, text) {
    region.appendChild(paragraph(text));
    while (region.childElementCount > KEPT) region.firstElementChild.remove();
  }

  return {
    tell(whole, said, urgent, label, prompt) {
      canvas.setAttribute('aria-label', label);
      field.setAttribute('aria-label', prompt || FIELD_LABEL);
      if (whole !== shown) {
        shown = whole;
        review.replaceChildren(...linesOf(whole).map(paragraph));
      }
      if (said !== '') announce(urgent ? alarm : news, sentences(linesOf(said)));
    },
  };
})();
