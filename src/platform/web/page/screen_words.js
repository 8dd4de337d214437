// What the screen shows, in words, for a screen reader: each change told
// in a live region (the end of a game in an assertive one), the current
// screen as a text copy, the screen read aloud with L, what the game's
// element describes (the cell under the arrow during play, the screen's
// name elsewhere), and the prompt as the name of the field the on-screen
// keyboard types into. None of it is seen: the pictures stay as they are.
var minasWords = (function () {
  'use strict';
  const field = document.getElementById('typing');
  const news = document.getElementById('news');
  const alarm = document.getElementById('alarm');
  const review = document.getElementById('review');
  const spot = document.getElementById('spot');
  const screen = document.getElementById('screen');
  const FIELD_LABEL = field.getAttribute('aria-label');
  // A region holds only its newest message, which is all a reader speaks
  // of it. News after NEWS_GAP_MS without any goes at once; news that comes
  // faster is held until NEWS_QUIET_MS pass without more, and goes as one
  // message: all of it but the moves, which give way to the next news, so
  // quick moves reach it as their last one. A reader that queues each
  // message, or lags behind them, would otherwise speak stale cells long
  // after the keys. (platform/voice/news_pace.h paces the window's voice
  // alike.)
  const NEWS_GAP_MS = 250;
  const NEWS_QUIET_MS = 150;
  const CELL = /^fila \d+, columna \d+: /;
  let shown = '';
  let lines = [];
  let reading = '';  // the screen read aloud
  let newsAt = -Infinity;
  let kept = '';  // held news that is not a move
  let move = '';  // the last move held
  let holding = false;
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

  // The copy's paragraphs take the lines, only those that changed: each
  // paragraph replaced is news to a reader's tree, and a move changes one
  // line of the board's copy, not all of them.
  function copyLines(lines) {
    const kept = review.children;
    lines.forEach((line, i) => {
      if (i >= kept.length) review.appendChild(paragraph(line));
      else if (kept[i].textContent !== line) kept[i].textContent = line;
    });
    while (kept.length > lines.length) review.lastElementChild.remove();
  }

  function put(region, text) {
    region.replaceChildren(paragraph(text));
  }

  function flush() {
    timer = 0;
    if (!holding) return;
    put(news, [kept, move].filter((part) => part !== '').join(' '));
    kept = move = '';
    holding = false;
  }

  function say(text, urgent, isMove) {
    if (before !== '') {
      text = before + ' ' + text;
      before = '';
    }
    if (urgent) {
      // The end of a game goes at once; what it ends is no news.
      newsAt = performance.now();
      clearTimeout(timer);
      timer = 0;
      kept = move = '';
      holding = false;
      put(alarm, text);
      return;
    }
    holding = true;
    if (isMove) {
      move = text;
    } else {
      // What a key did says where the arrow is: the move before is stale.
      kept = kept === '' ? text : kept + ' ' + text;
      move = '';
    }
    const now = performance.now();
    const quiet = now - newsAt >= NEWS_GAP_MS;
    newsAt = now;
    clearTimeout(timer);
    timer = 0;
    if (quiet) flush();
    else timer = setTimeout(flush, NEWS_QUIET_MS);
  }

  return {
    tell(whole, aloud, said, urgent, isMove, label, prompt) {
      field.setAttribute('aria-label', prompt || FIELD_LABEL);
      reading = aloud;
      if (whole !== shown) {
        shown = whole;
        lines = linesOf(whole);
        copyLines(lines);
      }
      const cell = lines.find((line) => CELL.test(line));
      spot.textContent = cell || label;
      // From the first board on, the element inside the game's that holds
      // the cell is its active descendant: a screen reader's focus, which
      // a braille display shows and follows as its words change, unspoken
      // (the live regions speak). Not before: a reader that found a
      // paragraph focused at load would not pass the keys on. Its words
      // are said once, as the focus moves there.
      if (cell && !screen.hasAttribute('aria-activedescendant')) screen.setAttribute('aria-activedescendant', spot.id);
      if (said !== '') say(sentences(linesOf(said)), urgent, isMove);
    },

    // The screen read aloud: its lines as sentences, the board's rows in
    // the words F reads a row in.
    readScreen() {
      if (reading !== '') say(reading, false, false);
    },

    // Said before the next news, in the same message.
    sayFirst(text) {
      before = text;
    },
  };
})();
