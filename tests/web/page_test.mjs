// The page around the screen: its title and icon, and what it says where the
// program cannot run (no JavaScript, no WebAssembly).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { casesAtOnce, missing, openSession, readPng, useEnvironment } from './harness.mjs';

const skip = missing();

const visibleText = (page) => page.evaluate(() => document.body.innerText);

describe('the page', { skip, concurrency: casesAtOnce, timeout: 120000 }, () => {
  const environment = useEnvironment();

  test('has a title and the program\'s icon as its favicon', async () => {
    const session = await openSession(environment);
    try {
      assert.match(await session.page.title(), /\S/);
      const href = await session.page.$eval('link[rel~="icon"]', (l) => l.href);
      const icon = await session.page.evaluate(async (u) => {
        const r = await fetch(u);
        return { status: r.status, bytes: Array.from(new Uint8Array(await r.arrayBuffer())) };
      }, href);
      assert.equal(icon.status, 200);
      const png = readPng(icon.bytes);
      assert.ok(png.width >= 16 && png.width === png.height, `a square icon, ${png.width}x${png.height}`);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  const cases = [
    ...['', 'kestrix-appgen.html'].map((path) => ({
      name: `without JavaScript, ${path ? 'the page in one file' : 'it'} says that it needs it, and nothing else`,
      path,
      before: (page) => page.setJavaScriptEnabled(false),
      says: /JavaScript/,
      // No button that cannot work, and no word of a site's policy.
      saysNot: /Save|Full screen|policy/,
    })),
    {
      name: 'without WebAssembly, it says so clearly',
      before: (page) => page.evaluateOnNewDocument(() => delete window.WebAssembly),
      says: /WebAssembly/,
      failed: true,
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const session = await openSession(environment, { beforeLoad: c.before, path: c.path });
      try {
        await session.page.waitForFunction(() => document.readyState === 'complete');
        assert.match(await visibleText(session.page), c.says);
        if (c.saysNot) assert.doesNotMatch(await visibleText(session.page), c.saysNot);
        if (c.failed) {
          assert.equal(await session.page.evaluate(() => window.kestrix.state), 'failed');
          const enabled = await session.page.$$eval('#controls button', (b) => b.filter((e) => !e.disabled && !e.hidden).length);
          assert.equal(enabled, 0, 'no button offers what cannot work');
        }
      } finally {
        await session.close();
      }
    });
  }
});
