// The page in every engine a person may have: Firefox ESR and WebKit (the
// engine of Safari) as well as Chromium, whose own tests are the other files of
// this folder. In each: the README's four-page script typed as keys downloads
// the headless host's file, page 1 equals the golden page, Backspace never
// saves and Escape writes nothing; every pixel of the screen the same size; the
// bar of buttons over the screen out of sight until Tab brings it back; in
// Firefox, a change of the pixel ratio of the open page; and in all three, the
// page in one file opened from the disk (file://) runs and saves, and under a
// site's strict security policy the page looks and works as without it, while
// the page in one file, which cannot run there, says so.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { engines } from './engines.mjs';
import {
  casesAtOnce,
  differsFromGolden,
  missing,
  runHeadless,
  screenDrawingInPage,
  readPng,
  serve,
  sleep,
  strictPolicy,
  unevenPixels,
  webDir,
} from './harness.mjs';
import { readmeScript } from './keys.mjs';

const introMs = 40000;
const why = missing({ needsAppgen: true });

const page1 = (tab) => tab.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), introMs);

// Where two screenshots differ, or null. (WebKit smooths the buttons' round
// corners a little differently from one load to the next: a channel may be up
// to 32 off; a style that is missing or refused differs by far more.)
function differentPictures(a, b) {
  const [x, y] = [readPng(a), readPng(b)];
  if (x.width !== y.width || x.height !== y.height) return `${x.width}x${x.height} against ${y.width}x${y.height}`;
  let count = 0, first = null;
  for (let i = 0; i < x.rgb.length; ++i) {
    if (Math.abs(x.rgb[i] - y.rgb[i]) <= 32) continue;
    if (count++ === 0) first = [Math.floor(i / 3) % x.width, Math.floor(i / 3 / x.width)];
  }
  return count ? `${count} channels differ, the first at (${first})` : null;
}

// A screenshot once the page shows what it has drawn: two in a row alike.
// (The text for screen readers may be set a frame before the canvas is shown.)
async function settledScreenshot(tab) {
  let shot = await tab.screenshot();
  for (let tries = 0; tries < 20; ++tries) {
    await sleep(150);
    const next = await tab.screenshot();
    if (differentPictures(shot, next) === null) return next;
    shot = next;
  }
  return shot;
}

// The README's script typed as keys, from the page's start.
async function typeReadmeScript(tab) {
  const script = readmeScript().join('');
  const reference = runHeadless(script);
  // Typed while the intro plays, as the keys wait for page 1: each page's fade
  // takes its spare blank, however slowly the keys come.
  const lit = (s) => (s.some((v) => v !== 0) ? null : 'black');
  assert.equal(await tab.waitForScreen(lit, introMs), null, 'the intro plays');
  await tab.typeBytes(script);
  assert.equal(await tab.evaluate(() => window.kestrix.formShown), false, 'the keys were typed before page 1');
  const file = await tab.waitForDownload('kestrix.app', 20000);
  assert.ok(file, 'kestrix.app was downloaded');
  const expected = await reference;
  assert.ok(expected.application, 'the headless host wrote kestrix.app');
  assert.ok(file.equals(expected.application), "the download equals the headless host's kestrix.app");
  assert.ok(await tab.waitFor(() => window.kestrix.state === 'ended', 5000), 'the program ended');
}

// What the browser reported that the site's policy refused, after time for a late report.
async function refused(server) {
  await sleep(1000);
  return server.violations.map((v) => `${v['violated-directive'] ?? v['effective-directive']}: ${v['blocked-uri']}`);
}

const cases = [
  {
    // At 1024x768 the screen fills the window and the bar of buttons stands over it.
    // (First of the cases: after a download WebKit's window shows a bar of its own,
    // and the page is lower.)
    name: 'the bar over the screen goes out of sight, and Tab brings it back with its first button focused',
    engines: ['Firefox', 'WebKit'], // Chromium: layout_test.mjs
    path: '?skip-intro',
    async run(tab) {
      assert.ok(await tab.waitFor(() => window.kestrix?.formShown, 10000), 'page 1');
      const where = await tab.evaluate(() => [document.getElementById('bar').className, innerWidth, innerHeight]);
      assert.match(where[0], /over/, `the bar over the screen in a window of ${where[1]}x${where[2]}`);
      const opacity = (o) => tab.waitFor((v) => getComputedStyle(document.getElementById('bar')).opacity === v, 6000, o);
      assert.ok(await opacity('0'), 'out of sight a few seconds after the form appears');
      await tab.press('Tab');
      assert.equal(await tab.evaluate(() => document.activeElement.id), 'save');
      assert.ok(await opacity('1'), 'shown while a button in it has the focus');
    },
  },
  {
    name: "the README's four-page script, typed as keys, downloads the headless host's kestrix.app",
    engines: ['Firefox', 'WebKit'], // Chromium: application_test.mjs
    run: typeReadmeScript,
  },
  {
    name: "under a site's strict security policy, the README's script downloads the headless host's kestrix.app",
    engines: ['Chromium', 'Firefox', 'WebKit'],
    server: 'strict',
    async run(tab, { servers }) {
      await typeReadmeScript(tab);
      assert.deepEqual(await refused(servers.strict), [], 'the policy refused nothing');
    },
  },
  {
    name: "under a site's strict security policy, the page looks as it does without one",
    engines: ['Chromium', 'Firefox', 'WebKit'],
    server: 'strict',
    path: '?skip-intro',
    async run(tab, { browser, servers }) {
      assert.equal(await page1(tab), null, 'page 1');
      await tab.type('Night Owl');
      // The bar of buttons over the screen shown in both, as it is while a button has the focus.
      const typed = async (t) => {
        if (!(await t.waitFor(() => document.getElementById('mirror-answer').textContent === 'Night Owl', 5000))) return false;
        await t.evaluate(() => document.getElementById('save').focus());
        return t.waitFor(() => getComputedStyle(document.getElementById('bar')).opacity === '1', 5000);
      };
      assert.ok(await typed(tab), 'the answer as typed');
      const strict = await settledScreenshot(tab);
      assert.deepEqual(await refused(servers.strict), [], 'the policy refused nothing');
      const plain = await browser.open(servers.plain.url + '?skip-intro');
      try {
        assert.equal(await page1(plain), null, 'page 1 without the policy');
        await plain.type('Night Owl');
        assert.ok(await typed(plain));
        const shot = await settledScreenshot(plain);
        const differ = differentPictures(strict, shot);
        if (differ) {
          const dir = mkdtempSync(join(tmpdir(), 'kestrix-policy-'));
          writeFileSync(join(dir, 'strict.png'), strict);
          writeFileSync(join(dir, 'plain.png'), shot);
          assert.fail(`the same page: ${differ} (the two screenshots are in ${dir})`);
        }
      } finally {
        await plain.close();
      }
    },
  },
  {
    name: "under a site's strict security policy, the page in one file says that it cannot run there",
    engines: ['Chromium', 'Firefox', 'WebKit'],
    server: 'strict',
    path: 'kestrix-appgen.html',
    async run(tab, { servers }) {
      assert.ok((await refused(servers.strict)).length > 0, 'the policy refused its script and style');
      assert.ok(await tab.visible('policy-note'), 'the note is shown');
      const note = await tab.evaluate(() => document.getElementById('policy-note').textContent);
      assert.match(note, /security policy/);
      assert.match(note, /index\.html/, "it points to the page's files");
      assert.equal(await tab.visible('screen'), false, 'no screen that cannot work');
      assert.equal(await tab.visible('controls'), false, 'no buttons that cannot work');
    },
  },
  {
    name: 'Backspace never saves, and Escape writes nothing',
    engines: ['Firefox', 'WebKit'],
    async run(tab) {
      assert.equal(await page1(tab), null, 'page 1');
      await tab.type('Owl');
      for (let i = 0; i < 5; ++i) await tab.press('Backspace');
      assert.equal(await tab.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), 5000), null, 'the box is empty again');
      await tab.press('Escape');
      assert.ok(await tab.waitFor(() => window.kestrix.state === 'ended', 5000), 'Escape ended the program');
      assert.equal(await tab.evaluate(() => window.kestrix.exitStatus), 0);
      await sleep(1500); // time for a download that should not come
      assert.deepEqual(tab.downloaded(), [], 'nothing was downloaded');
    },
  },
  {
    // WebKitGTK shows a large canvas with nearest pixels whatever its CSS says:
    // the page draws the smooth rest itself, at the size the canvas is shown.
    name: 'every pixel of the screen takes the same size, blended only where two meet',
    engines: ['Firefox', 'WebKit'], // Chromium: screens_test.mjs
    path: '?skip-intro',
    async run(tab) {
      assert.ok(await tab.waitFor(() => window.kestrix?.formShown, 10000), 'page 1');
      assert.equal(unevenPixels(await tab.evaluate(screenDrawingInPage)), null);
    },
  },
  {
    // Firefox lets a test change the pixel ratio of an open page as a zoom or
    // another monitor does (headless Chromium's emulation sends the page no event).
    name: 'a change of the pixel ratio while the page is open lays the screen out anew',
    engines: ['Firefox'],
    path: '?skip-intro',
    async run(tab) {
      assert.ok(await tab.waitFor(() => window.kestrix?.formShown, 10000), 'page 1');
      const before = await tab.evaluate(() => window.kestrix.fit);
      await tab.page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 2 });
      assert.ok(await tab.waitFor((w) => window.kestrix.fit.width > 1.5 * w, 5000, before.width), 'the fit in device pixels follows');
      const after = await tab.evaluate(screenDrawingInPage);
      assert.ok(after.fit.multipleX > before.multipleX, `the sharp step grew: ${JSON.stringify(after.fit)}`);
      assert.equal(unevenPixels(after), null, 'drawn anew at the new size');
      assert.equal(await tab.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), 5000), null, 'page 1 as before');
    },
  },
  {
    name: 'the page in one file, opened from the disk, runs and saves',
    engines: ['Chromium', 'Firefox', 'WebKit'],
    url: () => pathToFileURL(join(webDir, 'kestrix-appgen.html')).href,
    async run(tab) {
      const reference = runHeadless(' Night Owl\x7f');
      assert.equal(await page1(tab), null, 'page 1');
      assert.equal(await tab.visible('policy-note'), false, "where its script runs, the page in one file hides its note for a site's policy");
      await tab.type('Night Owl');
      await tab.press('F10');
      const file = await tab.waitForDownload('kestrix.app');
      assert.ok(file, 'kestrix.app was downloaded');
      assert.ok(file.equals((await reference).application), "equal to the headless host's");
    },
  },
];

describe('the page in each engine', { skip: why, concurrency: casesAtOnce, timeout: 290000 }, () => {
  let plain;
  before(async () => {
    plain = await serve();
  });
  after(async () => {
    await plain?.close();
  });

  // KESTRIX_ENGINES=Firefox,WebKit runs those alone.
  const only = process.env.KESTRIX_ENGINES?.split(',');
  for (const engine of engines.filter((e) => !only || only.includes(e.name))) {
    // An engine that cannot run here says why, and its cases count as skipped.
    const absent = engine.missing();
    describe(engine.name, { skip: absent, concurrency: false, timeout: 200000 }, () => {
      // The page's folder served as it is, and with a strict security policy,
      // whose refusals each engine reports to a server of its own.
      let browser;
      const servers = {};
      before(async () => {
        servers.plain = plain;
        servers.strict = await serve(webDir, { policy: strictPolicy });
        browser = await engine.launch();
      });
      after(async () => {
        await browser?.close();
        await servers.strict?.close();
      });
      for (const c of cases.filter((c) => c.engines.includes(engine.name))) {
        test(c.name, async () => {
          const server = servers[c.server ?? 'plain'];
          if (server.violations) server.violations.length = 0;
          const tab = await browser.open(c.url ? c.url() : server.url + (c.path ?? ''));
          try {
            await c.run(tab, { browser, servers });
          } finally {
            await tab.close();
          }
        });
      }
    });
  }
});
