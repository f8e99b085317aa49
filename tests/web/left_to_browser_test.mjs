// What the page leaves to the browser, in Chromium: leaving the page mid-form
// asks the browser's own "leave this page?" first, and no longer once the run
// has ended; keys with Ctrl or Alt that the form does not use keep the
// browser's action for them; and in full screen, Tab keeps the focus on what
// full screen shows.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { casesAtOnce, missing, openSession, runHeadless, sleep, useEnvironment } from './harness.mjs';
import { pressChord } from './keys.mjs';

const skip = missing({ needsAppgen: true });

const formShown = (session) => session.page.waitForFunction(() => window.kestrix?.formShown, { timeout: 10000 });
const ended = (session) => session.page.waitForFunction(() => window.kestrix.state === 'ended', { timeout: 5000 });

// Starts leaving the page; the browser's question if it asked one (answered
// with `answer`: 'accept' leaves, 'dismiss' stays), else null.
async function leaving(session, leave, answer = 'accept') {
  const asked = new Promise((ok) =>
    session.page.once('dialog', (d) => {
      ok(d.type());
      d[answer]().catch(() => {});
    }),
  );
  leave().catch(() => {}); // a navigation that the answer called off never ends
  return Promise.race([asked, sleep(3000).then(() => null)]);
}
const reload = (session) => session.page.reload({ timeout: 10000 });

describe('leaving the page', { skip, concurrency: casesAtOnce, timeout: 120000 }, () => {
  const environment = useEnvironment();

  const cases = [
    { name: 'with no answer typed, a reload does not ask', before: async () => {}, leave: reload, asks: false },
    {
      name: 'once an answer is typed, a reload asks first',
      before: (session) => session.page.keyboard.type('N'),
      leave: reload,
      asks: true,
    },
    {
      name: 'once an answer is typed, closing the tab asks first',
      before: (session) => session.page.keyboard.type('N'),
      leave: (session) => session.page.close({ runBeforeUnload: true }),
      asks: true,
    },
    ...['Escape', 'F10'].map((key) => ({
      name: `after ${key}, a reload does not ask`,
      before: async (session) => {
        await session.page.keyboard.type('Night Owl');
        await session.page.keyboard.press(key);
        await ended(session);
      },
      leave: reload,
      asks: false,
    })),
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const session = await openSession(environment, { path: '?skip-intro' });
      try {
        await formShown(session);
        await c.before(session);
        await sleep(200); // the answer on the screen, and so in the page's text mirror
        assert.equal(await leaving(session, () => c.leave(session)), c.asks ? 'beforeunload' : null);
      } finally {
        await session.close();
      }
    });
  }

  test('where the person stays, the page and its answers stay', async () => {
    const session = await openSession(environment, { path: '?skip-intro' });
    try {
      await formShown(session);
      await session.page.keyboard.type('Night Owl');
      await session.page.waitForFunction(() => document.getElementById('mirror-answer').textContent === 'Night Owl');
      await session.page.evaluate(() => (window.kestrixSamePage = true));
      assert.equal(await leaving(session, () => reload(session), 'dismiss'), 'beforeunload');
      await sleep(500);
      assert.equal(await session.page.evaluate(() => window.kestrixSamePage), true, 'not reloaded');
      const answer = await session.page.$eval('#mirror-answer', (e) => e.textContent);
      assert.equal(answer, 'Night Owl');
    } finally {
      await session.close();
    }
  });
});

// Notes each key press as the page left it, and then keeps the browser from
// acting on it (the test's own doing: a reload or Back would end the case).
const noteAndHoldKeys = (page) =>
  page.evaluateOnNewDocument(() => {
    window.kestrixKeysSeen = [];
    window.addEventListener('keydown', (e) => {
      if (['Control', 'Alt', 'Shift'].includes(e.key)) return;
      window.kestrixKeysSeen.push({ code: e.code, ctrl: e.ctrlKey, alt: e.altKey, prevented: e.defaultPrevented });
      e.preventDefault();
    });
  });

describe('the keys and the browser', { skip, concurrency: casesAtOnce, timeout: 120000 }, () => {
  const environment = useEnvironment();

  test("keys with Ctrl or Alt that the form does not use keep the browser's action; the form's keys stay the page's", async () => {
    // The browser's: Back and Forward, Home, the tabs, the address, reload, full
    // screen, the developer tools. None of them is a key of the form.
    const browserKeys = [
      'Alt+ArrowLeft',
      'Alt+ArrowRight',
      'Alt+Home',
      'Control+PageDown',
      'Control+PageUp',
      'Control+KeyT',
      'Control+KeyW',
      'Control+KeyL',
      'Control+KeyR',
      'F5',
      'F11',
      'F12',
      'Control+Shift+KeyI',
    ];
    const reference = runHeadless(' Night Owk\x08l\x7f');
    const session = await openSession(environment, { path: '?skip-intro', beforeLoad: noteAndHoldKeys });
    try {
      await formShown(session);
      await session.page.keyboard.type('Night Owk');
      for (const chord of browserKeys) await pressChord(session.page, chord);
      await session.page.keyboard.press('Backspace');
      await session.page.keyboard.type('l');
      await pressChord(session.page, 'Control+Backspace');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file?.equals((await reference).application), "the headless host's file: the browser's keys changed no answer");

      const seen = await session.page.evaluate(() => window.kestrixKeysSeen);
      const chordOf = (k) => `${k.ctrl ? 'Control+' : ''}${k.alt ? 'Alt+' : ''}${k.code}`;
      const theBrowsers = seen.filter((k) => (k.ctrl || k.alt || /^F\d+$/.test(k.code)) && k.code !== 'Backspace');
      assert.equal(theBrowsers.length, browserKeys.length, 'each of them reached the page');
      assert.deepEqual(theBrowsers.filter((k) => k.prevented).map(chordOf), [], 'the browser acts on each');
      const backspaces = seen.filter((k) => k.code === 'Backspace').map((k) => [chordOf(k), k.prevented]);
      assert.deepEqual(backspaces, [['Backspace', true], ['Control+Backspace', true]], "the form's keys stay the page's");
    } finally {
      await session.close();
    }
  });

  test("in full screen, Tab goes round what full screen shows, and the form's keys work after it", async () => {
    const reference = runHeadless(' Night Owl\x7f');
    const session = await openSession(environment, { path: '?skip-intro' });
    const focusShown = () =>
      session.page.evaluate(() => document.fullscreenElement?.contains(document.activeElement) ?? false);
    try {
      await formShown(session);
      // By the keyboard alone: Tab to "Full screen", then Enter.
      for (let i = 0; i < 10 && (await session.page.evaluate(() => document.activeElement.id)) !== 'fullscreen'; ++i) {
        await session.page.keyboard.press('Tab');
      }
      await session.page.keyboard.press('Enter');
      // (The page hears of full screen a frame after the document has it.)
      const inside = () => document.fullscreenElement?.contains(document.activeElement);
      assert.ok(await session.page.waitForFunction(inside, { timeout: 5000 }), 'the focus went to what full screen shows');
      for (const shift of [false, false, false, true, true]) {
        if (shift) await pressChord(session.page, 'Shift+Tab');
        else await session.page.keyboard.press('Tab');
        assert.ok(await focusShown(), `after ${shift ? 'Shift+' : ''}Tab the focus is still in full screen`);
      }
      await session.page.keyboard.type('Night Owl');
      await session.page.keyboard.press('F10');
      const file = await session.waitForDownload('kestrix.app');
      assert.ok(file?.equals((await reference).application), "the headless host's file");
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});
