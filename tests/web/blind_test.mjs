// The page played blind: a player that reads only what a screen reader
// gets from Chromium's accessibility tree (Accessibility.getFullAXTree) —
// the live regions' announcements, the text copy of the screen, the names
// of the picture and of the typing field — and never the canvas. It sets a
// name and ten mines, plays until it wins (a lost game is played again)
// and finds its name among the best times. Every announcement stays in
// OUT/blind/announcements.txt.
//
// The environment is web_page_test.mjs's.
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { boardOf, nextMove } from './blind_player.mjs';
import { launchBrowser, startSite } from './browser.mjs';
import { keys, sleep, watchedPage } from './page_helpers.mjs';

const env = (name) => resolve(process.env[name] ?? assert.fail(`${name} is not set (see web_page_test.mjs)`));
const site = env('MINAS_SITE');
const out = join(env('MINAS_WEB_OUT'), 'blind');
const MINES = 10;
const GAMES = 40;
const GIVE_UP_MS = 10000;
const POLL_MS = 20;

let browser;
let server;
let url;

before(async () => {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  browser = await launchBrowser();
  ({ server, url } = await startSite(site));
});

after(async () => {
  await browser?.close();
  server?.close();
});

const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;

// What a screen reader has of the page now.
class Reader {
  constructor(session) {
    this.session = session;
    this.heard = new Set();  // the announcements' nodes already read
    this.log = [];
  }

  async read() {
    const { nodes } = await this.session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const texts = (node) => {
      if (!node) return [];
      if (node.role?.value === 'StaticText') return [node.name.value];
      return (node.childIds ?? []).flatMap((id) => texts(byId.get(id)));
    };
    const named = (name) => nodes.find((n) => !n.ignored && n.name?.value === name);
    const announcements = [];
    for (const region of nodes.filter((n) => !n.ignored && property(n, 'live'))) {
      for (const id of region.childIds ?? []) {
        const p = byId.get(id);
        if (p && !p.ignored) {
          announcements.push({ id: p.backendDOMNodeId, text: texts(p).join(''), urgent: property(region, 'live') === 'assertive' });
        }
      }
    }
    const review = named('Copia de la pantalla');
    const picture = nodes.find((n) => n.role?.value === 'application');
    const field = nodes.find((n) => n.role?.value === 'textbox');
    return {
      announcements,
      review: review ? texts(review) : [],
      // What the game's element describes: the screen, or the cell under the arrow.
      picture: picture?.description?.value,
      field: field?.name.value,
    };
  }

  // The first announcement not heard before that `wanted` accepts; those
  // before it are heard too.
  async hear(wanted, what) {
    const deadline = Date.now() + GIVE_UP_MS;
    for (;;) {
      const page = await this.read();
      for (const a of page.announcements) {
        if (this.heard.has(a.id)) continue;
        this.heard.add(a.id);
        this.log.push((a.urgent ? '[!] ' : '') + a.text);
        if (wanted(a.text)) return { ...page, said: a };
      }
      if (Date.now() > deadline) assert.fail(`no announcement ${what}; the last: ${this.log.slice(-3).join(' | ')}`);
      await sleep(POLL_MS);
    }
  }
}

test('a blind player wins a game with mines by the accessibility tree alone', async () => {
  const context = await browser.createBrowserContext();
  const page = await watchedPage(context);
  const session = await page.createCDPSession();
  await session.send('Accessibility.enable');
  const reader = new Reader(session);
  try {
    await page.goto(url);
    await page.focus('#screen');
    let heard = await reader.hear((t) => t.startsWith('Pantalla de minas: menú principal.'), 'of the menu');
    assert.match(heard.said.text, /4\.- Jugar\. .*Nombre actual: Anónimo\. Número de minas: 0\.$/);
    assert.equal(heard.picture, 'Pantalla de minas: menú principal');

    await keys(page, '1');
    heard = await reader.hear((t) => t.endsWith('Escriba el texto: Nombre:'), 'of the name asked for');
    assert.equal(heard.field, 'Nombre:', 'the typing field is named by its prompt');
    await keys(page, 'Ciega', 'Enter');
    heard = await reader.hear((t) => t.endsWith('Escriba un número: Minas:'), 'of the count asked for');
    assert.equal(heard.field, 'Minas:');
    assert.ok(heard.review.includes('Nombre: Ciega'), 'the copy of the screen shows the name typed');
    await keys(page, String(MINES), 'Enter');
    await reader.hear((t) => t.includes(`Número de minas: ${MINES}.`), 'of the menu with the count');

    let won = false;
    for (let played = 0; played < GAMES && !won; ++played) {
      await keys(page, '4');
      heard = await reader.hear((t) => t.startsWith('Pantalla de minas: tablero de juego.'), 'of the board');
      assert.equal(heard.said.text, `Pantalla de minas: tablero de juego. Quedan: ${MINES}. fila 1, columna 1: cubierta.`);
      const mines = new Set();
      for (;;) {
        const rows = boardOf(heard.review);
        assert.ok(rows, `the copy of the screen holds the board: ${heard.review.slice(0, 8).join(' | ')}`);
        const [, row, column] = heard.review.find((l) => /^fila \d+, columna \d+: /.test(l)).match(/^fila (\d+), columna (\d+)/).map(Number);
        const move = nextMove(rows, MINES, mines);
        const arrows = [];
        for (let r = row; r < move.row; ++r) arrows.push('ArrowDown');
        for (let r = row; r > move.row; --r) arrows.push('ArrowUp');
        for (let c = column; c < move.column; ++c) arrows.push('ArrowRight');
        for (let c = column; c > move.column; --c) arrows.push('ArrowLeft');
        const cell = `fila ${move.row}, columna ${move.column}: `;
        if (arrows.length > 0) {
          await keys(page, ...arrows);
          await reader.hear((t) => t === `${cell}cubierta.`, `of the arrow on ${cell}`);
        }
        await keys(page, 'Enter');
        heard = await reader.hear(() => true, `of what ${cell} held`);
        if (!heard.said.urgent) {
          assert.match(heard.said.text, new RegExp(`(^se abren \\d+ casillas\\. )?${cell}(vacía|\\d minas? alrededor)\\.$`));
          continue;
        }
        assert.match(heard.said.text, new RegExp(`^(CONSEGUIDO!!!|¡¡¡BOUMMM!!!) ${cell}.+ Quedan: \\d+\\. Tiempo: \\d\\d:\\d\\d:\\d\\d\\. Pulse una tecla para volver al menú\\.$`));
        won = heard.said.text.startsWith('CONSEGUIDO');
        assert.ok(heard.picture.startsWith(cell), `the game's element describes ${cell}: ${heard.picture}`);
        await keys(page, 'x');
        await reader.hear((t) => t.startsWith('Pantalla de minas: menú principal.'), 'of the menu after the game');
        break;
      }
    }
    assert.ok(won, `no game won in ${GAMES}`);
    await keys(page, '2');
    heard = await reader.hear((t) => t.startsWith('Pantalla de minas: mejores tiempos.'), 'of the best times');
    // A record a sentence, the headings not run into it.
    assert.match(heard.said.text, new RegExp(`"Tarumbos"\\. 1: Ciega, ${MINES} minas, (\\d+ (hora|minuto|segundo)s? ?)+, \\d+ puntos?\\.`));
    assert.deepEqual(page.problems, []);
  } finally {
    writeFileSync(join(out, 'announcements.txt'), reader.log.join('\n') + '\n');
    await context.close();
  }
});
