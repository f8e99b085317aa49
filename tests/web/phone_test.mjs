// The page on a phone, in Chromium: a keyboard that composes words, each letter
// reaching the field as it is typed; and what a screen reader is told about the
// keys and a full field. (Its layout at every size: layout_test.mjs.)
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { casesAtOnce, missing, openSession, runHeadless, sleep, useEnvironment } from './harness.mjs';

const skip = missing({ needsAppgen: true });

const formShown = (session) => session.page.waitForFunction(() => window.kestrix?.formShown, { timeout: 10000 });
const answerIs = (session, text) =>
  session.page.waitForFunction((t) => document.getElementById('mirror-answer').textContent === t, { timeout: 3000 }, text);

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

describe('the page on a phone', { skip, concurrency: casesAtOnce, timeout: 240000 }, () => {
  const environment = useEnvironment();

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
