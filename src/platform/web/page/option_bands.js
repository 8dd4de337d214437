// A finger's tap on a text screen chooses the option nearest to it: each
// option's row is widened into a band up to halfway to the options beside
// it (as far on the outer side of the first and the last), and a few
// columns either side of the options' texts, so that a thumb need not hit
// the row of a character 8 to 16 CSS pixels high. A tap outside every band
// stays where it is, which chooses nothing. The mouse keeps the texts
// themselves: a click is exact. Where the bands are still too short for a
// thumb, option_targets.js repeats the options under the picture.
var minasOptions = (function () {
  'use strict';
  const COLUMNS = 80, ROWS = 25;  // of the text screen
  const SIDE_COLUMNS = 4;  // beside the options' texts
  let options = [];  // { row, column, length, text }, rows from 1

  // The bands, top to bottom, in rows of the text screen from its top (0)
  // to its bottom (ROWS): { top, bottom, option }.
  function bands() {
    const sorted = options.slice().sort((a, b) => a.row - b.row);
    const centre = (option) => option.row - 0.5;
    return sorted.map((option, i) => {
      const c = centre(option);
      // Half the gap to the option above and below; the first and the last
      // reach as far out as in, a lone option a row either way.
      const up = i > 0 ? (c - centre(sorted[i - 1])) / 2 : 0;
      const down = i + 1 < sorted.length ? (centre(sorted[i + 1]) - c) / 2 : 0;
      const lone = up === 0 && down === 0 ? 1 : 0;
      return {
        top: Math.max(0, c - (up || down || lone)),
        bottom: Math.min(ROWS, c + (down || up || lone)),
        option,
      };
    });
  }

  // Where a choice of the option counts: the middle of its text, as
  // fractions of the canvas.
  const placeOf = (o) => ({ x: (o.column - 1 + o.length / 2) / COLUMNS, y: (o.row - 0.5) / ROWS });

  return {
    // Row, column and length of each option, three numbers each, and the
    // texts the screen shows them with.
    offer(numbers, texts) {
      options = [];
      for (let i = 0; i + 2 < numbers.length; i += 3) {
        options.push({ row: numbers[i], column: numbers[i + 1], length: numbers[i + 2], text: texts[i / 3] || '' });
      }
      minasTargets.arrange();
    },

    // The options top to bottom: their texts and where a choice of each
    // counts.
    offered() {
      return options.slice().sort((a, b) => a.row - b.row).map((o) => ({ text: o.text, place: placeOf(o) }));
    },

    // The place (fractions of the canvas) a tap at `place` counts at on a
    // text screen: the middle of the text of the option whose band holds
    // it, or the place itself.
    tapPlace(place) {
      if (options.length === 0) return place;
      const first = Math.min(...options.map((o) => o.column)) - SIDE_COLUMNS;
      const last = Math.max(...options.map((o) => o.column + o.length - 1)) + SIDE_COLUMNS;
      const column = place.x * COLUMNS + 1, row = place.y * ROWS;
      if (column < first || column >= last + 1) return place;
      const band = bands().find((b) => row >= b.top && row < b.bottom);
      if (!band) return place;
      return placeOf(band.option);
    },

    // The bands, as fractions of the canvas's height, and their options'
    // rows (for the tests that measure them as targets).
    bands() {
      return bands().map((b) => ({ top: b.top / ROWS, bottom: b.bottom / ROWS, row: b.option.row }));
    },
  };
})();
