// The four pages as the canvas shows them, read back at 320x200, against the
// golden pages (the cursor block aside), reached with real key presses.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { differsFromGolden, missing, openSession, startEnvironment } from './harness.mjs';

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
];

describe('the pages on the canvas', { skip, timeout: 120000 }, () => {
  let environment, session;
  before(async () => {
    environment = await startEnvironment();
    session = await openSession(environment);
  });
  after(async () => {
    await session?.close();
    await environment?.end();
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

  test('no errors on the page', () => {
    assert.deepEqual(session.errors, []);
  });
});
