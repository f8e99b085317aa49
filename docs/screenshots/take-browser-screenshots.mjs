// Takes pictures of the page in headless Chromium, served from 127.0.0.1 as a
// web server serves it, with real key presses:
//   node docs/screenshots/take-browser-screenshots.mjs [build-web/web]
// Needs the web build, npm ci (puppeteer-core) and Debian's chromium.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

if (process.argv[2]) process.env.KESTRIX_WEB_DIR = process.argv[2];
const { differsFromGolden, missing, openSession, startEnvironment } = await import('../../tests/web/harness.mjs');
const here = dirname(fileURLToPath(import.meta.url));

const why = missing();
if (why) {
  console.error(why);
  process.exit(1);
}
const environment = await startEnvironment();
const session = await openSession(environment, { path: '?skip-intro' });
try {
  await session.page.setViewport({ width: 1024, height: 768 });
  const reason = await session.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), 40000);
  if (reason) throw new Error(reason);
  await session.page.keyboard.type('Night Owl');
  await session.page.keyboard.press('Enter');
  await session.page.keyboard.type('Pat Sample');
  await session.page.keyboard.press('Enter');
  await new Promise((ok) => setTimeout(ok, 500));
  await session.page.screenshot({ path: join(here, '9-browser-your-info.png') });
  // A wide window: the closing text stands beside the screen.
  await session.page.setViewport({ width: 1280, height: 800 });
  await session.page.keyboard.press('F10');
  await session.waitVisible('closing-text');
  await new Promise((ok) => setTimeout(ok, 500));
  await session.page.screenshot({ path: join(here, '10-browser-closing-instructions.png') });
} finally {
  await session.close();
  await environment.end();
}
