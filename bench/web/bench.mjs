// The page as a user meets it from a local server: what it costs to fetch (the
// page of several files, and the page in one file), how soon the intro shows,
// how soon a key shows, and what the tab costs while the editor waits; in
// headless Chromium in detail, then in Firefox ESR and WebKit as far as each can
// be measured there (tests/web/engines.mjs). Prints a Markdown table, the one
// that BENCHMARKS.md records under "The browser".
//
// Usage: node bench/web/bench.mjs [WEB_DIR]   (default build-web/web)
// Needs: the web build, npm ci (puppeteer-core) and Debian's chromium; Firefox
// ESR and WebKit (firefox-esr, webkit2gtk-driver, xvfb) where they are installed.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { cpus, loadavg, totalmem } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

if (process.argv[2]) process.env.KESTRIX_WEB_DIR = process.argv[2];
const { chromium, differsFromGolden, golden, goldenFirstRow, missing, openSession, sleep, startEnvironment, tickMs, webDir } =
  await import('../../tests/web/harness.mjs');
const { engines } = await import('../../tests/web/engines.mjs');

const note = (text) => process.stderr.write(`bench/web: ${text}\n`);
const why = missing();
if (why) {
  note(why);
  process.exit(1);
}

const rows = [];
const row = (measure, figure, budget, met, host = 'browser (Chromium)') => rows.push(`| ${measure} | ${host} | ${figure} | ${budget} | ${met} |`);
const yes = (ok) => (ok ? 'yes' : '**no**');
const quantile = (values, q) => {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil(q * s.length) - 1)];
};
const median = (values) => quantile(values, 0.5);
const ms = (v) => v.toFixed(1);

// --- Size: every file of the page, gzip-compressed as a web server sends it ---
const singleFile = 'kestrix-appgen.html';
{
  const files = readdirSync(webDir).filter((f) => !f.startsWith('.') && f !== singleFile);
  let raw = 0, gzip = 0;
  const each = [];
  for (const f of files) {
    const bytes = readFileSync(join(webDir, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += z;
    each.push(`${f} ${(z / 1024).toFixed(1)}`);
  }
  const kib = gzip / 1024;
  row(`page, script and module, gzip -9 (${files.length} files: ${each.join(', ')} KiB)`,
    `${kib.toFixed(1)} KiB (${(raw / 1024).toFixed(1)} KiB uncompressed)`, '≤ 64 KiB', yes(kib <= 64));
  const one = readFileSync(join(webDir, singleFile));
  const oneRaw = one.length / 1024, oneGzip = gzipSync(one, { level: 9 }).length / 1024;
  row(`the page in one file (${singleFile}), gzip -9 / as it is`, `${oneGzip.toFixed(1)} / ${oneRaw.toFixed(1)} KiB`,
    '≤ 80 / ≤ 400 KiB', yes(oneGzip <= 80 && oneRaw <= 400));
}

// CPU seconds that a process and its threads have used so far, to the nanosecond
// (/proc/PID/stat counts in hundredths of a second); 0 for a process gone.
function cpuSeconds(pid) {
  let ns = 0;
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      try {
        ns += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      } catch {
        // the thread has ended
      }
    }
  } catch {
    // the process has ended
  }
  return ns / 1e9;
}

// For each key, the time to the first frame put after it and before the next key;
// `lost`: keys with no frame in that time.
function keyToFrame(keyTimes, putTimes) {
  const latencies = [];
  let lost = 0;
  for (const [i, t] of keyTimes.entries()) {
    const next = keyTimes[i + 1] ?? Infinity;
    const shown = putTimes.find((p) => p >= t && p < next);
    if (shown === undefined) ++lost;
    else latencies.push(shown - t);
  }
  return { latencies, lost };
}

// A process and all that descend from it.
function processTree(root) {
  const parents = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      parents.set(Number(d), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone
    }
  }
  const tree = [root];
  for (let i = 0; i < tree.length; ++i) {
    for (const [pid, parent] of parents) if (parent === tree[i]) tree.push(pid);
  }
  return tree;
}

// The memory of a process and all that descend from it: the sum of what each
// holds alone (private pages, /proc/PID/smaps_rollup), in MiB. (Proportional set
// sizes would change with every other Chromium on the machine that shares pages.)
function treeMemoryMiB(root) {
  let kib = 0;
  for (const pid of processTree(root)) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      for (const field of ['Private_Clean', 'Private_Dirty']) {
        kib += Number(new RegExp(`^${field}:\\s+(\\d+)`, 'm').exec(rollup)?.[1] ?? 0);
      }
    } catch {
      // gone
    }
  }
  return kib / 1024;
}

// What the tab costs in memory: a fresh Chromium with the page on page 1, idle
// for 5 s, against the same Chromium on about:blank (each the median of three).
async function tabMemory() {
  const { launchBrowser } = await import('../../tests/web/harness.mjs');
  const measure = async (url) => {
    const chrome = await launchBrowser();
    try {
      const [page] = await chrome.browser.pages();
      await page.goto(url, { waitUntil: 'load' });
      if (url !== 'about:blank') await page.waitForFunction(() => window.kestrix?.formShown, { timeout: 10000 });
      await sleep(5000);
      return treeMemoryMiB(chrome.browser.process().pid);
    } finally {
      await chrome.close();
    }
  };
  const pages = [], blanks = [];
  for (let i = 0; i < 3; ++i) {
    pages.push(await measure(environment.server.url + '?skip-intro'));
    blanks.push(await measure('about:blank'));
  }
  const tab = median(pages), blank = median(blanks);
  row('memory: every process of a Chromium with the page on page 1, less the same on about:blank (private memory, /proc smaps_rollup; median of 3)',
    `${(tab - blank).toFixed(1)} MiB (${tab.toFixed(1)} and ${blank.toFixed(1)} MiB)`, '≤ 40 MB', yes((tab - blank) * 1.048576 <= 40));
}

const environment = await startEnvironment();
try {
  // --- First intro frame: the first display refresh whose canvas is not black ---
  const firstLit = () => {
    window.kestrixFirstLit = null;
    const copy = document.createElement('canvas');
    const g = copy.getContext('2d', { willReadFrequently: true });
    const look = () => {
      const shown = document.getElementById('screen');
      if (shown && shown.width > 0) {
        copy.width = shown.width;
        copy.height = shown.height;
        g.drawImage(shown, 0, 0);
        const px = new Uint32Array(g.getImageData(0, 0, copy.width, copy.height).data.buffer);
        if (px.some((v) => (v & 0xffffff) !== 0)) {
          window.kestrixFirstLit = performance.now(); // from the start of the navigation
          return;
        }
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  };
  const starts = [];
  const runs = 10;
  note(`first intro frame (${runs} page loads)`);
  for (let i = 0; i < runs; ++i) {
    const session = await openSession(environment, { beforeLoad: (page) => page.evaluateOnNewDocument(firstLit) });
    try {
      await session.page.waitForFunction(() => window.kestrixFirstLit !== null, { timeout: 10000 });
      starts.push(await session.page.evaluate(() => window.kestrixFirstLit));
    } finally {
      await session.close();
    }
  }
  row(`navigation start to first intro frame on the canvas, median / max (${runs} loads, a fresh Chromium each)`,
    `${ms(median(starts))} / ${ms(Math.max(...starts))} ms`, '≤ 300 ms', yes(Math.max(...starts) <= 300));

  // --- The intro, the fade, key latency and idle CPU, in one page ---
  // Notes when each key event reached the page and when each frame was put on
  // the canvas with pixels other than the last one's: whether anything shows
  // below the intro picture (the form), and a pixel of the labels, whose colour fades in.
  const watchFrames = (formRow, labelPixel) => {
    window.kestrixKeys = [];
    window.kestrixPuts = [];
    window.kestrixFrames = [];
    window.addEventListener('keydown', (e) => window.kestrixKeys.push(e.timeStamp), true);
    const put = CanvasRenderingContext2D.prototype.putImageData;
    let last = null;
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
      put.call(this, image, ...rest);
      const now = performance.now();
      const px = new Uint32Array(image.data.buffer, image.data.byteOffset, image.data.length >> 2);
      let changed = last === null || last.length !== px.length;
      for (let i = 0; !changed && i < px.length; ++i) changed = px[i] !== last[i];
      if (!changed) return;
      last = px.slice();
      window.kestrixPuts.push(now);
      if (window.kestrixFrames.length < 1000 && image.width === 320) {
        const lit = px.some((v) => (v & 0xffffff) !== 0);
        const form = px.subarray(formRow * 320).some((v) => (v & 0xffffff) !== 0);
        window.kestrixFrames.push({ t: now, lit, form, label: px[labelPixel] & 0xffffff });
      }
    };
  };
  note('the intro and the fade, key latency (200 keys) and CPU while the editor waits (10 s)');
  const labelPixel = golden('page_1.png').indices.indexOf(255, goldenFirstRow * 320);
  const session = await openSession(environment, {
    beforeLoad: (page) => page.evaluateOnNewDocument(watchFrames, goldenFirstRow, labelPixel),
  });
  try {
    const reason = await session.waitForScreen((s) => differsFromGolden(s, 'page_1.png'), 40000);
    if (reason) throw new Error(`page 1 not shown: ${reason}`);
    await sleep(500);

    const { frames, refresh } = await session.page.evaluate(() => ({
      frames: window.kestrixFrames,
      refresh: window.kestrix?.refreshPeriod ?? 1000 / 60,
    }));
    const first = frames.find((f) => f.lit), form = frames.findIndex((f) => f.form);
    const introFrames = frames.filter((f) => f.lit && !f.form).length;
    const ticks = (frames[form].t - first.t) / tickMs;
    row(`intro: first frame to the form on the canvas, in ticks of the PC's clock (${introFrames} frames)`,
      `${ticks.toFixed(2)} ticks, ${((frames[form].t - first.t) / 1000).toFixed(3)} s`, '213–214 ticks',
      yes(ticks > 212.7 && ticks < 214.3));
    const fade = frames.slice(form);
    const shades = new Set(fade.map((f) => f.label)).size;
    const fadeMs = fade.at(-1).t - fade[0].t;
    row('fade: shades of the labels put on the canvas, length', `${shades} shades in ${fade.length} frames, ` +
      `${(fadeMs / refresh).toFixed(1)} refreshes (${(fadeMs / 1000).toFixed(3)} s)`, '—', '—');

    const cdp = session.chrome.cdp;
    const processes = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
    const renderers = (await processes()).filter((p) => p.type === 'renderer').map((p) => p.id);
    const others = (await processes()).filter((p) => p.type !== 'renderer');
    const page = await session.page.createCDPSession();
    await page.send('Performance.enable');
    const taskSeconds = async () =>
      (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const idleSeconds = 10;
    const r0 = renderers.map(cpuSeconds), o0 = others.map((p) => cpuSeconds(p.id)), k0 = await taskSeconds();
    const t0 = performance.now();
    await sleep(idleSeconds * 1000);
    const wall = (performance.now() - t0) / 1000;
    const r1 = renderers.map(cpuSeconds), o1 = others.map((p) => cpuSeconds(p.id)), k1 = await taskSeconds();
    const sum = (a) => a.reduce((x, y) => x + y, 0);
    const renderer = (100 * (sum(r1) - sum(r0))) / wall;
    const rest = (100 * (sum(o1) - sum(o0))) / wall;
    const tasks = (100 * (k1 - k0)) / wall;
    row(`CPU while the editor waits for a key, ${idleSeconds} s: the renderers (${renderers.length} processes, the tab's among them; /proc schedstat)`,
      `${renderer.toFixed(3)} % of one core`, '< 1 %', yes(renderer < 1));
    row('the same: the renderer main thread\'s tasks (Performance.getMetrics TaskDuration); the browser and GPU processes',
      `${tasks.toFixed(3)} %; ${rest.toFixed(2)} % of one core (${others.map((p) => p.type).join(', ')})`, '—', '—');

    // Key to changed canvas: a character and then Backspace, 100-300 ms apart.
    const keys = 200;
    const before = await session.page.evaluate(() => [window.kestrixKeys.length, window.kestrixPuts.length]);
    for (let i = 0; i < keys; ++i) {
      await session.page.keyboard.press(i % 2 === 0 ? 'x' : 'Backspace');
      await sleep(100 + Math.random() * 200);
    }
    await sleep(300);
    const { keyTimes, putTimes, frameGap } = await session.page.evaluate(
      (k, p) => ({
        keyTimes: window.kestrixKeys.slice(k),
        putTimes: window.kestrixPuts.slice(p),
        frameGap: window.kestrix?.refreshPeriod ?? 1000 / 60,
      }),
      ...before,
    );
    const { latencies, lost } = keyToFrame(keyTimes, putTimes);
    const p99 = quantile(latencies, 0.99);
    row(`key to changed canvas pixels, p50 / p99 / max (${keyTimes.length} keys, x and Backspace, 100–300 ms apart; from the key event's time stamp)`,
      `${ms(median(latencies))} / ${ms(p99)} / ${ms(Math.max(...latencies))} ms, ${lost} without a change`,
      'p99 ≤ 16.7 ms', yes(p99 <= 16.7 && lost === 0));
    row('the display refresh the page measured', `${frameGap.toFixed(2)} ms`, '—', '—');
  } finally {
    await session.close();
  }

  note('Chromium: memory of the tab, against an empty tab');
  await tabMemory();

  // --- Firefox and WebKit: the same budgets, measured through the page itself ---
  for (const engine of engines.filter((e) => e.name !== 'Chromium')) {
    const absent = engine.missing();
    if (absent) {
      note(`${engine.name}: not measured, ${absent}`);
      continue;
    }
    note(`${engine.name}: first intro frame (${runs} loads), key latency (100 keys), CPU while the editor waits (10 s)`);
    const browser = await engine.launch();
    try {
      const firsts = [];
      for (let i = 0; i < runs; ++i) {
        const tab = await browser.open(environment.server.url + '?load=' + i);
        if (!(await tab.waitFor(() => window.kestrix?.firstPictureTime !== null, 10000))) throw new Error('no intro frame');
        firsts.push(await tab.evaluate(() => window.kestrix.firstPictureTime));
        await tab.close();
      }
      row(`navigation start to first intro frame on the canvas, median / max (${runs} loads, one ${engine.name})`,
        `${ms(median(firsts))} / ${ms(Math.max(...firsts))} ms`, '≤ 300 ms', yes(Math.max(...firsts) <= 300), `browser (${engine.name})`);

      // The processes that run pages (as the renderers in Chromium), and beside them
      // every process of the browser, whose parent does the remote control's work;
      // then the same on an empty page. Each after 5 s to settle: a browser that has
      // just closed tabs is busy for a while.
      const pagesProcess = { Firefox: /-isForBrowser/, WebKit: /WebKitWebProcess/ }[engine.name];
      const idleCpu = async () => {
        await sleep(5000);
        const tree = processTree(browser.pid);
        const pages = tree.filter((pid) => {
          try {
            return pagesProcess.test(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
          } catch {
            return false;
          }
        });
        const c0 = tree.map(cpuSeconds), t0 = performance.now();
        await sleep(10000);
        const c1 = tree.map(cpuSeconds), wall = (performance.now() - t0) / 1000;
        // A process that ended meanwhile counts for nothing.
        const used = (which) =>
          (100 * tree.reduce((sum, pid, i) => sum + (which.includes(pid) && c1[i] >= c0[i] ? c1[i] - c0[i] : 0), 0)) / wall;
        return { pages: used(pages), all: used(tree), count: pages.length, processes: tree.length };
      };
      let tab = await browser.open(environment.server.url + '?skip-intro');
      if (!(await tab.waitFor(() => window.kestrix?.formShown, 10000))) throw new Error('page 1 not shown');
      const waiting = await idleCpu();
      await tab.close();
      const blank = await browser.open('about:blank');
      const empty = await idleCpu();
      await blank.close();
      row(`CPU while the editor waits for a key, 10 s: the processes that run pages (${waiting.count}; /proc schedstat); ` +
        `every process of the browser (${waiting.processes}); both on about:blank`,
        `${waiting.pages.toFixed(3)} % of one core; ${waiting.all.toFixed(3)} %; ${empty.pages.toFixed(3)} % and ${empty.all.toFixed(3)} %`,
        '< 1 %', yes(waiting.pages < 1), `browser (${engine.name})`);
      tab = await browser.open(environment.server.url + '?skip-intro');
      if (!(await tab.waitFor(() => window.kestrix?.formShown, 10000))) throw new Error('page 1 not shown');

      // Key to changed canvas, timed in the page: the key event's time stamp to the frame put.
      await tab.evaluate(() => {
        window.kestrixKeys = [];
        window.kestrixPuts = [];
        addEventListener('keydown', (e) => window.kestrixKeys.push(e.timeStamp), true);
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          put.apply(this, args);
          window.kestrixPuts.push(performance.now());
        };
      });
      for (let i = 0; i < 100; ++i) {
        await tab.press(i % 2 === 0 ? 'x' : 'Backspace');
        await sleep(100 + Math.random() * 200);
      }
      await sleep(300);
      const { keyTimes, putTimes } = await tab.evaluate(() => ({ keyTimes: window.kestrixKeys, putTimes: window.kestrixPuts }));
      const { latencies, lost } = keyToFrame(keyTimes, putTimes);
      const p99 = quantile(latencies, 0.99);
      row(`key to canvas, p50 / p99 / max (${keyTimes.length} keys, x and Backspace, 100–300 ms apart)`,
        `${ms(median(latencies))} / ${ms(p99)} / ${ms(Math.max(...latencies))} ms, ${lost} without a frame`,
        'p99 ≤ 16.7 ms', yes(p99 <= 16.7 && lost === 0), `browser (${engine.name})`);
      await tab.close();
    } finally {
      await browser.close();
    }
  }
} finally {
  await environment.end();
}

const load = loadavg().map((v) => v.toFixed(2)).join(' ');
console.log(`Machine: ${cpus().length} cores, ${cpus()[0].model.trim()}, ${(totalmem() / 2 ** 30).toFixed(0)} GiB memory; ` +
  `${execFileSync(chromium, ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim()}, ` +
  `Node.js ${process.version}; load average ${load} at the end`);
console.log('');
console.log('| Measure | Host | Figure | Budget | Met |');
console.log('|---|---|---|---|---|');
for (const r of rows) console.log(r);
