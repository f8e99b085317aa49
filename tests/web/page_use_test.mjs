// The page as people use it, in Chromium: by keyboard alone, with a screen
// reader, with the buttons during the intro, pasting, at other window sizes and
// pixel ratios, and where the program cannot load. Most cases start at page 1
// at once (?skip-intro).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import {
  casesAtOnce,
  differsFromGolden,
  missing,
  openSession,
  runHeadless,
  serve,
  sleep,
  useEnvironment,
  webDir,
} from './harness.mjs';

const skip = missing({ needsAppgen: true });
const introMs = 40000;

const formShown = (session, ms = 10000) =>
  session.page.waitForFunction(() => window.kestrix?.formShown, { timeout: ms });
const activeId = (session) => session.page.evaluate(() => document.activeElement?.id ?? null);
const outline = (session) =>
  session.page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  });

// The accessibility tree's nodes, flattened.
function nodes(tree, out = []) {
  if (!tree) return out;
  out.push(tree);
  for (const c of tree.children ?? []) nodes(c, out);
  return out;
}

describe('the page as people use it', { skip, concurrency: casesAtOnce, timeout: 240000 }, () => {
  const environment = useEnvironment();

  test('?skip-intro starts at page 1 at once', async () => {
    const session = await openSession(environment, { path: '?skip-intro' });
    try {
      // The intro takes 11.7 seconds; page 1's fade well under one, so page 1
      // within 8 s (a loaded machine's start-up included) is the intro left out.
      assert.equal(await session.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), 8000), null, 'page 1');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  test('Tab and Shift+Tab move between the screen and the buttons, each with a visible outline', async () => {
    const reference = runHeadless(' Night Owl\x7f');
    const session = await openSession(environment, { path: '?skip-intro' });
    try {
      await formShown(session);
      assert.equal(await activeId(session), 'screen', 'the screen has the focus at the start');
      await session.page.keyboard.press('Tab');
      assert.equal(await activeId(session), 'save', 'Tab reaches the first button');
      assert.ok(await outline(session), 'the button shows that it has the focus');
      await session.page.keyboard.press('Tab');
      assert.equal(await activeId(session), 'quit');
      await session.page.keyboard.down('Shift');
      await session.page.keyboard.press('Tab');
      await session.page.keyboard.press('Tab');
      await session.page.keyboard.up('Shift');
      assert.equal(await activeId(session), 'screen', 'Shift+Tab goes back to the screen');
      assert.ok(await outline(session), 'the screen shows that it has the focus');
      // Tab is no key of the form: the answers are as if it had not been pressed.
      await session.page.keyboard.type('Night Owl');
      await session.page.keyboard.press('F10');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file?.equals((await reference).application), "the headless host's file");
      assert.ok(await session.waitVisible('closing-text'));

      // After the end a stray Enter or Space keeps the closing instructions.
      assert.notEqual(await activeId(session), 'start-again', '"Start again" is not focused by itself');
      await session.page.evaluate(() => (window.kestrixSamePage = true));
      for (const key of ['Enter', 'Space', 'Enter']) await session.page.keyboard.press(key);
      await sleep(500);
      assert.equal(await session.page.evaluate(() => window.kestrixSamePage), true, 'the page was not reloaded');
      assert.ok(await session.visible('closing-text'), 'the closing instructions stay');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  test('a screen reader finds the page, the field and the answer as typed, the buttons and the landmarks', async () => {
    const session = await openSession(environment, { path: '?skip-intro' });
    try {
      await formShown(session);
      await session.page.keyboard.type('Night Owl');
      await session.page.waitForFunction(() => document.getElementById('mirror-answer').textContent === 'Night Owl');
      const all = nodes(await session.page.accessibility.snapshot({ interestingOnly: false }));
      const named = (re) => all.filter((n) => re.test(n.name ?? ''));
      assert.ok(named(/^Kestrix Application Generator$/).some((n) => n.role === 'heading'), 'a heading');
      assert.ok(named(/Page 1 of 4, Your Info/).length > 0, 'the page');
      assert.ok(named(/^Your Handle:$/).length > 0, "the field's label");
      assert.ok(named(/^Night Owl$/).length > 0, 'the answer as typed');
      for (const label of ['Save (F10)', 'Quit (Esc)', 'Page Up', 'Page Down']) {
        assert.ok(all.some((n) => n.role === 'button' && n.name === label), `the button "${label}"`);
      }
      assert.ok(all.some((n) => n.role === 'main'), 'a main landmark');
      assert.ok(all.some((n) => n.role === 'navigation'), "the buttons' landmark");
      const live = await session.page.$eval('#mirror-field', (e) => e.getAttribute('aria-live'));
      assert.equal(live, 'polite', 'changes are announced politely');

      // The next field: the mirror follows the screen.
      await session.page.keyboard.press('Enter');
      await session.page.waitForFunction(() => document.getElementById('mirror-label').textContent === 'Your Real Name:');

      // The hidden typing field is not hidden from a screen reader while it has the focus.
      await session.page.focus('#typing');
      assert.equal(await session.page.$eval('#typing', (e) => e.getAttribute('aria-hidden')), null);

      // The closing instructions as text.
      await session.page.keyboard.press('F10');
      assert.ok(await session.waitVisible('closing-text'));
      const after = nodes(await session.page.accessibility.snapshot({ interestingOnly: false }));
      assert.ok(after.some((n) => /kestrix\.app/.test(n.name ?? '')), 'the closing text is in the tree');
    } finally {
      await session.close();
    }
  });

  test('during the intro "Quit (Esc)" ends the run at once, and the form\'s buttons wait for page 1', async () => {
    const session = await openSession(environment);
    try {
      await session.page.waitForFunction(() => window.kestrix?.state === 'running');
      const disabled = () =>
        session.page.$$eval('#save, #page-up, #page-down, #quit', (b) => Object.fromEntries(b.map((e) => [e.id, e.disabled])));
      assert.deepEqual(await disabled(), { save: true, quit: false, 'page-up': true, 'page-down': true });
      await session.page.click('#quit');
      await session.page.waitForFunction(() => window.kestrix.state === 'ended', { timeout: 3000 });
      assert.equal(await session.page.evaluate(() => window.kestrix.formShown), false, 'the intro had not ended');
      assert.equal(await session.page.evaluate(() => window.kestrix.exitStatus), 0);
      await sleep(1000);
      assert.deepEqual(session.pendingDownloads(), []);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  test('pasted lines go into field after field, as Enter between them would', async () => {
    const reference = runHeadless(' Night Owl\rPat Sample\r555 0100\x7f');
    const session = await openSession(environment, { path: '?skip-intro' });
    try {
      await formShown(session);
      await session.page.evaluate(() => {
        const data = new DataTransfer();
        data.setData('text/plain', 'Night Owl\r\nPat Sample\n555 0100');
        document.getElementById('screen').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
      });
      await session.page.keyboard.press('F10');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file?.equals((await reference).application), "the headless host's file for the same lines");
    } finally {
      await session.close();
    }
  });

  test('a full-screen request that the browser refuses says so', async () => {
    // As a browser that refuses it (a frame without allowfullscreen, a user's setting) answers.
    const refuse = (page) =>
      page.evaluateOnNewDocument(() => {
        Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('Permissions check failed'));
      });
    const session = await openSession(environment, { path: '?skip-intro', beforeLoad: refuse });
    try {
      await formShown(session);
      await session.page.click('#fullscreen');
      await session.page.waitForFunction(() => /full screen/i.test(document.getElementById('message').textContent), { timeout: 3000 });
    } finally {
      await session.close();
    }
  });

  test('after F10, where the window leaves room beside the screen, the screen keeps its size and the page needs no scrollbar (1920x1080)', async () => {
    const session = await openSession(environment, {
      path: '?skip-intro',
      beforeLoad: (page) => page.setViewport({ width: 1920, height: 1080 }),
    });
    const box = () =>
      session.page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        const d = document.documentElement;
        return { width: r.width, height: r.height, scrolls: d.scrollHeight > innerHeight || d.scrollWidth > innerWidth };
      });
    try {
      await formShown(session);
      const before = await box();
      assert.ok(before.width >= 1420, `the screen is ${before.width}x${before.height}`);
      await session.page.keyboard.press('F10');
      assert.ok(await session.waitVisible('closing-text'));
      await sleep(300);
      const afterF10 = await box();
      assert.deepEqual([afterF10.width, afterF10.height], [before.width, before.height], 'the same size');
      assert.equal(afterF10.scrolls, false, 'no scrollbar');
    } finally {
      await session.close();
    }
  });

  // Below the screen the closing text makes the page taller than the window, so
  // that the page's own box no longer changes with the window's height.
  test('after F10, with the closing text below, the screen follows a lower window', async () => {
    const session = await openSession(environment, {
      path: '?skip-intro',
      beforeLoad: (page) => page.setViewport({ width: 1024, height: 768 }),
    });
    const height = () => session.page.evaluate(() => document.getElementById('screen').getBoundingClientRect().height);
    try {
      await formShown(session);
      await session.page.keyboard.press('F10');
      assert.ok(await session.waitVisible('closing-text'));
      await sleep(300);
      const before = await height();
      await session.page.setViewport({ width: 1024, height: 500 });
      await sleep(500);
      const after = await height();
      assert.ok(after <= 500 && after < before, `the screen is ${after} high in a window of 500 (it was ${before})`);
    } finally {
      await session.close();
    }
  });

  // (Headless Chromium's emulated pixel ratios send no change event to the page's
  // resolution listener; a display of two device pixels a CSS pixel from the start
  // shows that the fit is taken in device pixels.)
  test('on a display of pixel ratio 2 the sharp step is taken in device pixels', async () => {
    const session = await openSession(environment, {
      path: '?skip-intro',
      beforeLoad: (page) => page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 2 }),
    });
    try {
      await formShown(session);
      const { fit, dpr, css } = await session.page.evaluate(() => ({
        fit: window.kestrix.fit,
        dpr: devicePixelRatio,
        css: document.getElementById('screen').getBoundingClientRect().width,
      }));
      assert.equal(dpr, 2);
      assert.ok(Math.abs(fit.width - 2 * css) <= 1, `${fit.width} device pixels for ${css} CSS pixels`);
      assert.ok(fit.multipleX >= 4, `the sharp step is ${fit.multipleX}x${fit.multipleY}`);
      assert.equal(await session.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), 4000), null, 'page 1');
    } finally {
      await session.close();
    }
  });
});

// Where the program cannot load, the page says which file and what to do, and
// offers no button that cannot work.
describe('the page where the program cannot load', { skip, concurrency: casesAtOnce, timeout: 120000 }, () => {
  const servers = {};
  before(async () => {
    servers.wasm = await serve(webDir, { hide: ['kestrix-appgen.wasm'] });
    servers.js = await serve(webDir, { hide: ['kestrix-appgen.js'] });
  });
  after(async () => {
    for (const s of Object.values(servers)) await s.close();
  });

  const cases = [
    { name: 'without kestrix-appgen.wasm', url: () => servers.wasm.url, says: /kestrix-appgen\.wasm/ },
    { name: 'without kestrix-appgen.js', url: () => servers.js.url, says: /kestrix-appgen\.js/ },
    {
      name: 'the page of several files opened from the disk, where the browser refuses its module',
      url: () => pathToFileURL(join(webDir, 'index.html')).href,
      says: /kestrix-appgen\.html/,
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const session = await openSession(null, { url: c.url() });
      try {
        await session.page.waitForFunction(() => window.kestrix.state === 'failed', { timeout: 15000 });
        const text = await session.page.$eval('#message', (e) => e.textContent);
        assert.match(text, c.says);
        assert.doesNotMatch(text, /Aborted|ASSERTIONS/, "emscripten's own words stay in the console");
        const enabled = await session.page.$$eval('#controls button', (b) => b.filter((e) => !e.disabled && !e.hidden).map((e) => e.id));
        assert.deepEqual(enabled.filter((id) => id !== 'fullscreen'), [], 'no button offers what cannot work');
      } finally {
        await session.close();
      }
    });
  }
});
