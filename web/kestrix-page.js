// The page around the program. The program (kestrix-appgen.js and .wasm, built
// from src/hosts/browser) runs on this page's thread and calls the functions of
// `page` below (through page_bridge.js): to show a frame, to wait for a key or a
// frame, to write console text, to hand over the saved file and to say that it
// has ended. The page hands key events and its buttons to the program through
// the module's exports kx_key_down and kx_text_input.
//
// Elements, by id: the canvas "screen"; the buttons "save", "quit", "page-up",
// "page-down", "screenshot", "fullscreen" and "start-again" (shown once the
// program has ended); "closing-text", the box of the console's text
// ("console-text": the closing instructions, a failure's report) as selectable
// text, and of the page's word on the saved file ("file-note"); "mirror-page",
// "mirror-label" and "mirror-answer", what the screen says, for screen readers;
// "message", what the page has to say (loading, a missing WebAssembly, a failure,
// how the run ended).
//
// The same script serves the page of several files and the page in one file
// (kestrix-appgen.html, whose <meta name="kestrix-module" content="inline">
// says that the program's module follows inline instead of as a file).
//
// For tests, window.kestrix is a read-only view of what the page does not
// show: `state` ("loading", "running", "ended" or "failed"), `exitStatus` (once
// ended), `formShown` (whether the form's first page has been there),
// `screenSize` (the program's screen at its own size, {width, height}),
// `fit` (how the screen is scaled: the sharp step's multiples and whether a
// smooth scale follows), `framesShown` (frames drawn on the canvas so far),
// `firstPictureTime` (when the first frame that is not all black was drawn),
// `frameTimes` (when each was drawn, performance.now() in milliseconds; the
// first 10000) and `refreshPeriod` (the display's frame time in milliseconds,
// as measured).
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const closingText = document.getElementById('closing-text');
  const consoleText = document.getElementById('console-text');
  const fileNote = document.getElementById('file-note');
  const message = document.getElementById('message');
  const typing = document.getElementById('typing');
  const startAgain = document.getElementById('start-again');
  const fullscreenButton = document.getElementById('fullscreen');
  const bar = document.getElementById('bar');
  const mirror = {
    page: document.getElementById('mirror-page'),
    label: document.getElementById('mirror-label'),
    answer: document.getElementById('mirror-answer'),
  };
  // The program's screen at its own size, and at the sharp step's whole multiples.
  const source = document.createElement('canvas');
  source.width = canvas.width;
  source.height = canvas.height;
  const sourceContext = source.getContext('2d', { alpha: false });
  const sharp = document.createElement('canvas');
  const sharpContext = sharp.getContext('2d', { alpha: false });

  let state = 'loading';
  let exitStatus = null;
  let formShown = false;
  let runtimeReady = false;
  let fit = null;
  let framesShown = 0;
  let firstPictureTime = null;
  const frameTimes = [];
  let screenshots = 0;
  let saved = null; // the saved file's name, once the program has handed it over

  // --- Shown by this script: without it the page shows only what says so ---
  // The screen, the buttons and the typing field are hidden in the page itself,
  // which needs no style where no script runs. The page in one file has, after its
  // scripts, a note for a site whose policy refuses them ("policy-note"): its style
  // hides the note before it is drawn once this script has marked the page, and
  // this script hides it once it is there, where the style alone was refused.
  function showPage() {
    for (const element of [document.querySelector('main'), bar, typing]) element.hidden = false;
    document.documentElement.classList.add('page-script-runs');
    document.addEventListener('DOMContentLoaded', () => {
      const note = document.getElementById('policy-note');
      if (note) note.hidden = true;
    });
  }
  showPage();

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

  // --- The screen: in the monitor's 4:3 shape, as large as the window allows ---
  // The program decides how it fits (kx_fit_screen, the rule that the window
  // uses too): whole multiples with sharp pixels, then a smooth scale for the
  // rest, both drawn here into a canvas of the screen's size in device pixels,
  // which the browser shows as it is. (A browser's own smooth scale is not to be
  // had everywhere: WebKitGTK shows a large canvas with nearest pixels whatever
  // its image-rendering, and strokes come out 2 or 3 pixels wide.) The screen is
  // fitted into the window alone, in device pixels, so that zoom, which makes
  // the buttons larger, makes the screen no smaller: the bar of the message and
  // the buttons takes the room that the screen leaves, or stands over its lower
  // edge where that room does not hold it.
  function fitScreen(width, height) {
    if (!runtimeReady) return null;
    const stack = Module.stackSave();
    try {
      const out = Module.stackAlloc(7 * 4);
      Module._kx_fit_screen(width, height, source.width, source.height, out);
      const v = Array.from({ length: 7 }, (_, i) => Module.HEAP32[(out >> 2) + i]);
      return { width: v[2], height: v[3], multipleX: v[4], multipleY: v[5], smooth: v[6] === 1 };
    } finally {
      Module.stackRestore(stack);
    }
  }
  // The room the screen gives the closing text beside it or below it where the
  // window leaves it none, and the gap between them, in device pixels: the same at
  // every zoom. The text in it is larger at a zoom, and scrolls.
  const closingBeside = 300, closingBelow = 150, closingGap = 8;
  // Around the screen, the frame where its focus outline goes, in device pixels:
  // the screen may fill the window, and an outline over it would hide its edge.
  const frame = 4;
  // The closing text's widest, and the bar's beside the screen, in CSS pixels.
  const widest = 720, barBeside = 280;
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    const room = full ? stage : document.documentElement;
    const width = room.clientWidth, height = room.clientHeight;
    const placed = placeScreen(Math.floor(width * dpr) - 2 * frame, Math.floor(height * dpr) - 2 * frame, !closingText.hidden);
    if (!placed) return;
    const f = placed.fit;
    fit = f;
    const sharpWidth = source.width * f.multipleX, sharpHeight = source.height * f.multipleY;
    if (canvas.width !== f.width || canvas.height !== f.height ||
        sharp.width !== sharpWidth || sharp.height !== sharpHeight) {
      canvas.width = f.width;
      canvas.height = f.height;
      sharp.width = sharpWidth;
      sharp.height = sharpHeight;
      drawScreen();
    }
    const screen = { width: f.width / dpr, height: f.height / dpr };
    canvas.style.width = screen.width + 'px';
    canvas.style.height = screen.height + 'px';
    document.documentElement.style.setProperty('--device-px', 1 / dpr + 'px');
    arrange(width, height, screen, placed.closing, full, dpr);
  }
  // The screen's fit into a box of device pixels; with the closing text shown, room
  // is kept for it beside the screen or below it, whichever leaves the larger screen.
  function placeScreen(width, height, withClosingText) {
    const fitInto = (w, h) => {
      const f = fitScreen(Math.max(w, 1), Math.max(h, 1));
      return f && f.width > 0 ? f : null;
    };
    if (!withClosingText) {
      const f = fitInto(width, height);
      return f && { fit: f, closing: null };
    }
    const beside = fitInto(width - closingGap - closingBeside, height);
    const below = fitInto(width, height - closingGap - closingBelow);
    if (!beside && !below) return null;
    if (!beside || (below && below.width > beside.width)) return { fit: below, closing: 'below' };
    return { fit: beside, closing: 'beside' };
  }
  // The bar and the closing text in the room that the screen leaves; the bar, where
  // that room does not hold it, over the screen's lower edge; in full screen, which
  // shows the screen alone, nowhere.
  function arrange(width, height, screen, closing, full, dpr) {
    const gap = closingGap / dpr, least = closingBelow / dpr;
    // The screen in its frame.
    const f = frame / dpr, box = { width: screen.width + 2 * f, height: screen.height + 2 * f };
    const column = Math.min(width - box.width, widest);
    const roomWidth = { below: width, beside: Math.min(column, barBeside) };
    const roomHeight = { below: height - box.height, beside: height };
    const { where, height: barHeight } = full ? { where: 'none', height: 0 }
      : placeBar(screen, closing, roomWidth, roomHeight, closing ? gap + least : 0);
    // On device pixels, so that the canvas is shown as it is.
    const snap = (v) => Math.max(Math.round(v * dpr) / dpr, 0);
    const axis = closing ?? (where === 'below' || where === 'beside' ? where : null);
    const barThere = where === axis ? barHeight : 0;
    let x = snap((width - box.width) / 2), y = snap((height - box.height) / 2);
    if (axis === 'beside') {
      x = snap((width - box.width - column) / 2);
      const top = closing ? 0 : snap((height - barThere) / 2);
      if (barThere) place(bar, x + box.width + snap((column - roomWidth.beside) / 2), top, roomWidth.beside);
      if (closing) place(closingText, x + box.width + gap, top + barThere + gap, column - 2 * gap, height - barThere - 2 * gap);
    } else if (axis === 'below') {
      y = closing ? 0 : snap((height - box.height - barThere) / 2);
      if (barThere) place(bar, 0, y + box.height, width);
      const w = Math.min(width - 2 * gap, widest);
      if (closing) place(closingText, snap((width - w) / 2), y + box.height + barThere + gap, w, height - y - box.height - barThere - 2 * gap);
    }
    place(canvas, x + f, y + f);
    if (where === 'over') place(bar, x + f, y + f + screen.height - barHeight, screen.width);
  }
  // Where the bar goes, and its height: below the screen or beside it where it fits
  // there whole (the closing text keeping its least room, `reserve`); else over the
  // screen's lower edge where it covers at most half of the screen; else, scrolling
  // within its room, in the larger of these.
  function placeBar(screen, closing, roomWidth, roomHeight, reserve) {
    const rooms = [];
    for (const side of ['below', 'beside']) {
      const room = roomHeight[side] - reserve;
      if ((closing && closing !== side) || room <= 0) continue;
      const measured = measureBar(side, roomWidth[side]);
      if (measured.narrow) continue;
      if (measured.height <= room) return useBar(side, measured.height);
      rooms.push({ side, room });
    }
    const half = screen.height / 2, over = measureBar('over', screen.width).height;
    if (over <= half) return useBar('over', over);
    const larger = rooms.sort((a, b) => b.room - a.room)[0];
    return larger && larger.room > half ? useBar(larger.side, larger.room) : useBar('over', half);
  }
  function useBar(side, height) {
    setBarSide(side);
    bar.style.height = height + 'px';
    return { where: side, height };
  }
  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    if (width !== undefined) element.style.width = Math.max(width, 0) + 'px';
    if (height !== undefined) element.style.height = Math.max(height, 0) + 'px';
  }
  // The bar's height at the given width in its place, and whether a button is wider.
  function measureBar(side, width) {
    setBarSide(side);
    bar.style.width = Math.max(width, 0) + 'px';
    bar.style.height = '';
    return { height: bar.getBoundingClientRect().height, narrow: bar.scrollWidth > bar.clientWidth + 1 };
  }
  function setBarSide(side) {
    for (const s of ['below', 'beside', 'over']) bar.classList.toggle(s, s === side);
  }

  // --- The bar over the screen: there when wanted, as a video player's controls ---
  // For a few seconds after the page starts and after the form appears, and after
  // the pointer moves over the page or a finger touches it; for as long as the
  // pointer is over the bar or the focus within it; for good once the program has
  // ended, or while the message line says something. Keys typed to the screen leave
  // it as it is: it would cover the screen's lowest row while one types.
  const barShownMs = 3000;
  let barTimer = 0;
  function showBar() {
    bar.classList.add('shown');
    clearTimeout(barTimer);
    barTimer = setTimeout(hideBarUnlessWanted, barShownMs);
  }
  function hideBarUnlessWanted() {
    const wanted = state !== 'running' || message.textContent !== '' || bar.matches(':hover, :focus-within');
    if (!wanted) bar.classList.remove('shown');
  }
  for (const type of ['pointermove', 'pointerdown']) document.addEventListener(type, showBar);
  for (const type of ['focusin', 'focusout', 'pointerleave']) bar.addEventListener(type, showBar);
  // A message changes the bar's height, and is to be seen.
  new MutationObserver(() => {
    showBar();
    layout();
  }).observe(message, { childList: true, characterData: true, subtree: true });

  function drawScreen() {
    if (!fit?.smooth) {
      context.imageSmoothingEnabled = false;
      context.drawImage(source, 0, 0, canvas.width, canvas.height);
      return;
    }
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(source, 0, 0, sharp.width, sharp.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low'; // bilinear: a blend only where two pixels meet
    context.drawImage(sharp, 0, 0, canvas.width, canvas.height);
  }
  new ResizeObserver(layout).observe(document.documentElement);
  // The window itself too: where the page is taller than the window (the closing
  // text below the screen), its box does not change with the window's height.
  window.addEventListener('resize', layout);
  // A change of the device pixel ratio (zoom, another monitor) changes no size in CSS pixels.
  (function watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      layout();
      watchPixelRatio();
    }, { once: true });
  })();
  document.addEventListener('fullscreenchange', () => {
    fullscreenButton.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    focusIntoFullScreen();
    layout();
  });

  // --- Waking the program: a key or a button, a deadline, or the next frame ---
  let wakeWaiter = null;
  // The program's wait for a frame, which a page being hidden ends at once.
  let frameWaiter = null;
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && frameWaiter) frameWaiter();
  });
  function wakeProgram() {
    if (wakeWaiter) wakeWaiter();
  }

  // One image for the frames, filled anew for each: a new one a frame would
  // leave the tab tens of megabytes of garbage between two collections.
  let image = null;
  function frameImage(rgba, width, height) {
    if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
    image.data.set(rgba);
    return image;
  }

  const page = {
    show(rgba, width, height) {
      const resized = source.width !== width || source.height !== height;
      if (resized) {
        source.width = width;
        source.height = height;
      }
      sourceContext.putImageData(frameImage(rgba, width, height), 0, 0);
      if (resized || !fit) layout();
      drawScreen();
      const now = performance.now();
      if (firstPictureTime === null && new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length >> 2).some((v) => (v & 0xffffff) !== 0)) {
        firstPictureTime = now;
      }
      if (framesShown++ < 10000) frameTimes.push(now);
    },
    // What the screen says: the page's name, the field's label and its answer
    // (all empty where no field is shown, as during the intro).
    describe(page, label, answer, full) {
      noteFieldFull(label, answer, full);
      mirror.page.textContent = page || (state === 'running' && !formShown ? 'The title picture plays; the form follows.' : '');
      mirror.label.textContent = label;
      mirror.answer.textContent = label ? (answer || '(empty)') : '';
      if (answer) guardAnswers();
      typing.setAttribute('aria-label', label ? label + ' ' + answer : 'Your answer');
      if (label && !formShown) {
        formShown = true;
        showBar();
        for (const id of ['save', 'page-up', 'page-down']) document.getElementById(id).disabled = false;
      }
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
    // A hidden page shows no frames and its timers are slowed to a second or
    // more: there it waits for no frame at all, so that a fade ends on the
    // clock and the first key after coming back goes to the field.
    waitForFrame(ms, wake) {
      if (document.hidden) {
        wake();
        return;
      }
      let done = false;
      let frame = 0;
      let timer = 0;
      const finish = () => {
        if (done) return;
        done = true;
        frameWaiter = null;
        cancelAnimationFrame(frame);
        clearTimeout(timer);
        wake();
      };
      frameWaiter = finish;
      frame = requestAnimationFrame(finish);
      timer = setTimeout(finish, Math.ceil(ms));
    },
    refreshPeriod() {
      return refreshPeriod;
    },
    // "?skip-intro" in the address starts at page 1, as --skip-intro does elsewhere.
    skipIntro() {
      return new URLSearchParams(location.search).has('skip-intro');
    },
    consoleWrite(text) {
      consoleText.textContent += text;
      showClosingText();
    },
    download(name, bytes) {
      saveBlob(new Blob([bytes], { type: 'application/octet-stream' }), name);
      saved = name;
      message.textContent = name + ' (' + bytes.length + ' bytes) went to your downloads.';
    },
    programEnded(status) {
      state = 'ended';
      exitStatus = status;
      for (const id of ['save', 'quit', 'page-up', 'page-down']) {
        document.getElementById(id).disabled = true;
      }
      // Not focused by itself: a stray Enter or Space must not throw the closing text away.
      startAgain.hidden = false;
      mirror.page.textContent = '';
      answersSafe();
      sayHowTheRunEnded();
      layout();
    },
  };

  // The closing text's box: there once the program has written to its console, or
  // the page has a word on the saved file.
  function showClosingText() {
    const hidden = consoleText.textContent.trim() === '' && fileNote.hidden;
    if (closingText.hidden !== hidden) {
      closingText.hidden = hidden;
      layout();
    }
  }

  // --- The end of the run, said on the page (the PC's screen may be blank) ---
  // A browser puts a download in a folder of its own choosing, and may rename it
  // where a file of that name is there already; the archive needs the name itself.
  function sayHowTheRunEnded() {
    if (!saved) {
      message.textContent = 'The program has ended, and nothing was saved. ' +
        '"Start again" fills in a new form.';
      return;
    }
    fileNote.textContent = 'Your browser saved ' + saved + ' where it saves downloads: in its ' +
      'downloads folder, or where you chose if it asked you. Its list of downloads shows the file. ' +
      'If a file of that name was there already, the browser may have named this one ' +
      saved.replace(/(\.[^.]*)$/, '(1)$1') + ' or similar: rename it ' + saved +
      ' before you zip it, as the archive must hold ' + saved + '.';
    fileNote.hidden = false;
    showClosingText();
  }

  // --- Leaving the page mid-form asks first: the answers live only in this page ---
  // From the first answer typed until the run ends. (Only then: a page that asks
  // before it is left is kept out of the browser's back-forward cache.)
  let answersAtRisk = false;
  function askBeforeLeaving(e) {
    e.preventDefault();
    e.returnValue = ''; // what older engines look for
  }
  function guardAnswers() {
    if (answersAtRisk || state !== 'running') return;
    answersAtRisk = true;
    window.addEventListener('beforeunload', askBeforeLeaving);
  }
  function answersSafe() {
    if (!answersAtRisk) return;
    answersAtRisk = false;
    window.removeEventListener('beforeunload', askBeforeLeaving);
  }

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
    // Counted before the program wakes: it may show the character at once.
    if (use && key.length === 1 && !(mods & 6)) charactersSent(1);
    if (use) wakeProgram();
    return use;
  }
  function typeText(text) {
    if (state !== 'running' || !text) return;
    charactersSent(text.length);
    callProgram('kx_text_input', text);
    wakeProgram();
  }
  document.addEventListener('keydown', (e) => {
    // The system's and the browser's own shortcuts (Cmd on a Mac), and text that
    // an input method is still composing: that arrives through the typing field.
    if (e.metaKey || e.isComposing || e.keyCode === 229) return;
    if (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ')) return;
    if (e.code === 'Tab') keepFocusInFullScreen(e);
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

  // Pasted text is typed, character by character, as the keys would type it; a
  // line break is Enter, which moves on to the next field.
  document.addEventListener('paste', (e) => {
    if (state !== 'running' || !e.clipboardData) return;
    const lines = e.clipboardData.getData('text/plain').split(/\r\n|\r|\n/);
    lines.forEach((line, i) => {
      if (i > 0) pressKey('Enter', 'Enter', 0);
      typeText(line);
    });
    e.preventDefault();
  });

  // An on-screen keyboard types into the hidden field; its text goes to the program.
  typing.addEventListener('beforeinput', (e) => {
    if (e.isComposing) return; // the composed word's changes are followed below
    if (e.inputType === 'deleteContentBackward') {
      pressKey('Backspace', 'Backspace', 0);
      e.preventDefault();
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      pressKey('Enter', 'Enter', 0);
      e.preventDefault();
    }
  });
  typing.addEventListener('input', (e) => {
    if (e.isComposing || e.inputType === 'insertCompositionText') {
      followComposition(e.data ?? typing.value);
      return;
    }
    typeText(typing.value);
    typing.value = '';
  });
  typing.addEventListener('compositionend', (e) => {
    followComposition(e.data ?? typing.value);
    composed = '';
    typing.value = '';
  });
  // A keyboard that composes words (as phones' do) shows each letter as it is
  // typed: every change to the word being composed goes to the program as keys,
  // Backspace for each letter taken back, then the letters that differ.
  let composed = '';
  typing.addEventListener('compositionstart', () => {
    composed = '';
  });
  function followComposition(text) {
    let same = 0;
    while (same < composed.length && same < text.length && composed[same] === text[same]) ++same;
    for (let i = composed.length; i > same; --i) pressKey('Backspace', 'Backspace', 0);
    typeText(text.slice(same));
    composed = text;
  }
  // Hidden from screen readers only while it is not where the typing goes.
  typing.addEventListener('focus', () => typing.removeAttribute('aria-hidden'));
  typing.addEventListener('blur', () => typing.setAttribute('aria-hidden', 'true'));
  // On the click that ends a tap, so that the tap's own mouse events do not take the focus back.
  stage.addEventListener('click', (e) => {
    if (e.pointerType === 'touch' || e.pointerType === 'pen') {
      typing.focus({ preventScroll: true });
    } else {
      canvas.focus({ preventScroll: true });
    }
  });

  // --- For screen readers: the form's keys, and a full field said once ---
  // The field's description (read after its label and answer) names the keys.
  const keysHelp = document.createElement('p');
  keysHelp.id = 'keys-help';
  keysHelp.textContent = 'Keys: Enter, next field; Up, previous field; Page Up and Page Down, ' +
    'the pages; F10, save; Escape, leave without saving.';
  const fullNotice = document.createElement('p');
  fullNotice.id = 'field-full';
  fullNotice.setAttribute('aria-live', 'assertive');
  document.getElementById('mirror').append(keysHelp, fullNotice);
  for (const element of [typing, canvas]) {
    const ids = (element.getAttribute('aria-describedby') || '').split(' ').filter(Boolean);
    element.setAttribute('aria-describedby', [...ids, 'keys-help'].join(' '));
  }
  // The program's editor refuses a character once the field is full, and the
  // screen then shows nothing new: a character sent to a full field, or more sent
  // than the answer grew by when it became full, is said once, until the field
  // has room again or another field is chosen.
  let field = { label: '', answer: '', full: false }, unseen = 0, fullSaid = false;
  function noteFieldFull(label, answer, full) {
    const grew = label === field.label ? answer.length - field.answer.length : 0;
    if (!full || label !== field.label) {
      fullSaid = false;
      fullNotice.textContent = '';
    }
    field = { label, answer, full };
    if (full && unseen > Math.max(grew, 0)) sayFull();
    unseen = 0;
  }
  function charactersSent(count) {
    if (field.full) sayFull();
    else unseen += count;
  }
  function sayFull() {
    if (fullSaid) return;
    fullSaid = true;
    fullNotice.textContent = 'The field is full: it takes no more characters.';
  }

  // --- The buttons: the keys that a browser or a touch screen makes awkward ---
  const buttonKeys = { save: 'F10', quit: 'Escape', 'page-up': 'PageUp', 'page-down': 'PageDown' };
  for (const [id, key] of Object.entries(buttonKeys)) {
    const button = document.getElementById(id);
    // A click leaves the focus where it was, so that typing goes on.
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      // During the intro the program takes no keys: Quit ends the run at once, as
      // closing the window does elsewhere.
      if (id === 'quit' && !formShown && state === 'running') {
        callProgram('kx_quit');
        wakeProgram();
        return;
      }
      pressKey(key, key, 0);
    });
  }
  const screenshotButton = document.getElementById('screenshot');
  screenshotButton.addEventListener('mousedown', (e) => e.preventDefault());
  screenshotButton.addEventListener('click', saveScreenshot);
  fullscreenButton.addEventListener('mousedown', (e) => e.preventDefault());
  fullscreenButton.addEventListener('click', toggleFullscreen);
  function saveScreenshot() {
    // At the screen's own size: 320x200, or 640x400 for text.
    source.toBlob((blob) => {
      if (blob) saveBlob(blob, 'screenshot-' + ++screenshots + '.png');
    }, 'image/png');
  }
  // No keyboard lock in full screen: Escape leaves it as on any page, rather than
  // end the program at once and lose the answers.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.fullscreenEnabled) {
      stage.requestFullscreen().catch(() => {
        message.textContent = 'The browser did not allow full screen here. Try the button again, ' +
          "or use the browser's own full screen (often F11).";
      });
    }
  }
  if (!document.fullscreenEnabled) fullscreenButton.hidden = true;
  startAgain.addEventListener('click', () => location.reload());

  // --- Full screen keeps the focus on what it shows ---
  // Left to the browser, Tab would move the focus to what full screen hides, or
  // out of the page, where the keys no longer reach it.
  function shownInFullScreen() {
    const full = document.fullscreenElement;
    if (!full) return [];
    const candidates = [full, ...full.querySelectorAll('button, input, select, textarea, a[href], [tabindex]')];
    return candidates.filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0);
  }
  function keepFocusInFullScreen(e) {
    const stops = shownInFullScreen();
    if (stops.length === 0) return;
    const at = stops.indexOf(document.activeElement);
    const step = e.shiftKey ? -1 : 1;
    const next = at < 0 ? (step > 0 ? 0 : stops.length - 1) : (at + step + stops.length) % stops.length;
    stops[next].focus({ preventScroll: true });
    e.preventDefault();
  }
  // Full screen started from its button or with Alt+Enter leaves the focus where
  // full screen does not show it. (The typing field stays: it takes an on-screen
  // keyboard's text wherever it is.)
  function focusIntoFullScreen() {
    const full = document.fullscreenElement;
    const focused = document.activeElement;
    if (full && !full.contains(focused) && focused !== typing) canvas.focus({ preventScroll: true });
  }

  function fail(text) {
    if (state === 'failed') return;
    state = 'failed';
    answersSafe();
    message.textContent = text;
    for (const button of document.querySelectorAll('#controls button')) button.disabled = true;
  }

  window.kestrix = Object.freeze({
    get state() { return state; },
    get exitStatus() { return exitStatus; },
    get formShown() { return formShown; },
    get screenSize() { return { width: source.width, height: source.height }; },
    get fit() { return fit && { ...fit }; },
    get framesShown() { return framesShown; },
    get firstPictureTime() { return firstPictureTime; },
    get frameTimes() { return frameTimes.slice(); },
    get refreshPeriod() { return refreshPeriod; },
  });

  // --- The program ---
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('WebAssembly is switched off in this browser, and the application generator needs it. ' +
         "Switch it on in the browser's settings (or ask whoever looks after this computer), " +
         'then reload this page.');
    return;
  }
  const inline = document.querySelector('meta[name="kestrix-module"]')?.content === 'inline';
  // Opened as a file, a browser may refuse the module's files (Chromium and WebKit
  // do) without an error that the page could catch.
  const fromFile = location.protocol === 'file:' && !inline;
  const fromFileHint = 'Opened as a file, this page cannot load the program in every browser. ' +
    'Open kestrix-appgen.html instead (the whole program in one file), or serve this folder ' +
    'with a web server (for example python3 -m http.server) and open http://localhost:8000/.';
  message.textContent = fromFile ? 'Loading… ' + fromFileHint : 'Loading…';
  if (fromFile) setTimeout(() => state === 'loading' && fail(fromFileHint), 5000);
  const missingModule = (file) => 'The program could not be loaded: the file ' + file +
    ' is missing or damaged. It belongs in the same folder as this page; copy the whole ' +
    'web folder again (or open kestrix-appgen.html, the program in one file).';
  window.Module = {
    page,
    onRuntimeInitialized() {
      runtimeReady = true;
      state = 'running';
      message.textContent = '';
      document.getElementById('quit').disabled = false;
      document.getElementById('screenshot').disabled = false;
      layout();
      page.describe('', '', '');
      canvas.focus({ preventScroll: true });
    },
    onAbort(what) {
      console.warn('The program stopped: ' + what);
      if (state === 'loading') {
        fail(fromFile ? fromFileHint : missingModule(inline ? 'kestrix-appgen.html' : 'kestrix-appgen.wasm'));
      } else {
        fail('The program stopped unexpectedly. Reload the page to start again.');
      }
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };
  if (inline) return; // the module's own script follows this one
  const script = document.createElement('script');
  script.src = 'kestrix-appgen.js';
  script.onerror = () => fail(fromFile ? fromFileHint : missingModule('kestrix-appgen.js'));
  document.body.appendChild(script);
})();
