// What the screen shows, in words, for a screen reader: each change told
// in a live region (the end of a game in an assertive one), the current
// screen as a text copy, which L reads aloud, what the game's element
// describes (the cell under the arrow during play, the screen's name
// elsewhere: what a braille display shows), and the prompt as the name of
// the field the on-screen keyboard types into. None of it is seen: the
// pictures stay as they are.
var minasWords = (function () {
  'use strict';
  const field = document.getElementById('typing');
  const news = document.getElementById('news');
  const alarm = document.getElementById('alarm');
  const review = document.getElementById('review');
  const spot = document.getElementById('spot');
  const FIELD_LABEL = field.getAttribute('aria-label');
  // A region holds only its newest message, which is all a reader speaks
  // of it. Moves that come faster than this reach it as their last one: a
  // reader that queues each message would otherwise speak stale cells long
  // after the keys.
  const NEWS_GAP_MS = 250;
  const CELL = /^fila \d+, columna \d+: /;
  let shown = '';
  let lines = [];
  let newsAt = -Infinity;
  let pending = null;
  let timer = 0;
  let before = '';  // said ahead of the next news

  const linesOf = (text) => text.split('\n').filter((line) => line !== '');
  // Lines read as sentences.
  const sentences = (lines) => lines.map((line) => (/[.!?:;]$/.test(line) ? line : line + '.')).join(' ');

  function paragraph(text) {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  }

  function put(region, text) {
    region.replaceChildren(paragraph(text));
  }

  function flush() {
    timer = 0;
    if (pending === null) return;
    put(news, pending);
    pending = null;
    newsAt = performance.now();
  }

  function say(text, urgent) {
    if (before !== '') {
      text = before + ' ' + text;
      before = '';
    }
    if (urgent) {
      // The end of a game goes at once; the move it ends is no news.
      clearTimeout(timer);
      timer = 0;
      pending = null;
      put(alarm, text);
      return;
    }
    pending = text;
    const wait = newsAt + NEWS_GAP_MS - performance.now();
    if (wait <= 0) flush();
    else if (!timer) timer = setTimeout(flush, wait);
  }

  return {
    tell(whole, said, urgent, label, prompt) {
      field.setAttribute('aria-label', prompt || FIELD_LABEL);
      if (whole !== shown) {
        shown = whole;
        lines = linesOf(whole);
        review.replaceChildren(...lines.map(paragraph));
      }
      const cell = lines.find((line) => CELL.test(line));
      spot.textContent = cell || label;
      if (said !== '') say(sentences(linesOf(said)), urgent);
    },

    // The text copy, read aloud: its lines as sentences.
    readCopy() {
      if (lines.length > 0) say(sentences(lines), false);
    },

    // Said before the next news, in the same message.
    sayFirst(text) {
      before = text;
    },
  };
})();
