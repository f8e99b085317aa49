// The intro keeps the PC's time in the browser: from its first frame on the
// canvas to the form's frame, 213 to 214 ticks of the PC's clock, the canvas
// watched in the page at every display refresh and each frame timed when the
// page drew it (performance.now()); and the form's fade shows on the canvas
// step by step.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { golden, goldenFirstRow, missing, openSession, screenHeight, screenWidth, useEnvironment, tickMs } from './harness.mjs';

const skip = missing();

// Runs in the page from its start: at every display refresh, reads the canvas
// and notes each change with its time; stops once the form has faded in.
function watchCanvas(width, height, formRow, labelPixel) {
  const seen = (window.kestrixCanvasChanges = []);
  const copy = document.createElement('canvas');
  copy.width = width;
  copy.height = height;
  const g = copy.getContext('2d', { willReadFrequently: true });
  g.imageSmoothingEnabled = false; // the middle of each of the screen's pixels
  let last = null;
  const sample = () => {
    const now = performance.now();
    const shown = document.getElementById('screen');
    if (shown && shown.width > 0) {
      g.drawImage(shown, 0, 0, width, height);
      const px = new Uint32Array(g.getImageData(0, 0, width, height).data.buffer);
      let changed = last === null;
      for (let i = 0; !changed && i < px.length; ++i) changed = px[i] !== last[i];
      if (changed) {
        last = px.slice();
        let lit = false, form = false;
        for (let i = 0; i < px.length; ++i) {
          if ((px[i] & 0xffffff) === 0) continue;
          lit = true;
          if (i >= formRow * width) {
            form = true;
            break;
          }
        }
        // A pixel of the page's labels, in the colour that fades in; and how many
        // frames the page had drawn, the last of which is the one seen.
        seen.push({ t: now, drawn: window.kestrix?.framesShown ?? 0, lit, form, label: px[labelPixel] & 0xffffff });
      }
    }
    if (seen.length < 400) requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
}

describe('the intro', { skip, timeout: 90000 }, () => {
  const environment = useEnvironment();

  test('takes 213 to 214 ticks from its first frame to the form, and the fade shows its steps', async (t) => {
    const labelPixel = golden('page_1.png').indices.indexOf(255, goldenFirstRow * screenWidth);
    const session = await openSession(environment, {
      beforeLoad: (page) =>
        page.evaluateOnNewDocument(watchCanvas, screenWidth, screenHeight, goldenFirstRow, labelPixel),
    });
    try {
      await session.page.waitForFunction(
        () => {
          const c = window.kestrixCanvasChanges ?? [];
          const form = c.findIndex((e) => e.form);
          return form >= 0 && c.length > form + 2 && performance.now() - c.at(-1).t > 1500;
        },
        { timeout: 60000, polling: 250 },
      );
      const changes = await session.page.evaluate(() => window.kestrixCanvasChanges);
      const first = changes.find((e) => e.lit);
      const form = changes.find((e) => e.form);
      // Timed where the page drew the two frames (performance.now(), as the page
      // notes each one), which the sampling above tells apart: what the display
      // shows of them comes a refresh or two later, and on a loaded machine later
      // for the first frame than for the form, whose time the program keeps all
      // the same. A frame may be drawn up to half a refresh early (0.15 tick), and
      // the form's be taken for the one after it where two come between refreshes.
      const [firstDrawn, drawTimes] = await session.page.evaluate(() => [window.kestrix.firstPictureTime, window.kestrix.frameTimes]);
      const ticks = (drawTimes[form.drawn - 1] - firstDrawn) / tickMs;
      assert.ok(ticks > 213 - 0.35 && ticks < 214 + 0.35, `the intro took ${ticks.toFixed(2)} ticks`);
      const seenTicks = (form.t - first.t) / tickMs;
      const introFrames = changes.filter((e) => e.lit && !e.form).length;
      assert.ok(introFrames > 100, `${introFrames} intro frames changed the canvas`);
      const fadeLevels = new Set(changes.filter((e) => e.form).map((e) => e.label)).size;
      t.diagnostic(`intro: ${ticks.toFixed(2)} ticks (${seenTicks.toFixed(2)} as seen), ${introFrames} frames; fade: ${fadeLevels} shades`);
      // Four steps share a refresh: the 64 steps show as 16 shades, and still a
      // fade, not a jump. A loaded machine misses refreshes, and with them shades
      // (9 seen on two busy cores); a jump shows one or two.
      assert.ok(fadeLevels >= 6, `the form faded in through ${fadeLevels} shades`);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});
