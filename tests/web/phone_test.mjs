// The page on a phone and at every size, in Chromium: the page never taller or
// wider than the window, before and after F10; controls a finger can hit where
// the pointer is a finger; a keyboard that composes words, each letter reaching
// the field as it is typed; and what a screen reader is told about the keys and
// a full field.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { casesAtOnce, missing, openSession, runHeadless, sleep, useEnvironment } from './harness.mjs';

const skip = missing({ needsAppgen: true });

const formShown = (session) => session.page.waitForFunction(() => window.kestrix?.formShown, { timeout: 10000 });
const answerIs = (session, text) =>
  session.page.waitForFunction((t) => document.getElementById('mirror-answer').textContent === t, { timeout: 3000 }, text);

// Where the page's parts are, in CSS pixels of the window.
const layoutInPage = () => {
  const d = document.documentElement;
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { id: e.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const shown = (e) => !e.hidden && e.getClientRects().length > 0;
  return {
    window: { width: innerWidth, height: innerHeight },
    page: { width: d.scrollWidth, height: d.scrollHeight },
    screen: box(document.getElementById('screen')),
    closing: shown(document.getElementById('closing-text')) ? box(document.getElementById('closing-text')) : null,
    controls: box(document.getElementById('controls')),
    buttons: [...document.querySelectorAll('#controls button')].filter(shown).map(box),
    coarse: matchMedia('(pointer: coarse)').matches,
  };
};

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

describe('the page on a phone and at every size', { skip, concurrency: casesAtOnce, timeout: 240000 }, () => {
  const environment = useEnvironment();

  // 200 % zoom is to the page a window of half the CSS pixels at twice the pixel ratio.
  const sizes = [
    { name: 'a phone, upright', viewport: phone, finger: true },
    { name: 'a phone, on its side', viewport: { ...phone, width: 844, height: 390, isLandscape: true }, finger: true },
    { name: '800x600', viewport: { width: 800, height: 600 } },
    { name: '800x600 at 200 % zoom', viewport: { width: 400, height: 300, deviceScaleFactor: 2 } },
  ];
  for (const s of sizes) {
    test(`${s.name}: the screen and the controls fit, before and after F10`, async () => {
      const session = await openSession(environment, { path: '?skip-intro', beforeLoad: (p) => p.setViewport(s.viewport) });
      try {
        await formShown(session);
        for (const when of ['on page 1', 'after F10']) {
          if (when === 'after F10') {
            await session.page.keyboard.press('F10');
            assert.ok(await session.waitVisible('closing-text'));
          }
          await sleep(300);
          const l = await session.page.evaluate(layoutInPage);
          const at = `${when}: ${JSON.stringify(l)}`;
          assert.ok(l.page.width <= l.window.width && l.page.height <= l.window.height, `no scrolling, ${at}`);
          for (const part of [l.screen, l.closing, l.controls].filter(Boolean)) {
            assert.ok(part.left >= 0 && part.top >= 0 && part.right <= l.window.width + 0.5 &&
                      part.bottom <= l.window.height + 0.5, `${part.id} within the window, ${at}`);
          }
          assert.ok(l.screen.width >= 0.4 * Math.min(l.window.width, (4 / 3) * l.window.height) || when === 'after F10',
            `the screen takes the room, ${at}`);
          if (l.closing) assert.ok(l.closing.height >= 60 && l.closing.width >= 100, `the closing text has room, ${at}`);
          assert.equal(l.coarse, Boolean(s.finger));
          if (s.finger) {
            for (const b of l.buttons) assert.ok(b.width >= 44 && b.height >= 44, `${b.id} is ${b.width}x${b.height}`);
          }
        }
      } finally {
        await session.close();
      }
    });
  }

  // As a phone's keyboard types: the word being composed changes letter by letter
  // (CDP Input.imeSetComposition) and is then committed (Input.insertText).
  test('a keyboard that composes words: each letter reaches the field as it is typed', async () => {
    const reference = runHeadless(' Night Owl\rPat\x7f');
    const session = await openSession(environment, { path: '?skip-intro', beforeLoad: (p) => p.setViewport(phone) });
    try {
      await formShown(session);
      const r = await session.page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
      await session.page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
      await session.page.waitForFunction(() => document.activeElement?.id === 'typing', { timeout: 3000 });
      const cdp = await session.page.createCDPSession();
      const compose = (text) => cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      for (const word of ['N', 'Ni', 'Nig', 'Nigh']) {
        await compose(word);
        await answerIs(session, word);
      }
      await cdp.send('Input.insertText', { text: 'Night' });
      await answerIs(session, 'Night');
      await cdp.send('Input.insertText', { text: ' ' });
      // A letter taken back and another in its place, within the word.
      for (const [word, shown] of [['O', 'Night O'], ['Ow', 'Night Ow'], ['Owk', 'Night Owk'], ['Ow', 'Night Ow'], ['Owl', 'Night Owl']]) {
        await compose(word);
        await answerIs(session, shown);
      }
      await cdp.send('Input.insertText', { text: 'Owl' });
      await answerIs(session, 'Night Owl');
      // Enter and Backspace as keys.
      await session.page.keyboard.press('Enter');
      await session.page.waitForFunction(() => document.getElementById('mirror-label').textContent === 'Your Real Name:');
      await cdp.send('Input.insertText', { text: 'Patx' });
      await answerIs(session, 'Patx');
      await session.page.keyboard.press('Backspace');
      await answerIs(session, 'Pat');
      await session.page.keyboard.press('F10');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file?.equals((await reference).application), "the headless host's file for the same keys");
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  test('a screen reader is told the keys, and once that a full field takes no more', async () => {
    const session = await openSession(environment, { path: '?skip-intro' });
    try {
      await formShown(session);
      const described = async (selector) => {
        const handle = await session.page.$(selector);
        const node = await session.page.accessibility.snapshot({ root: handle, interestingOnly: false });
        return node?.description ?? '';
      };
      for (const selector of ['#screen', '#typing']) {
        await session.page.focus(selector); // the typing field is in the tree while it has the focus
        const d = await described(selector);
        for (const words of ['Enter, next field', 'Up, previous field', 'Page Up and Page Down', 'F10, save', 'Escape, leave without saving']) {
          assert.ok(d.includes(words), `${selector} is described as "${d}"`);
        }
      }
      await session.page.focus('#screen');
      const notice = () => session.page.$eval('#field-full', (e) => e.textContent);
      // Your Age takes two characters.
      for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown']) await session.page.keyboard.press(key);
      await session.page.keyboard.type('42');
      await answerIs(session, '42');
      assert.equal(await notice(), '', 'nothing said while the field takes what is typed');
      await session.page.evaluate(() => {
        window.fullChanges = 0;
        new MutationObserver(() => ++window.fullChanges).observe(document.getElementById('field-full'), { childList: true, characterData: true, subtree: true });
      });
      await session.page.keyboard.type('789');
      await sleep(300);
      assert.match(await notice(), /full/);
      assert.equal(await session.page.evaluate(() => window.fullChanges), 1, 'said once for three characters refused');
      assert.equal(await session.page.$eval('#field-full', (e) => e.getAttribute('aria-live')), 'assertive');
      // Room again: a later refusal is said again.
      await session.page.keyboard.press('Backspace');
      await answerIs(session, '4');
      assert.equal(await notice(), '');
      await session.page.keyboard.type('23');
      await sleep(300);
      assert.match(await notice(), /full/);
    } finally {
      await session.close();
    }
  });
});
