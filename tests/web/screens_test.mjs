// The four pages as the canvas shows them, read back at 320x200, against the
// golden pages (the cursor block aside), reached with real key presses.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  differsFromGolden,
  keysNotPrevented,
  missing,
  noteKeys,
  openSession,
  screenDrawingInPage,
  unevenPixels,
  useEnvironment,
} from './harness.mjs';

const skip = missing();
const introMs = 40000;

// One walk through the form: the keys pressed, then the page the canvas must show.
const walk = [
  { keys: [], shows: 'page_1.png', why: 'after the intro' },
  { keys: ['PageDown'], shows: 'page_2.png', why: 'Page Down' },
  { keys: ['PageDown'], shows: 'page_3.png', why: 'Page Down' },
  { keys: ['PageDown'], shows: 'page_4.png', why: 'Page Down' },
  { keys: ['PageUp'], shows: 'page_3.png', why: 'Page Up' },
  { keys: ['ArrowUp'], shows: 'page_2.png', why: 'Up from the first field' },
  { keys: ['PageUp'], shows: 'page_1.png', why: 'Page Up' },
  { keys: ['Enter', 'Enter', 'Enter', 'Enter'], shows: 'page_2.png', why: 'Enter from the last field of page 1' },
  { keys: ['ArrowDown', 'ArrowDown', 'ArrowUp'], shows: 'page_2.png', why: 'Down and Up within a page' },
  { keys: ['Backspace'], shows: 'page_2.png', why: 'Backspace in an empty answer' },
];

describe('the pages on the canvas', { skip, timeout: 120000 }, () => {
  const environment = useEnvironment();
  let session;
  before(async () => {
    session = await openSession(environment, { beforeLoad: noteKeys });
  });
  after(async () => {
    await session?.close();
  });

  test('the canvas holds the 320x200 screen', async () => {
    assert.deepEqual(await session.canvasSize(), { width: 320, height: 200 });
  });

  for (const [i, step] of walk.entries()) {
    test(`step ${i + 1}: ${step.keys.join(', ') || 'no key'} (${step.why}) shows ${step.shows}`, async () => {
      for (const k of step.keys) await session.page.keyboard.press(k);
      const reason = await session.waitForScreen((s) => differsFromGolden(s, step.shows), i === 0 ? introMs : 10000);
      assert.equal(reason, null);
    });
  }

  test("the browser's own action is prevented for the program's keys", async () => {
    assert.deepEqual(await keysNotPrevented(session), []);
  });

  test('no errors on the page', () => {
    assert.deepEqual(session.errors, []);
  });
});

// The screen's box on the page: 4:3, as large as the window allows, drawn
// sharp at whole multiples and scaled smoothly for the rest (so that every
// source pixel takes the same size, in every engine), and no narrower than the
// text screen's 640 pixels where the window has room, or its characters lose
// columns of pixels.
describe('the screen on the page', { skip, timeout: 120000 }, () => {
  const environment = useEnvironment();
  let session;
  before(async () => {
    session = await openSession(environment); // a 1024x768 window
  });
  let graphicsBox;
  after(async () => {
    await session?.close();
  });

  const box = async () => {
    const drawing = await session.page.evaluate(screenDrawingInPage);
    const r = await session.page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    return { ...drawing, width: r.width, height: r.height };
  };
  // Sharp at whole multiples, smooth for the rest, drawn by the page itself.
  const sharpThenSmooth = (shown) => assert.equal(unevenPixels(shown), null);

  test('the graphics screen: 4:3, sharp pixels, as large as the window allows', async () => {
    assert.equal(await session.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), introMs), null, 'page 1');
    const shown = await box();
    const { width, height } = shown;
    assert.ok(Math.abs(width * 3 - height * 4) <= 4, `${width}x${height} is 4:3`);
    assert.ok(width >= 900, `${width}x${height} fills most of the 1024x768 window`);
    sharpThenSmooth(shown);
    graphicsBox = shown;
  });

  test('the text screen after F10: at least 640 pixels wide in the same window, the page no taller', async () => {
    await session.page.keyboard.press('F10');
    assert.ok(await session.waitVisible('closing-text'));
    assert.deepEqual(await session.canvasSize(), { width: 640, height: 400 });
    const shown = await box();
    const { width, height } = shown;
    assert.ok(width >= 640 && Math.abs(width * 3 - height * 4) <= 4, `the text screen is ${width}x${height}`);
    // Below it the closing text takes a few lines of the window (158 device pixels,
    // the gap included), in a box of its own.
    assert.ok(width <= graphicsBox.width && height >= graphicsBox.height - 160, `the text screen is ${width}x${height}`);
    const page = await session.page.evaluate(() => document.documentElement.scrollHeight <= innerHeight);
    assert.ok(page, 'the page is no taller than the window');
    sharpThenSmooth(shown);
  });
});
