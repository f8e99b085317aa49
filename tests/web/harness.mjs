// What the browser tests share: the built page served from 127.0.0.1, Debian's
// Chromium started headless by puppeteer-core for each case with a fresh
// profile and a download folder of its own, and the screen read back as RGB.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { availableParallelism, tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';

import { readPng } from './png.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = resolve(process.env.KESTRIX_WEB_DIR ?? join(root, 'build-web/web'));
export const appgen = resolve(process.env.KESTRIX_APPGEN ?? join(root, 'build/src/kestrix-appgen'));
export const goldenDir = join(root, 'tests/golden');

export const screenWidth = 320, screenHeight = 200;
// The PC's clock: 1193182 / 65536 ticks a second.
export const tickMs = 65536000 / 1193182;

// Runs in the page: the canvas as the user sees it (it is shown at its own size
// in device pixels), read at the middle of each of w x h cells, as RGB bytes in
// base64. (A canvas drawn small without smoothing is not read at the middles
// in every engine: Firefox's blends a little.)
export const canvasRgbInPage = (w, h) => {
  const shown = document.getElementById('screen');
  const width = shown.width, height = shown.height;
  const rgba = shown.getContext('2d').getImageData(0, 0, width, height).data;
  let s = '';
  for (let y = 0; y < h; ++y) {
    const row = Math.floor(((y + 0.5) * height) / h) * width;
    for (let x = 0; x < w; ++x) {
      const i = (row + Math.floor(((x + 0.5) * width) / w)) * 4;
      s += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
  }
  return btoa(s);
};

// Runs in the page: how the screen is drawn. `canvas` is the canvas's own size,
// `shown` its box in device pixels, `fit` the page's fit, `own` the program's
// screen size; `centres` and `blends` count the colours at the middle of each of
// the screen's pixels and the other colours of the canvas: a smooth scale leaves
// blends where two pixels meet, and nothing else.
export const screenDrawingInPage = () => {
  const c = document.getElementById('screen');
  const r = c.getBoundingClientRect();
  const { fit, screenSize: own } = window.kestrix;
  const pixels = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
  const colour = (x, y) => pixels[y * c.width + x];
  const centres = new Set();
  for (let y = 0; y < own.height; ++y) {
    for (let x = 0; x < own.width; ++x) {
      centres.add(colour(Math.floor(((x + 0.5) * c.width) / own.width), Math.floor(((y + 0.5) * c.height) / own.height)));
    }
  }
  let blends = 0;
  for (const v of pixels) if (!centres.has(v)) ++blends;
  return {
    canvas: [c.width, c.height],
    shown: [Math.round(r.width * devicePixelRatio), Math.round(r.height * devicePixelRatio)],
    rendering: getComputedStyle(c).imageRendering,
    fit,
    own,
    centres: centres.size,
    blends,
  };
};

// Why the drawing (screenDrawingInPage) does not give every pixel of the screen
// the same size, or null: the canvas is the fit's view and shown as it is, so
// that no engine scales it (some would with nearest pixels); sharp where the
// view is a whole multiple, blended only where pixels meet where it is not.
export function unevenPixels({ canvas, shown, rendering, fit, centres, blends }) {
  if (canvas[0] !== fit.width || canvas[1] !== fit.height) return `the canvas is ${canvas}, the view ${fit.width},${fit.height}`;
  if (Math.abs(shown[0] - canvas[0]) > 1 || Math.abs(shown[1] - canvas[1]) > 1) return `the canvas ${canvas} is shown at ${shown}`;
  if (!['pixelated', 'crisp-edges'].includes(rendering)) return `image-rendering: ${rendering}`;
  if (centres < 2) return 'the screen shows one colour';
  if (fit.smooth !== blends > 0) return `${blends} blended pixels where the scale is ${fit.smooth ? '' : 'not '}smooth`;
  return null;
}

function findChromium() {
  if (process.env.KESTRIX_CHROMIUM) return process.env.KESTRIX_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    if (dir && existsSync(join(dir, 'chromium'))) return join(dir, 'chromium');
  }
  return '/usr/bin/chromium';
}
export const chromium = findChromium();

// Why the browser tests cannot run here, or false when they can.
export function missing({ needsAppgen = false } = {}) {
  if (!existsSync(join(webDir, 'index.html'))) {
    return `no built page in ${webDir} (emcmake cmake -S . -B build-web && cmake --build build-web)`;
  }
  if (!existsSync(chromium)) return `no Chromium at ${chromium} (scripts/install-deps test installs it)`;
  if (needsAppgen && !existsSync(appgen)) return `no headless program at ${appgen} (build the native build)`;
  return false;
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.css': 'text/css',
  '.json': 'application/json',
};

// A site's security policy that lets a page run its own files and nothing
// written inside it (no inline style or script, no eval but WebAssembly's).
export const strictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const violationPath = '/policy-violation';

// A static server of the page's folder on 127.0.0.1, on a free port; the files
// named in `hide` it answers with 404, as a folder copied in part would. With a
// `policy`, it sends it as the pages' Content-Security-Policy, and keeps what the
// browser reports that the policy refused in `violations`.
export async function serve(dir = webDir, { hide = [], policy } = {}) {
  const violations = [];
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname));
    if (request.method === 'POST' && path === violationPath) {
      const body = [];
      request.on('data', (d) => body.push(d));
      request.on('end', () => {
        try {
          violations.push(JSON.parse(Buffer.concat(body).toString('utf8'))['csp-report'] ?? {});
        } catch {
          violations.push({ unreadable: Buffer.concat(body).toString('utf8') });
        }
        response.writeHead(204).end();
      });
      return;
    }
    let file = join(dir, path);
    if (hide.includes(path.slice(1))) {
      response.writeHead(404).end();
      return;
    }
    if (!file.startsWith(dir + sep) && file !== dir) {
      response.writeHead(403).end();
      return;
    }
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
      ...(policy ? { 'Content-Security-Policy': `${policy}; report-uri ${violationPath}` } : {}),
    });
    response.end(readFileSync(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    violations,
    close: () =>
      new Promise((ok) => {
        server.close(ok);
        server.closeAllConnections(); // a browser's idle keep-alive connections too
      }),
  };
}

export const chromiumFlags = [
  '--headless',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  // Chromium will not start as root with its sandbox; users are not root.
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
];

// Chromium with a fresh profile; close() ends it and removes the profile.
export async function launchBrowser(extraFlags = []) {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = mkdtempSync(join(tmpdir(), 'kestrix-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: false, // the flags above say --headless themselves
    ignoreDefaultArgs: true,
    args: [...chromiumFlags, `--user-data-dir=${profile}`, '--window-size=1024,768', ...extraFlags, 'about:blank'],
    defaultViewport: { width: 1024, height: 768 },
  });
  const cdp = await browser.target().createCDPSession();
  return {
    browser,
    cdp,
    async close() {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// How many cases of a file run at once. Each case starts a browser of its own,
// and on a machine of two cores seven browsers at once starve the page being
// typed into: a case that types during the 11.7 s intro no longer fits in it.
export const casesAtOnce = Math.max(2, Math.floor(availableParallelism() / 2));

// The server for one test file; end() stops it.
export async function startEnvironment() {
  const server = await serve();
  return { server, end: () => server.close() };
}

// The same for the tests of a describe(): the server is there from its first
// test to its last.
export function useEnvironment() {
  const environment = {};
  before(async () => {
    environment.server = await serve();
  });
  after(async () => {
    await environment.server?.close();
  });
  return environment;
}

// One case: a Chromium of its own (a page in a background tab would be
// throttled), whose downloads go into a temporary folder of its own.
// beforeLoad(page) runs before the page is opened; `path` is added to the
// server's address (such as "?skip-intro"), or `url` is opened instead.
export async function openSession(environment, { beforeLoad, path = '', url } = {}) {
  const chrome = await launchBrowser();
  const downloads = mkdtempSync(join(tmpdir(), 'kestrix-downloads-'));
  try {
    await chrome.cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const [page] = await chrome.browser.pages();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
    });
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url ?? environment.server.url + path, { waitUntil: 'load' });
    return new Session(chrome, page, downloads, errors);
  } catch (e) {
    await chrome.close();
    rmSync(downloads, { recursive: true, force: true });
    throw e;
  }
}

export class Session {
  constructor(chrome, page, downloads, errors) {
    this.chrome = chrome;
    this.page = page;
    this.downloads = downloads;
    this.errors = errors;
  }

  async close() {
    await this.chrome.close();
    rmSync(this.downloads, { recursive: true, force: true });
  }

  // The canvas as the user sees it, drawn into a canvas of the given size
  // (by default the PC's 320x200) without smoothing: RGB bytes.
  async screen(width = screenWidth, height = screenHeight) {
    const data = await this.page.evaluate(canvasRgbInPage, width, height);
    return Buffer.from(data, 'base64');
  }

  // The program's screen at its own size: 320x200 for the graphics screen, larger
  // for the text screen. (The canvas holds it at the size it is shown.)
  canvasSize() {
    return this.page.evaluate(() => window.kestrix.screenSize);
  }

  // Waits until check(screen) gives null (a match); returns the last reason otherwise.
  async waitForScreen(check, timeoutMs) {
    const end = Date.now() + timeoutMs;
    let reason = 'never read';
    while (Date.now() < end) {
      try {
        reason = check(await this.screen());
        if (reason === null) return null;
      } catch (e) {
        // The page is being loaded anew ("Start again"): read it once it is there.
        if (!/context|navigat|detached/i.test(String(e))) throw e;
        reason = String(e);
      }
      await sleep(100);
    }
    return reason;
  }

  // The files downloaded so far, complete ones only, by name.
  downloaded() {
    return readdirSync(this.downloads).filter((f) => !f.endsWith('.crdownload'));
  }

  pendingDownloads() {
    return readdirSync(this.downloads);
  }

  async waitForDownload(name, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const all = readdirSync(this.downloads);
      if (all.includes(name) && !all.some((f) => f.endsWith('.crdownload'))) {
        return readFileSync(join(this.downloads, name));
      }
      await sleep(50);
    }
    return null;
  }

  // Whether the element can be seen (laid out and not hidden).
  visible(id) {
    return this.page.evaluate((i) => {
      const e = document.getElementById(i);
      if (!e) return false;
      const style = getComputedStyle(e);
      return !e.hidden && style.display !== 'none' && style.visibility !== 'hidden' && e.getClientRects().length > 0;
    }, id);
  }

  async waitVisible(id, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.visible(id)) return true;
      await sleep(50);
    }
    return false;
  }
}

// Notes, from the page's start, each key press as the page left it: whether
// the browser's own action for it was prevented. For beforeLoad.
export function noteKeys(page) {
  return page.evaluateOnNewDocument(() => {
    window.kestrixKeysSeen = [];
    // On the window and bubbling: after the page's own listeners.
    window.addEventListener('keydown', (e) => window.kestrixKeysSeen.push({ code: e.code, prevented: e.defaultPrevented }));
  });
}

// The browser's keys that the program uses: their own action must not happen.
export const programKeys = ['F10', 'Backspace', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Escape'];

export function keysNotPrevented(session) {
  return session.page.evaluate(
    (keys) => window.kestrixKeysSeen.filter((k) => keys.includes(k.code) && !k.prevented).map((k) => k.code),
    programKeys,
  );
}

// A golden page as RGB through its palette.
export function golden(name) {
  return readPng(readFileSync(join(goldenDir, name)));
}

// The intro picture fills rows 0-70, which the golden pages leave black.
export const goldenFirstRow = 71;

// null when the screen equals the golden page below the intro picture but for
// the cursor block (one glyph box in the cursor's colour); a reason otherwise.
export function differsFromGolden(screen, name) {
  const g = golden(name);
  const cursor = g.palette.subarray(4 * 3, 4 * 3 + 3);
  let left = screenWidth, right = -1, top = screenHeight, bottom = -1;
  for (let y = goldenFirstRow; y < screenHeight; ++y) {
    for (let x = 0; x < screenWidth; ++x) {
      const i = (y * screenWidth + x) * 3;
      const s = screen.subarray(i, i + 3), w = g.rgb.subarray(i, i + 3);
      if (s.equals(w)) continue;
      if (!s.equals(cursor)) return `${name}: pixel (${x}, ${y}) is ${[...s]}, golden ${[...w]}`;
      left = Math.min(left, x), right = Math.max(right, x);
      top = Math.min(top, y), bottom = Math.max(bottom, y);
    }
  }
  if (right - left >= 5 || bottom - top >= 7) return `${name}: more than the cursor differs`;
  return null;
}

// Runs the headless host on the given bytes in a temporary folder: the
// application file it wrote (or null), its standard output and exit status.
// It plays the intro on the real clock, so the tests start it early.
export function runHeadless(bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'kestrix-headless-'));
  return new Promise((ok, fail) => {
    const child = spawn(appgen, ['--headless'], { cwd: dir, stdio: ['pipe', 'pipe', 'inherit'] });
    const output = [];
    const timer = setTimeout(() => child.kill('SIGKILL'), 60000);
    child.stdout.on('data', (d) => output.push(d));
    child.on('error', fail);
    child.on('close', (status) => {
      clearTimeout(timer);
      const file = join(dir, 'kestrix.app');
      const application = existsSync(file) ? readFileSync(file) : null;
      rmSync(dir, { recursive: true, force: true });
      ok({ status, output: Buffer.concat(output).toString('latin1'), application });
    });
    child.stdin.end(Buffer.from(bytes, 'latin1'));
  });
}

export { readPng, sleep };
