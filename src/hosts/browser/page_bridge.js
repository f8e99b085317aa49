// The browser host's calls into its page. The page's script (kestrix-page.js)
// sets Module.page before this module loads; every call goes on to it, so that
// the program's side knows nothing of the page's elements.
mergeInto(LibraryManager.library, {
  kx_page_show: function (rgba, width, height) {
    Module.page.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  kx_page_wait_for_event__deps: ['$Asyncify'],
  kx_page_wait_for_event: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.waitForEvent(ms, function () { wakeUp(); });
    });
  },
  kx_page_wait_for_frame__deps: ['$Asyncify'],
  kx_page_wait_for_frame: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.waitForFrame(ms, function () { wakeUp(); });
    });
  },
  kx_page_refresh_period: function () {
    return Module.page.refreshPeriod();
  },
  kx_page_console_write: function (utf8) {
    Module.page.consoleWrite(UTF8ToString(utf8));
  },
  kx_page_download: function (name, bytes, size) {
    Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  },
  kx_page_describe: function (page, label, answer, full) {
    Module.page.describe(UTF8ToString(page), UTF8ToString(label), UTF8ToString(answer), full === 1);
  },
  kx_page_skip_intro: function () {
    return Module.page.skipIntro() ? 1 : 0;
  },
  kx_page_stop: function () {
    return Asyncify.handleSleep(function () {});
  },
  kx_page_program_ended: function (status) {
    Module.page.programEnded(status);
  },
});
