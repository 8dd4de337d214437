// A game pad for the page, scripted: navigator.getGamepads() gives it, with
// the standard mapping, once it is connected as a browser connects a pad
// (gamepadconnected at its first press). The tests and the measurement set
// its buttons and stick, and count how often the page reads it.
export const BUTTONS = { a: 0, b: 1, x: 2, y: 3, back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };

// Before the page's scripts run.
export async function installScriptedPad(page) {
  await page.evaluateOnNewDocument(() => {
    const pad = {
      index: 0, id: 'scripted pad', connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    let connected = false;
    const send = (type) => {
      const event = new Event(type);
      Object.defineProperty(event, 'gamepad', { value: pad });
      dispatchEvent(event);
    };
    window.scriptedPad = {
      reads: 0,  // calls of getGamepads()
      readsSinceChange: 0,
      set(index, pressed) {
        pad.buttons[index] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
        pad.timestamp += 1;
        this.readsSinceChange = 0;
      },
      stick(x, y) {
        pad.axes[0] = x;
        pad.axes[1] = y;
        pad.timestamp += 1;
        this.readsSinceChange = 0;
      },
      // The browser's rule: a pad shows only once a button is pressed.
      connect(firstButton) {
        this.set(firstButton, true);
        connected = true;
        pad.connected = true;
        send('gamepadconnected');
      },
      disconnect() {
        connected = false;
        pad.connected = false;
        send('gamepaddisconnected');
      },
    };
    Object.defineProperty(Navigator.prototype, 'getGamepads', {
      configurable: true,
      value() {
        window.scriptedPad.reads += 1;
        window.scriptedPad.readsSinceChange += 1;
        return [connected ? pad : null, null, null, null];
      },
    });
  });
}

// Waits until the page has read the pad's last change (twice: once to see
// it, once more to be sure it was not between two reads).
async function seen(page) {
  await page.waitForFunction(() => window.scriptedPad.readsSinceChange >= 2, { timeout: 5000 });
}

export async function connectPad(page, firstButton) {
  await page.evaluate((i) => window.scriptedPad.connect(i), BUTTONS[firstButton]);
  await seen(page);
  await page.evaluate((i) => window.scriptedPad.set(i, false), BUTTONS[firstButton]);
  await seen(page);
}

// Each button down, seen, then up, seen.
export async function pressPad(page, ...names) {
  for (const name of names) {
    await page.evaluate((i) => window.scriptedPad.set(i, true), BUTTONS[name]);
    await seen(page);
    await page.evaluate((i) => window.scriptedPad.set(i, false), BUTTONS[name]);
    await seen(page);
  }
}

export async function holdPad(page, name, ms) {
  await page.evaluate((i) => window.scriptedPad.set(i, true), BUTTONS[name]);
  await new Promise((done) => setTimeout(done, ms));
  await page.evaluate((i) => window.scriptedPad.set(i, false), BUTTONS[name]);
  await seen(page);
}

export async function moveStick(page, x, y) {
  await page.evaluate((sx, sy) => window.scriptedPad.stick(sx, sy), x, y);
  await seen(page);
}
