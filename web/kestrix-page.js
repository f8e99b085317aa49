// The page around the program. The program (kestrix-appgen.js and .wasm, built
// from src/hosts/browser) runs on this page's thread and calls the functions of
// `page` below (through page_bridge.js): to show a frame, to wait for a key or a
// frame, to write console text, to hand over the saved file and to say that it
// has ended. The page hands key events and its buttons to the program through
// the module's exports kx_key_down and kx_text_input.
//
// Elements, by id: the canvas "screen"; the buttons "save", "quit", "page-up",
// "page-down", "screenshot", "fullscreen" and "start-again" (shown once the
// program has ended); "closing-text", the console's text (the closing
// instructions) as selectable text; "message", what the page has to say
// (loading, a missing WebAssembly, a failure).
//
// For tests, window.kestrix is a read-only view of what the page does not
// show: `state` ("loading", "running", "ended" or "failed"), `exitStatus` (once
// ended), `framesShown` (frames drawn on the canvas so far), `frameTimes` (when
// each was drawn, performance.now() in milliseconds; the first 10000) and
// `refreshPeriod` (the display's frame time in milliseconds, as measured).
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const closingText = document.getElementById('closing-text');
  const message = document.getElementById('message');
  const typing = document.getElementById('typing');
  const startAgain = document.getElementById('start-again');
  const fullscreenButton = document.getElementById('fullscreen');

  let state = 'loading';
  let exitStatus = null;
  let framesShown = 0;
  const frameTimes = [];
  let screenshots = 0;

  // --- The display's refresh, measured from the first frames of the page ---
  let refreshPeriod = 1000 / 60;
  (function measureRefresh() {
    const times = [];
    function frame(t) {
      times.push(t);
      if (times.length < 21) {
        requestAnimationFrame(frame);
        return;
      }
      const gaps = times.slice(1).map((t1, i) => t1 - times[i]).sort((a, b) => a - b);
      const median = gaps[gaps.length >> 1];
      if (median >= 4 && median <= 50) refreshPeriod = median;
    }
    requestAnimationFrame(frame);
  })();

  // --- The screen: sharp pixels in the monitor's 4:3 shape, as large as the stage allows ---
  // The box is a whole multiple of 320x240 when that fills most of the stage, and
  // the same for the graphics and the text screen, so that it keeps its place
  // when the mode changes.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const width = Math.floor(stage.clientWidth * dpr);
    const height = Math.floor(stage.clientHeight * dpr);
    let w, h;
    if (width * 3 <= height * 4) {
      w = width;
      h = Math.floor((width * 3) / 4);
    } else {
      h = height;
      w = Math.floor((height * 4) / 3);
    }
    const multiple = Math.floor(w / 320);
    if (multiple >= 1 && 320 * multiple >= 0.8 * w) {
      w = 320 * multiple;
      h = 240 * multiple;
    }
    canvas.style.width = w / dpr + 'px';
    canvas.style.height = h / dpr + 'px';
  }
  new ResizeObserver(layout).observe(stage);
  document.addEventListener('fullscreenchange', () => {
    fullscreenButton.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });
  layout();

  // --- Waking the program: a key or a button, a deadline, or the next frame ---
  let wakeWaiter = null;
  function wakeProgram() {
    if (wakeWaiter) wakeWaiter();
  }

  const page = {
    show(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      if (framesShown++ < 10000) frameTimes.push(performance.now());
    },
    waitForEvent(ms, wake) {
      let timer = 0;
      wakeWaiter = () => {
        wakeWaiter = null;
        clearTimeout(timer);
        wake();
      };
      if (ms >= 0) timer = setTimeout(wakeWaiter, Math.ceil(ms));
    },
    waitForFrame(ms, wake) {
      let done = false;
      let frame = 0;
      let timer = 0;
      const finish = () => {
        if (done) return;
        done = true;
        cancelAnimationFrame(frame);
        clearTimeout(timer);
        wake();
      };
      // A hidden page shows no frames: the deadline alone wakes the program.
      if (!document.hidden) frame = requestAnimationFrame(finish);
      timer = setTimeout(finish, Math.ceil(ms));
    },
    refreshPeriod() {
      return refreshPeriod;
    },
    consoleWrite(text) {
      closingText.textContent += text;
      closingText.hidden = closingText.textContent.trim() === '';
    },
    download(name, bytes) {
      saveBlob(new Blob([bytes], { type: 'application/octet-stream' }), name);
      message.textContent = name + ' (' + bytes.length + ' bytes) went to your downloads.';
    },
    programEnded(status) {
      state = 'ended';
      exitStatus = status;
      for (const id of ['save', 'quit', 'page-up', 'page-down']) {
        document.getElementById(id).disabled = true;
      }
      startAgain.hidden = false;
      startAgain.focus({ preventScroll: true });
    },
  };

  function saveBlob(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // --- Keys: every key event goes to the program while it runs ---
  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
           (e.getModifierState && e.getModifierState('NumLock') ? 8 : 0);
  }
  // Calls an export of the program at once, its strings on the stack. (ccall
  // answers with a Promise while the program is suspended in a wait, which is too
  // late to prevent the browser's own action for a key.)
  function callProgram(name, ...args) {
    const stack = Module.stackSave();
    try {
      const cArgs = args.map((a) => {
        if (typeof a !== 'string') return a;
        const size = a.length * 4 + 1;
        const at = Module.stackAlloc(size);
        Module.stringToUTF8(a, at, size);
        return at;
      });
      return Module['_' + name](...cArgs);
    } finally {
      Module.stackRestore(stack);
    }
  }
  function pressKey(code, key, mods) {
    if (state !== 'running') return 0;
    const use = callProgram('kx_key_down', code, key, mods);
    if (use) wakeProgram();
    return use;
  }
  function typeText(text) {
    if (state !== 'running' || !text) return;
    callProgram('kx_text_input', text);
    wakeProgram();
  }
  document.addEventListener('keydown', (e) => {
    // The system's and the browser's own shortcuts (Cmd on a Mac), and text that
    // an input method is still composing: that arrives through the typing field.
    if (e.metaKey || e.isComposing || e.keyCode === 229) return;
    if (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ')) return;
    // The host's own keys, as in the window: Alt+Enter for full screen, PrintScreen
    // for a screenshot; the program does not see them.
    if (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')) {
      if (!e.repeat) toggleFullscreen();
      e.preventDefault();
      return;
    }
    if (e.code === 'PrintScreen') {
      if (!e.repeat) saveScreenshot();
      e.preventDefault();
      return;
    }
    if (pressKey(e.code, e.key, modifiers(e)) === 1) e.preventDefault();
  });

  // Pasted text is typed, character by character, as the keys would type it.
  document.addEventListener('paste', (e) => {
    if (state !== 'running' || !e.clipboardData) return;
    typeText(e.clipboardData.getData('text/plain').replace(/[\r\n]+/g, ' ').trim());
    e.preventDefault();
  });

  // An on-screen keyboard types into the hidden field; its text goes to the program.
  typing.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      pressKey('Backspace', 'Backspace', 0);
      e.preventDefault();
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      pressKey('Enter', 'Enter', 0);
      e.preventDefault();
    }
  });
  typing.addEventListener('input', (e) => {
    if (e.isComposing) return;
    typeText(typing.value);
    typing.value = '';
  });
  typing.addEventListener('compositionend', () => {
    typeText(typing.value);
    typing.value = '';
  });
  // On the click that ends a tap, so that the tap's own mouse events do not take the focus back.
  stage.addEventListener('click', (e) => {
    if (e.pointerType === 'touch' || e.pointerType === 'pen') {
      typing.focus({ preventScroll: true });
    } else {
      canvas.focus({ preventScroll: true });
    }
  });

  // --- The buttons: the keys that a browser or a touch screen makes awkward ---
  const buttonKeys = { save: 'F10', quit: 'Escape', 'page-up': 'PageUp', 'page-down': 'PageDown' };
  for (const [id, key] of Object.entries(buttonKeys)) {
    const button = document.getElementById(id);
    // A click leaves the focus where it was, so that typing goes on.
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => pressKey(key, key, 0));
  }
  const screenshotButton = document.getElementById('screenshot');
  screenshotButton.addEventListener('mousedown', (e) => e.preventDefault());
  screenshotButton.addEventListener('click', saveScreenshot);
  fullscreenButton.addEventListener('mousedown', (e) => e.preventDefault());
  fullscreenButton.addEventListener('click', toggleFullscreen);
  function saveScreenshot() {
    // The canvas holds the screen at its own size: 320x200, or 640x400 for text.
    canvas.toBlob((blob) => {
      if (blob) saveBlob(blob, 'screenshot-' + ++screenshots + '.png');
    }, 'image/png');
  }
  // No keyboard lock in full screen: Escape leaves it as on any page, rather than
  // end the program at once and lose the answers.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.fullscreenEnabled) {
      stage.requestFullscreen().catch(() => {});
    }
  }
  if (!document.fullscreenEnabled) fullscreenButton.hidden = true;
  startAgain.addEventListener('click', () => location.reload());

  function fail(text) {
    state = 'failed';
    message.textContent = text;
    for (const button of document.querySelectorAll('#controls button')) button.disabled = true;
  }

  window.kestrix = Object.freeze({
    get state() { return state; },
    get exitStatus() { return exitStatus; },
    get framesShown() { return framesShown; },
    get frameTimes() { return frameTimes.slice(); },
    get refreshPeriod() { return refreshPeriod; },
  });

  // --- The program ---
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the application generator needs. ' +
         'Please open this page in a current browser.');
    return;
  }
  // A page opened from a file may never get its module: Chromium refuses to fetch
  // it, without an error that the page could catch.
  const fromFileHint = 'A browser may refuse to load the program from a file: serve this ' +
    'folder instead, for example with python3 -m http.server, and open http://localhost:8000/.';
  message.textContent = location.protocol === 'file:' ? 'Loading… ' + fromFileHint : 'Loading…';
  window.Module = {
    page,
    onRuntimeInitialized() {
      state = 'running';
      message.textContent = '';
      canvas.focus({ preventScroll: true });
    },
    onAbort(what) {
      fail('The program stopped unexpectedly (' + what + '). ' + (location.protocol === 'file:'
        ? fromFileHint : 'Reload the page to start again.'));
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };
  const script = document.createElement('script');
  script.src = 'kestrix-appgen.js';
  script.onerror = () => fail('The program could not be loaded (kestrix-appgen.js).');
  document.body.appendChild(script);
})();
