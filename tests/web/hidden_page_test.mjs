// A page in a tab that is not shown: its fade waits for no frame (a hidden tab
// gets none, and its timers are slowed to a second or more), so it ends at
// once and the keys typed right after a page change go into the field, as in
// a tab that is shown, where the fade takes a quarter of a second.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { casesAtOnce, missing, openSession, sleep, useEnvironment } from './harness.mjs';

const skip = missing();

describe('a hidden page', { skip, concurrency: casesAtOnce, timeout: 120000 }, () => {
  const environment = useEnvironment();

  test('ends a fade at once, so the next keys go into the field', async () => {
    const session = await openSession(environment, { path: '?skip-intro' });
    try {
      await session.page.waitForFunction(() => window.kestrix?.formShown, { timeout: 10000 });
      await session.page.keyboard.type('Night Owl');
      const other = await session.chrome.browser.newPage();
      await other.bringToFront();
      assert.equal(await session.page.evaluate(() => document.hidden), true, 'the page is hidden');
      await session.page.keyboard.press('PageDown');
      await session.page.keyboard.type('The Roost');
      await sleep(500);
      await session.page.bringToFront();
      assert.equal(await session.page.evaluate(() => document.hidden), false, 'the page is shown again');
      await session.page.keyboard.press('F10');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file, 'saved');
      const lines = file.toString('latin1').split('\r\n');
      assert.equal(lines[1], 'Night Owl');
      assert.equal(lines[17], 'The Roost', 'no key of it was taken by the fade');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});
