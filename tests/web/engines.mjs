// The three browser engines that the page must run in, behind one small
// interface, so that a test says once what a person does and each engine does
// it: Chromium and Firefox ESR driven by puppeteer-core (Firefox through
// WebDriver BiDi), and WebKitGTK's MiniBrowser driven by WebKitWebDriver over
// the plain W3C WebDriver protocol under an X server of the test's own.
//
// An engine is { name, missing() (why it cannot run here, or false), launch() }.
// launch() gives a Browser with open(url) (a fresh page: a Tab of its own),
// pid (the process that all of the browser's processes descend from) and
// close(); a Tab has evaluate(fn, ...args), type(text), press(key),
// waitForDownload(name), downloaded(), visible(id), screenshot() (a PNG of the
// window's contents) and the same screen reading as the Chromium tests' Session.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { canvasRgbInPage, chromium, launchBrowser, screenHeight, screenWidth } from './harness.mjs';

const firefox = process.env.KESTRIX_FIREFOX ?? '/usr/bin/firefox-esr';
const webkitDriver = process.env.KESTRIX_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const miniBrowser =
  process.env.KESTRIX_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const xvfb = '/usr/bin/Xvfb';

// A file still being written by the browser.
const partial = (f) => f.endsWith('.crdownload') || f.endsWith('.part') || f.endsWith('.download');

// What every engine's tab shares: reading the screen and the downloads.
class Tab {
  // downloads(): the folder that the browser saves into.
  constructor(downloads) {
    this.downloadDir = downloads;
  }

  // The canvas as the user sees it, at the given size without smoothing: RGB bytes.
  async screen(width = screenWidth, height = screenHeight) {
    const data = await this.evaluate(canvasRgbInPage, width, height);
    return Buffer.from(data, 'base64');
  }

  async waitForScreen(check, timeoutMs) {
    const end = Date.now() + timeoutMs;
    let reason = 'never read';
    while (Date.now() < end) {
      reason = check(await this.screen());
      if (reason === null) return null;
      await sleep(150);
    }
    return reason;
  }

  async waitFor(fn, timeoutMs, ...args) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.evaluate(fn, ...args)) return true;
      await sleep(100);
    }
    return false;
  }

  // The files downloaded so far (and being downloaded), by name.
  downloaded() {
    const dir = this.downloadDir();
    if (!existsSync(dir)) return [];
    return readdirSync(dir).filter((f) => !f.startsWith('.') && f !== 'Downloads');
  }

  async waitForDownload(name, timeoutMs = 15000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const all = this.downloaded();
      if (all.includes(name) && !all.some(partial)) return readFileSync(join(this.downloadDir(), name));
      await sleep(100);
    }
    return null;
  }

  // Whether the element of that id can be seen (laid out and not hidden).
  visible(id) {
    return this.evaluate((i) => {
      const e = document.getElementById(i);
      return !!e && !e.closest('[hidden]') && getComputedStyle(e).visibility !== 'hidden' && e.getClientRects().length > 0;
    }, id);
  }

  // Types printable text and presses the keys of a headless script's other bytes.
  async typeBytes(bytes) {
    const keyOfByte = { '\r': 'Enter', '\x7f': 'F10', '\x08': 'Backspace', '\x1b': 'Escape' };
    let text = '';
    for (const c of bytes) {
      if (keyOfByte[c]) {
        if (text) await this.type(text);
        text = '';
        await this.press(keyOfByte[c]);
      } else {
        text += c;
      }
    }
    if (text) await this.type(text);
  }
}

// --- Chromium and Firefox: puppeteer-core ---

class PuppeteerTab extends Tab {
  constructor(page, downloads) {
    super(downloads);
    this.page = page;
  }
  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }
  type(text) {
    return this.page.keyboard.type(text);
  }
  press(key) {
    return this.page.keyboard.press(key);
  }
  // The window's contents as a PNG.
  async screenshot() {
    return Buffer.from(await this.page.screenshot());
  }
  async close() {
    await this.page.close().catch(() => {});
  }
}

const chromiumEngine = {
  name: 'Chromium',
  missing: () => (existsSync(chromium) ? false : `no Chromium at ${chromium} (Debian package chromium)`),
  async launch() {
    const chrome = await launchBrowser();
    const downloads = mkdtempSync(join(tmpdir(), 'kestrix-downloads-'));
    await chrome.cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    return {
      pid: chrome.browser.process().pid,
      async open(url) {
        // A tab of its own is throttled in the background: one at a time.
        const page = await chrome.browser.newPage();
        await page.goto(url, { waitUntil: 'load' });
        rmSync(downloads, { recursive: true, force: true });
        mkdirSync(downloads);
        return new PuppeteerTab(page, () => downloads);
      },
      async close() {
        await chrome.close();
        rmSync(downloads, { recursive: true, force: true });
      },
    };
  },
};

const firefoxEngine = {
  name: 'Firefox',
  missing: () => (existsSync(firefox) ? false : `no Firefox at ${firefox} (Debian package firefox-esr)`),
  async launch() {
    const { default: puppeteer } = await import('puppeteer-core');
    const downloads = mkdtempSync(join(tmpdir(), 'kestrix-downloads-'));
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: firefox,
      headless: true,
      defaultViewport: { width: 1024, height: 768 },
      extraPrefsFirefox: {
        'browser.download.dir': downloads,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream,image/png',
        'browser.download.start_downloads_in_tmp_dir': false,
      },
    });
    return {
      pid: browser.process().pid,
      async open(url) {
        const page = await browser.newPage();
        await page.goto(url, { waitUntil: 'load' });
        for (const f of readdirSync(downloads)) rmSync(join(downloads, f), { recursive: true, force: true });
        return new PuppeteerTab(page, () => downloads);
      },
      async close() {
        await browser.close().catch(() => {});
        rmSync(downloads, { recursive: true, force: true });
      },
    };
  },
};

// --- WebKit: WebKitWebDriver and MiniBrowser, plain WebDriver over HTTP ---

async function freePort() {
  const server = createServer();
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}

// The W3C WebDriver keys for puppeteer's key names.
const webDriverKeys = {
  Enter: '\uE007',
  Backspace: '\uE003',
  Escape: '\uE00C',
  Tab: '\uE004',
  PageUp: '\uE00E',
  PageDown: '\uE00F',
  ArrowUp: '\uE013',
  ArrowDown: '\uE015',
  F10: '\uE03A',
  Space: ' ',
};

class WebDriverTab extends Tab {
  constructor(call, downloads) {
    super(downloads);
    this.call = call;
  }
  evaluate(fn, ...args) {
    return this.call('POST', '/execute/sync', {
      script: `return (${fn.toString()}).apply(null, arguments);`,
      args,
    });
  }
  async keys(values) {
    const actions = values.flatMap((value) => [
      { type: 'keyDown', value },
      { type: 'keyUp', value },
    ]);
    await this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }
  type(text) {
    return this.keys([...text]);
  }
  press(key) {
    const value = webDriverKeys[key] ?? (key.length === 1 ? key : null);
    if (!value) throw new Error(`no WebDriver key for ${key}`);
    return this.keys([value]);
  }
  async screenshot() {
    return Buffer.from(await this.call('GET', '/screenshot'), 'base64');
  }
  async close() {}
}

const webkitEngine = {
  name: 'WebKit',
  missing() {
    if (!existsSync(webkitDriver)) return `no ${webkitDriver} (Debian package webkit2gtk-driver)`;
    if (!existsSync(miniBrowser)) return `no MiniBrowser at ${miniBrowser} (Debian package libwebkit2gtk-4.1-0)`;
    if (!existsSync(xvfb)) return 'no Xvfb (Debian package xvfb)';
    return false;
  },
  async launch() {
    const home = mkdtempSync(join(tmpdir(), 'kestrix-webkit-'));
    const children = [];
    const stop = async () => {
      for (const c of children.reverse()) c.kill('SIGTERM');
      await sleep(200);
      rmSync(home, { recursive: true, force: true });
    };
    try {
      // An X server of its own: -displayfd names the display once it is ready.
      const x = spawn(xvfb, ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
        stdio: ['ignore', 'pipe', 'ignore'],
      });
      children.push(x);
      const display = await new Promise((ok, fail) => {
        x.stdout.once('data', (d) => ok(`:${String(d).trim()}`));
        x.once('exit', () => fail(new Error('Xvfb did not start')));
      });
      const port = await freePort();
      // Downloads go to the driver's HOME.
      const env = { ...process.env, DISPLAY: display, HOME: home, XDG_DOWNLOAD_DIR: join(home, 'Downloads') };
      const driver = spawn(webkitDriver, [`--port=${port}`], { env, stdio: 'ignore' });
      children.push(driver);
      const base = `http://127.0.0.1:${port}`;
      const request = async (method, path, body) => {
        const response = await fetch(base + path, {
          method,
          headers: { 'Content-Type': 'application/json' },
          body: body === undefined ? undefined : JSON.stringify(body),
        });
        const reply = await response.json();
        if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(reply.value)}`);
        return reply.value;
      };
      for (let i = 0; ; ++i) {
        try {
          await request('GET', '/status');
          break;
        } catch (e) {
          if (i > 100) throw e;
          await sleep(100);
        }
      }
      const session = await request('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
          },
        },
      });
      const call = (method, path, body) => request(method, `/session/${session.sessionId}${path}`, body);
      await call('POST', '/window/rect', { width: 1024, height: 768 }).catch(() => {});
      return {
        pid: driver.pid,
        async open(url) {
          await call('POST', '/url', { url });
          // WebKitGTK saves into HOME's Downloads folder where there is one, else into HOME.
          for (const dir of [home, join(home, 'Downloads')]) {
            if (!existsSync(dir)) continue;
            for (const f of readdirSync(dir)) {
              if (!f.startsWith('.') && f !== 'Downloads') rmSync(join(dir, f), { recursive: true, force: true });
            }
          }
          return new WebDriverTab(call, () => (existsSync(join(home, 'Downloads')) ? join(home, 'Downloads') : home));
        },
        async close() {
          await request('DELETE', `/session/${session.sessionId}`).catch(() => {});
          await stop();
        },
      };
    } catch (e) {
      await stop();
      throw e;
    }
  },
};

export const engines = [chromiumEngine, firefoxEngine, webkitEngine];
