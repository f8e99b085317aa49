// What the page writes: keys typed in the browser give the same kestrix.app as
// the same keys give the headless host, F10 shows the closing instructions on
// the canvas and as text, and Backspace and Escape never save.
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
import { pressChord, pressInLayout, readmeScript, typeBytes } from './keys.mjs';

const skip = missing({ needsAppgen: true });
const introMs = 40000; // the intro plays for 11.7 s; a loaded machine is slower

// The lines of a text, blanks at line ends and blank lines around it left out.
function lines(text) {
  const all = text.replace(/\r/g, '').split('\n').map((l) => l.trimEnd());
  while (all.length && !all[0]) all.shift();
  while (all.length && !all.at(-1)) all.pop();
  return all;
}

// Once the page has ended: what it downloaded, after time for a late download.
async function settledDownloads(session) {
  await sleep(1500);
  return session.pendingDownloads();
}

describe('the application file', { skip, concurrency: casesAtOnce, timeout: 240000 }, () => {
  const environment = useEnvironment();

  test("the README's four-page script, typed during the intro, downloads the headless host's kestrix.app", async () => {
    const script = readmeScript().join('');
    const reference = runHeadless(script);
    const session = await openSession(environment);
    try {
      // Keys typed while the intro plays are kept; each page's fade takes its spare blank.
      const lit = (rows) => (rows.some((v) => v !== 0) ? null : 'black');
      assert.equal(await session.waitForScreen(lit, introMs), null, 'the intro plays');
      await typeBytes(session.page, script);
      const form = (await session.screen()).subarray(goldenFirstRow * screenWidth * 3);
      assert.equal(lit(form), 'black', 'the keys were typed before the intro ended');
      const file = await session.waitForDownload('kestrix.app', introMs);
      assert.ok(file, 'kestrix.app was downloaded');
      const expected = await reference;
      assert.equal(expected.status, 0);
      assert.ok(expected.application, 'the headless host wrote kestrix.app');
      assert.equal(file.length, expected.application.length);
      assert.ok(file.equals(expected.application), 'the download equals the headless host\'s kestrix.app');
      assert.ok(await session.waitVisible('closing-text'), 'the closing instructions stand below the canvas');
      assert.deepEqual(await session.canvasSize(), { width: 640, height: 400 }, 'the canvas shows the text screen');
      const text = await session.page.$eval('#console-text', (e) => e.textContent);
      assert.deepEqual(lines(text), lines(expected.output));
      assert.deepEqual(await settledDownloads(session), ['kestrix.app'], 'one download');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  // Keys typed once page 1 is shown, as a person does; the headless host gets
  // the same keys behind the blank that its fade takes.
  const cases = [
    { name: 'F10 saves', typed: 'Night Owl', then: ['F10'], bytes: 'Night Owl\x7f', saves: true },
    {
      name: 'Ctrl+Backspace saves, as on the PC',
      typed: 'Night Owl',
      then: ['Control+Backspace'],
      bytes: 'Night Owl\x7f',
      saves: true,
    },
    {
      name: 'F10 after editing with Backspace saves the edited answer',
      typed: 'Night Owk',
      then: ['Backspace', 'l', 'F10'],
      bytes: 'Night Owk\x08l\x7f',
      saves: true,
    },
    {
      name: 'Backspace never saves, not even past the start of the answer',
      typed: 'Owl',
      then: ['Backspace', 'Backspace', 'Backspace', 'Backspace', 'Backspace'],
      bytes: 'Owl\x08\x08\x08\x08\x08',
      saves: false,
      shows: 'page_1.png', // the box empty again, the page still there
    },
    {
      // French AZERTY: the key in the place of Q types "a", the one of 1 "&", of 2 "é"; German: the one of Y "z".
      name: 'characters come as the keyboard layout types them, not from the key\'s place',
      typed: 'Owl ',
      layout: [
        { code: 'KeyQ', key: 'a', keyCode: 65 },
        { code: 'Digit1', key: '&', keyCode: 49 },
        { code: 'KeyY', key: 'z', keyCode: 90 },
        // "é" is code 130 in code page 437, a key that the form does not take.
        { code: 'Digit2', key: 'é', keyCode: 50 },
      ],
      then: ['F10'],
      bytes: 'Owl a&z\x82\x7f',
      saves: true,
    },
    { name: 'Escape writes nothing', typed: 'Night Owl', then: ['Escape'], bytes: 'Night Owl\x1b', saves: false, ends: true },
  ];

  for (const c of cases) {
    test(c.name, async () => {
      const reference = runHeadless(' ' + c.bytes);
      const session = await openSession(environment);
      try {
        assert.equal(await session.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), introMs), null, 'page 1');
        await sleep(200);
        await session.page.keyboard.type(c.typed);
        if (c.layout) await pressInLayout(session.page, c.layout);
        for (const k of c.then) await pressChord(session.page, k);
        const expected = await reference;
        assert.equal(expected.application !== null, c.saves, 'the headless host saves as the case says');

        if (c.saves) {
          const file = await session.waitForDownload('kestrix.app');
          assert.ok(file, 'kestrix.app was downloaded');
          assert.ok(file.equals(expected.application), 'the download equals the headless host\'s kestrix.app');
          assert.ok(await session.waitVisible('closing-text'));
          // Where the file went, and the name that the archive needs.
          assert.ok(await session.waitVisible('file-note'), 'the page says where the file went');
          const note = await session.page.$eval('#file-note', (e) => e.textContent);
          assert.match(note, /downloads folder/);
          assert.match(note, /kestrix\(1\)\.app.*rename it kestrix\.app/);
          assert.doesNotMatch(await session.page.$eval('#message', (e) => e.textContent), /nothing was saved/);
        }
        if (c.ends) {
          assert.ok(await session.waitVisible('start-again'), 'the page offers "Start again"');
          const said = await session.page.$eval('#message', (e) => e.textContent);
          assert.match(said, /program has ended.*nothing was saved.*"Start again"/, 'the page says how the run ended');
          assert.equal(await session.visible('file-note'), false);
          // As on the PC: back in its start-up text mode, a blank screen.
          const blank = (s) => (s.every((v) => v === 0) ? null : 'not blank');
          assert.equal(await session.waitForScreen(blank, 5000), null, 'the screen is blank');
        }
        if (c.shows) {
          assert.equal(await session.waitForScreen((s) => differsFromGolden(s, c.shows), 5000), null);
        }
        assert.deepEqual(await settledDownloads(session), c.saves ? ['kestrix.app'] : []);
        assert.equal(new URL(session.page.url()).pathname, '/', 'the page stayed where it was');
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    });
  }
});
