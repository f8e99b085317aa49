// Keys as the headless host reads them (one byte a key) and as a person types
// them in the browser (real key presses through puppeteer's keyboard).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { root } from './harness.mjs';

// The bytes of the README's four-page script (its "Scripted runs"), so that the
// test follows the README.
export function readmeScript() {
  const readme = readFileSync(join(root, 'README.md'), 'utf8');
  const block = readme.match(/printf '%b' \\\n((?:\s*'[^']*' \\\n)+)\s*\| \.\/build\/src\/kestrix-appgen --headless/);
  if (!block) throw new Error("README.md: no printf '%b' script found");
  return [...block[1].matchAll(/'([^']*)'/g)].map((m) => unescape(m[1]));
}

// printf's %b escapes that the script uses.
function unescape(text) {
  return text.replace(/\\(r|n|t|\\|x[0-9a-fA-F]{2}|0[0-7]{0,3})/g, (_, e) => {
    if (e === 'r') return '\r';
    if (e === 'n') return '\n';
    if (e === 't') return '\t';
    if (e === '\\') return '\\';
    if (e[0] === 'x') return String.fromCharCode(parseInt(e.slice(1), 16));
    return String.fromCharCode(parseInt(e, 8));
  });
}

// The key that gives each byte of a headless script.
const keyOfByte = { '\r': 'Enter', '\x7f': 'F10', '\x08': 'Backspace', '\x1b': 'Escape' };

// Types the bytes as key presses: printable characters as typed text, the
// others as the keys that give them.
export async function typeBytes(page, bytes, delay = 0) {
  let text = '';
  const flush = async () => {
    if (text) await page.keyboard.type(text, { delay });
    text = '';
  };
  for (const c of bytes) {
    if (keyOfByte[c]) {
      await flush();
      await page.keyboard.press(keyOfByte[c]);
    } else if (c >= ' ' && c <= '~') {
      text += c;
    } else {
      throw new Error(`no key gives byte ${c.charCodeAt(0)}`);
    }
  }
  await flush();
}

// A chord such as 'Control+Backspace'.
export async function pressChord(page, chord) {
  const keys = chord.split('+');
  for (const k of keys.slice(0, -1)) await page.keyboard.down(k);
  await page.keyboard.press(keys.at(-1));
  for (const k of keys.slice(0, -1).reverse()) await page.keyboard.up(k);
}

// Presses keys of another keyboard layout, as the browser reports them: the
// key's place on the keyboard (code) and the character it gives there (key),
// through the DevTools protocol, since puppeteer's keyboard knows one layout.
export async function pressInLayout(page, keys) {
  const cdp = await page.createCDPSession();
  try {
    for (const { code, key, keyCode } of keys) {
      const common = { code, key, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: key, unmodifiedText: key, ...common });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    }
  } finally {
    await cdp.detach();
  }
}
