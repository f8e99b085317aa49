// The buttons below the canvas, clicked as a person clicks them, each in a
// fresh page once page 1 is shown.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  differsFromGolden,
  goldenFirstRow,
  missing,
  openSession,
  runHeadless,
  screenWidth,
  sleep,
  startEnvironment,
} from './harness.mjs';
import { readPng } from './png.mjs';

const skip = missing({ needsAppgen: true });
const introMs = 40000;

const labels = {
  save: 'Save (F10)',
  quit: 'Quit (Esc)',
  'page-up': 'Page Up',
  'page-down': 'Page Down',
  screenshot: 'Save screenshot',
  'start-again': 'Start again',
};

async function click(session, id) {
  assert.equal(await session.page.$eval(`#${id}`, (e) => e.textContent.trim()), labels[id], `the label of #${id}`);
  await session.page.click(`#${id}`);
}

const showsPage = (session, name, ms = 10000) => session.waitForScreen((s) => differsFromGolden(s, name), ms);

const cases = [
  {
    name: '"Page Down" and "Page Up" change pages',
    async run(session) {
      await click(session, 'page-down');
      assert.equal(await showsPage(session, 'page_2.png'), null);
      await click(session, 'page-down');
      assert.equal(await showsPage(session, 'page_3.png'), null);
      await click(session, 'page-up');
      assert.equal(await showsPage(session, 'page_2.png'), null);
      await click(session, 'page-up');
      assert.equal(await showsPage(session, 'page_1.png'), null);
    },
    downloads: [],
  },
  {
    name: '"Save (F10)" downloads what F10 writes and shows the closing instructions',
    headless: ' Night Owl\x7f', // the same keys, behind the blank that the fade takes
    async run(session, reference) {
      await session.page.keyboard.type('Night Owl');
      await click(session, 'save');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file, 'kestrix.app was downloaded');
      assert.ok(file.equals((await reference).application), "equal to the headless host's");
      assert.ok(await session.waitVisible('closing-text'));
      assert.ok(await session.waitVisible('start-again'), 'the page offers "Start again"');
    },
    downloads: ['kestrix.app'],
  },
  {
    name: '"Quit (Esc)" leaves without writing, and "Start again" plays the program anew',
    async run(session) {
      await session.page.keyboard.type('Night Owl');
      await click(session, 'quit');
      assert.ok(await session.waitVisible('start-again'), 'the page offers "Start again"');
      await click(session, 'start-again');
      // The intro again (nothing below its picture), then page 1 with its answers empty: a new run.
      const introOnly = (s) =>
        s.subarray(goldenFirstRow * screenWidth * 3).some((v) => v !== 0) ? 'more than the intro' : null;
      assert.equal(await session.waitForScreen(introOnly, 10000), null, 'the intro plays again');
      assert.equal(await showsPage(session, 'page_1.png', introMs), null);
    },
    downloads: [],
  },
  {
    name: 'a tap on the screen brings up the on-screen keyboard, whose characters arrive as keys',
    headless: ' Night Owl\x7f',
    touch: true,
    async run(session, reference) {
      const box = await (await session.page.$('#screen')).boundingBox();
      await session.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      assert.ok(
        await session.page.evaluate(() => document.activeElement?.matches('input, textarea, [contenteditable]')),
        'a text field has the focus, which brings up an on-screen keyboard',
      );
      // An on-screen keyboard inserts its characters as text.
      await session.page.keyboard.sendCharacter('Night Owl');
      await click(session, 'save');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file, 'kestrix.app was downloaded');
      assert.ok(file.equals((await reference).application), "equal to the headless host's");
    },
    downloads: ['kestrix.app'],
  },
  {
    name: '"Save screenshot" downloads the screen as a 320x200 PNG',
    async run(session) {
      await click(session, 'screenshot');
      let name;
      for (let i = 0; i < 100 && !name; ++i, await sleep(50)) name = session.downloaded().find((f) => f.endsWith('.png'));
      assert.ok(name, 'a PNG was downloaded');
      const shot = readPng(await session.waitForDownload(name));
      assert.deepEqual([shot.width, shot.height], [320, 200]);
      assert.equal(differsFromGolden(shot.rgb, 'page_1.png'), null);
    },
    downloads: 'one PNG',
  },
];

describe('the buttons', { skip, concurrency: true, timeout: 150000 }, () => {
  let environment;
  before(async () => {
    environment = await startEnvironment();
  });
  after(async () => {
    await environment?.end();
  });

  for (const c of cases) {
    test(c.name, async () => {
      const reference = c.headless && runHeadless(c.headless);
      // A touch screen from the start: turning it on later reloads the page.
      const touch = (page) => page.setViewport({ width: 1024, height: 768, hasTouch: true });
      const session = await openSession(environment, { beforeLoad: c.touch ? touch : undefined });
      try {
        assert.equal(await showsPage(session, 'page_1.png', introMs), null, 'page 1');
        await c.run(session, reference);
        await sleep(1500); // time for a download that should not come
        const downloads = session.pendingDownloads();
        if (c.downloads === 'one PNG') assert.equal(downloads.filter((f) => f.endsWith('.png')).length, 1, `${downloads}`);
        else assert.deepEqual(downloads, c.downloads);
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    });
  }

  test('"Full screen" puts the screen in full screen', async () => {
    const session = await openSession(environment);
    try {
      await session.page.click('#fullscreen');
      const full = await session.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 }).catch(() => null);
      assert.ok(full, 'an element is in full screen');
      assert.ok(await session.page.evaluate(() => document.fullscreenElement.contains(document.getElementById('screen'))));
    } finally {
      await session.close();
    }
  });
});
