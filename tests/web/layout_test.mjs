// The page's layout at every size and zoom, in Chromium: the screen's size in
// device pixels depends on the window alone (the same at 100 %, 200 % and
// 300 % zoom), before and after F10; the message and the buttons below the
// screen, beside it, or over its lower edge; the page never taller or wider
// than the window; controls a finger can hit where the pointer is a finger.
// And the bar over the screen, shown when wanted and out of sight otherwise.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { casesAtOnce, differsFromGolden, missing, openSession, sleep, useEnvironment } from './harness.mjs';

const skip = missing({ needsAppgen: true });

const formShown = (session) => session.page.waitForFunction(() => window.kestrix?.formShown, { timeout: 10000 });

// Where the page's parts are, in CSS pixels of the window.
const layoutInPage = () => {
  const d = document.documentElement;
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { id: e.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const shown = (e) => !e.hidden && e.getClientRects().length > 0;
  return {
    dpr: devicePixelRatio,
    window: { width: innerWidth, height: innerHeight },
    page: { width: d.scrollWidth, height: d.scrollHeight },
    screen: box(document.getElementById('screen')),
    closing: shown(document.getElementById('closing-text')) ? box(document.getElementById('closing-text')) : null,
    bar: box(document.getElementById('bar')),
    buttons: [...document.querySelectorAll('#controls button')].filter(shown).map(box),
    coarse: matchMedia('(pointer: coarse)').matches,
  };
};

// Where the bar stands against the screen.
function barPlace({ bar, screen }) {
  const near = (a, b) => Math.abs(a - b) <= 1;
  if (bar.top >= screen.bottom - 1) return 'below';
  if (bar.left >= screen.right - 1) return 'beside';
  if (bar.left >= screen.left - 1 && bar.right <= screen.right + 1 && near(bar.bottom, screen.bottom)) return 'over';
  return `nowhere of its own: ${JSON.stringify({ bar, screen })}`;
}
const overlaps = (a, b) => a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;

// The largest 4:3 box in a window of device pixels, as if nothing else were
// there but the frame of 4 device pixels around it where its focus outline goes.
const largestFit = (width, height) => {
  const [w, h] = [width - 8, height - 8];
  return w * 3 <= h * 4 ? [w, (w * 3) / 4] : [(h * 4) / 3, h];
};

// The room the screen gives the closing text where the window leaves it none, in device pixels.
const closingRoom = { beside: 308, below: 158 };

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Each window at the zooms given, with where the bar goes on page 1 and after
// F10 at each. A zoom is to the page a window of a half (a third) of the CSS
// pixels at twice (three times) the pixel ratio.
const windows = [
  { name: '1024x768', viewport: { width: 1024, height: 768 }, goes: { 1: 'over over', 2: 'over over' } },
  { name: '1280x800', viewport: { width: 1280, height: 800 }, goes: { 1: 'beside beside', 2: 'over over' } },
  { name: '800x600', viewport: { width: 800, height: 600 }, goes: { 1: 'over over', 2: 'over over' } },
  { name: '1920x1080', viewport: { width: 1920, height: 1080 }, goes: { 1: 'beside beside', 2: 'beside beside', 3: 'beside over' } },
  { name: 'a phone, upright', viewport: phone, finger: true, goes: { 1: 'below below', 2: 'below below' } },
  {
    name: 'a phone, on its side',
    viewport: { ...phone, width: 844, height: 390, isLandscape: true },
    finger: true,
    goes: { 1: 'beside over', 2: 'beside beside' },
  },
];

describe('the layout at every size and zoom', { skip, concurrency: casesAtOnce, timeout: 240000 }, () => {
  const environment = useEnvironment();

  for (const w of windows) {
    test(`${w.name}: the screen's size in device pixels at every zoom, the bar in its place, before and after F10`, async () => {
      const sizes = {};
      for (const [zoom, goes] of Object.entries(w.goes)) {
        const z = Number(zoom);
        const { width, height, deviceScaleFactor = 1 } = w.viewport;
        const viewport = { ...w.viewport, width: width / z, height: height / z, deviceScaleFactor: deviceScaleFactor * z };
        const session = await openSession(environment, { path: '?skip-intro', beforeLoad: (p) => p.setViewport(viewport) });
        try {
          await formShown(session);
          for (const [i, when] of ['on page 1', 'after F10'].entries()) {
            if (when === 'after F10') {
              await session.page.keyboard.press('F10');
              assert.ok(await session.waitVisible('closing-text'));
            } else {
              assert.equal(await session.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), 4000), null, `page 1 at ${zoom}x`);
            }
            await sleep(300);
            const l = await session.page.evaluate(layoutInPage);
            const at = `${zoom}x ${when}: ${JSON.stringify(l)}`;
            const device = [Math.round(l.screen.width * l.dpr), Math.round(l.screen.height * l.dpr)];
            const [deviceWidth, deviceHeight] = [l.window.width * l.dpr, l.window.height * l.dpr];
            if (i === 0) {
              const fit = largestFit(deviceWidth, deviceHeight);
              assert.ok(Math.abs(device[0] - fit[0]) <= 1 && Math.abs(device[1] - fit[1]) <= 1, `the screen ${device} is the window's largest fit ${fit}, ${at}`);
            } else {
              // The screen gives the closing text its room (device pixels, the gap
              // included) beside it or below it, and no more.
              const least = Math.max(largestFit(deviceWidth - closingRoom.beside, deviceHeight)[0], largestFit(deviceWidth, deviceHeight - closingRoom.below)[0]);
              assert.ok(device[0] >= Math.min(least, largestFit(deviceWidth, deviceHeight)[0]) - 1, `the screen ${device} gives the closing text no more than its room, ${at}`);
            }
            sizes[when] ??= device;
            assert.ok(Math.abs(device[0] - sizes[when][0]) <= 1 && Math.abs(device[1] - sizes[when][1]) <= 1,
              `the screen is ${device} device pixels at ${zoom}x ${when}, ${sizes[when]} at 1x`);

            assert.ok(l.page.width <= l.window.width && l.page.height <= l.window.height, `no scrolling, ${at}`);
            for (const part of [l.screen, l.closing, l.bar].filter(Boolean)) {
              assert.ok(part.left >= -0.5 && part.top >= -0.5 && part.right <= l.window.width + 0.5 &&
                        part.bottom <= l.window.height + 0.5, `${part.id} within the window, ${at}`);
            }
            const place = barPlace(l);
            assert.equal(place, goes.split(' ')[i], `where the bar goes, ${at}`);
            if (l.closing) {
              assert.ok(!overlaps(l.closing, l.screen) && (place === 'over' || !overlaps(l.closing, l.bar)), `the closing text covers nothing, ${at}`);
              // Its least room, in device pixels: the same at every zoom.
              assert.ok(l.closing.height * l.dpr >= 140 && l.closing.width * l.dpr >= 280, `the closing text has room, ${at}`);
            }
            assert.equal(l.coarse, Boolean(w.finger));
            if (w.finger) {
              for (const b of l.buttons) assert.ok(b.width >= 44 && b.height >= 44, `${b.id} is ${b.width}x${b.height}, ${at}`);
            }
          }
          assert.deepEqual(session.errors, []);
        } finally {
          await session.close();
        }
      }
    });
  }
});

// At 1024x768 the screen takes the whole window, and the bar stands over it.
describe('the bar over the screen', { skip, timeout: 120000 }, () => {
  const environment = useEnvironment();

  test('shown after the form appears, on a pointer move, a touch, Tab into it and for good after Escape; out of sight otherwise', async () => {
    const session = await openSession(environment, {
      path: '?skip-intro',
      beforeLoad: (p) => p.setViewport({ width: 1024, height: 768, hasTouch: true }),
    });
    // Its opacity, once any fade has ended: "1" shown, "0" out of sight.
    const barIs = (opacity, ms = 2000) =>
      session.page
        .waitForFunction((o) => getComputedStyle(document.getElementById('bar')).opacity === o, { timeout: ms }, opacity)
        .then(() => true, () => false);
    const outOfSight = () => barIs('0', 6000); // a few seconds
    const stays = async (opacity, why) => {
      await sleep(3500);
      assert.ok(await barIs(opacity, 100), why);
    };
    try {
      await formShown(session);
      assert.equal(barPlace(await session.page.evaluate(layoutInPage)), 'over');
      assert.ok(await barIs('1', 1000), 'shown when the form appears');
      assert.ok(await outOfSight(), 'out of sight a few seconds later');
      const reachable = await session.page.evaluate(() => {
        const bar = document.getElementById('bar'), style = getComputedStyle(bar);
        return !bar.hidden && style.display !== 'none' && style.visibility === 'visible';
      });
      assert.ok(reachable, 'out of sight by its opacity alone, where Tab and screen readers reach it');

      await session.page.keyboard.type('Owl');
      await sleep(500);
      assert.ok(await barIs('0', 100), 'keys typed to the screen do not show it');

      await session.page.mouse.move(500, 300);
      assert.ok(await barIs('1'), 'a pointer move over the page shows it');
      assert.ok(await outOfSight(), 'and it goes again');

      await session.page.keyboard.press('Tab');
      assert.equal(await session.page.evaluate(() => document.activeElement.id), 'save');
      assert.ok(await barIs('1'), 'Tab into it shows it');
      await stays('1', 'a focused button never goes out of sight');
      await session.page.click('#page-down');
      assert.equal(await session.waitForScreen((s) => differsFromGolden(s, 'page_2.png'), 5000), null, 'its Page Down works by a click');
      await session.page.keyboard.down('Shift');
      await session.page.keyboard.press('Tab');
      await session.page.keyboard.up('Shift');
      await session.page.mouse.move(500, 300);
      assert.ok(await outOfSight(), 'out of sight once neither the focus nor the pointer is in it');

      await session.page.touchscreen.tap(500, 300);
      assert.ok(await barIs('1'), 'a finger on the screen shows it');
      assert.ok(await outOfSight());

      await session.page.keyboard.press('Escape');
      await session.page.waitForFunction(() => window.kestrix.state === 'ended', { timeout: 5000 });
      assert.ok(await barIs('1'), 'shown when the program has ended');
      await stays('1', 'and for good');
      assert.ok(await session.visible('start-again'));
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});
