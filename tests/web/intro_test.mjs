// The intro keeps the PC's time in the browser: from its first frame on the
// canvas to the form's frame, 213 to 214 ticks of the PC's clock, watched in
// the page at every display refresh against performance.now(); and the form's
// fade shows on the canvas step by step.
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
        // A pixel of the page's labels, in the colour that fades in.
        seen.push({ t: now, lit, form, label: px[labelPixel] & 0xffffff });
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
      const ticks = (form.t - first.t) / tickMs;
      // Each of the two moments is seen at the display refresh after it: up to
      // one refresh (16.7 ms, 0.3 tick) late.
      assert.ok(ticks > 213 - 0.35 && ticks < 214 + 0.35, `the intro took ${ticks.toFixed(2)} ticks`);
      const introFrames = changes.filter((e) => e.lit && !e.form).length;
      assert.ok(introFrames > 100, `${introFrames} intro frames changed the canvas`);
      const fadeLevels = new Set(changes.filter((e) => e.form).map((e) => e.label)).size;
      t.diagnostic(`intro: ${ticks.toFixed(2)} ticks, ${introFrames} frames; fade: ${fadeLevels} shades`);
      // Four steps share a refresh: the 64 steps show as 16 shades (a loaded
      // machine may miss a refresh or two), and still a fade, not a jump.
      assert.ok(fadeLevels >= 12, `the form faded in through ${fadeLevels} shades`);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});
