// The buttons below the canvas, clicked as a person clicks them, each in a
// fresh page once page 1 is shown.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  casesAtOnce,
  differsFromGolden,
  goldenFirstRow,
  missing,
  openSession,
  runHeadless,
  screenWidth,
  sleep,
  useEnvironment,
} from './harness.mjs';
import { pressChord } from './keys.mjs';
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

// Runs in the page: how far the canvas is from a screenshot (a PNG in base64)
// drawn as the page draws the screen, whole multiples with sharp pixels and a
// smooth scale for the rest, at most one channel's difference.
async function scaledAsShownDiffers(png) {
  const image = new Image();
  image.src = 'data:image/png;base64,' + png;
  await image.decode();
  const shown = document.getElementById('screen');
  const { multipleX, multipleY } = window.kestrix.fit;
  const sharp = document.createElement('canvas');
  sharp.width = image.width * multipleX;
  sharp.height = image.height * multipleY;
  const s = sharp.getContext('2d');
  s.imageSmoothingEnabled = false;
  s.drawImage(image, 0, 0, sharp.width, sharp.height);
  const out = document.createElement('canvas');
  out.width = shown.width;
  out.height = shown.height;
  const o = out.getContext('2d');
  o.imageSmoothingQuality = 'low';
  o.drawImage(sharp, 0, 0, out.width, out.height);
  const a = o.getImageData(0, 0, out.width, out.height).data;
  const b = shown.getContext('2d').getImageData(0, 0, out.width, out.height).data;
  let worst = 0;
  for (let i = 0; i < a.length; ++i) worst = Math.max(worst, Math.abs(a[i] - b[i]));
  return worst;
}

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
      // The text screen's screenshot is at its own size, as the canvas shows it.
      await click(session, 'screenshot');
      const png = await session.waitForDownload('screenshot-1.png');
      const shot = readPng(png);
      assert.deepEqual([shot.width, shot.height], [640, 400]);
      const worst = await session.page.evaluate(scaledAsShownDiffers, png.toString('base64'));
      assert.ok(worst <= 2, `the screenshot is the canvas, scaled as the page scales it (off by ${worst})`);
    },
    downloads: ['kestrix.app', 'screenshot-1.png'],
  },
  {
    name: '"Quit (Esc)" leaves without writing, and "Start again" plays the program anew',
    async run(session) {
      await session.page.keyboard.type('Night Owl');
      await click(session, 'quit');
      assert.ok(await session.waitVisible('start-again'), 'the page offers "Start again"');
      await Promise.all([session.page.waitForNavigation(), click(session, 'start-again')]);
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
  ...[
    ['"Save screenshot"', (session) => click(session, 'screenshot')],
    ['PrintScreen', (session) => session.page.keyboard.press('PrintScreen')],
  ].map(([how, take]) => ({
    name: `${how} downloads the screen as a 320x200 PNG`,
    async run(session) {
      await take(session);
      const shot = readPng(await session.waitForDownload('screenshot-1.png'));
      assert.deepEqual([shot.width, shot.height], [320, 200]);
      assert.equal(differsFromGolden(shot.rgb, 'page_1.png'), null);
    },
    downloads: ['screenshot-1.png'],
  })),
];

describe('the buttons', { skip, concurrency: casesAtOnce, timeout: 240000 }, () => {
  const environment = useEnvironment();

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
        assert.deepEqual(downloads.sort(), c.downloads);
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    });
  }

  // The buttons are not in full screen, only the screen: the browser's own way
  // (Escape) leaves it there.
  const fullScreen = [
    ['"Full screen"', (page) => page.click('#fullscreen'), false],
    ['Alt+Enter', (page) => pressChord(page, 'Alt+Enter'), true],
  ];
  for (const [how, toggle, back] of fullScreen) {
    test(`${how} puts the screen in full screen${back ? ' and back' : ''}`, async () => {
      const session = await openSession(environment);
      const full = () => session.page.evaluate(() => document.fullscreenElement?.contains(document.getElementById('screen')) ?? false);
      try {
        await session.page.waitForFunction(() => window.kestrix?.state === 'running', { timeout: 10000 });
        await toggle(session.page);
        assert.ok(await session.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 }));
        assert.ok(await full(), 'the screen is in full screen');
        if (!back) return;
        await toggle(session.page);
        assert.ok(await session.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 }));
      } finally {
        await session.close();
      }
    });
  }
});
