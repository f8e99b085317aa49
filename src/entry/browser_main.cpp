// The program on a web page: one run from the page's load. The page's script
// starts it, hands key events to the running host through the exports below,
// and offers to start again when the run has ended.
#include <emscripten.h>

#include "app/run.hpp"
#include "form/glyph_table.hpp"
#include "hosts/browser/browser_host.hpp"
#include "hosts/browser/page_bridge.hpp"
#include "platform/machine.hpp"
#include "screen/screen_fit.hpp"

namespace {

// The modifier bits of kx_key_down, as the page packs them.
constexpr int shift_bit = 1, ctrl_bit = 2, alt_bit = 4, num_lock_bit = 8;

}  // namespace

extern "C" {

// A key pressed on the page. Returns 0 when the program does not take it, 1 when
// it does (the page prevents the browser's own action), 2 when it does and the
// browser's shortcut for it may run as well.
EMSCRIPTEN_KEEPALIVE int kx_key_down(const char* code, const char* key, int modifiers) {
  kx::BrowserHost* host = kx::BrowserHost::running();
  if (!host) return 0;
  const kx::KeyModifiers m{(modifiers & shift_bit) != 0, (modifiers & ctrl_bit) != 0,
                           (modifiers & alt_bit) != 0, (modifiers & num_lock_bit) != 0};
  return static_cast<int>(host->key_down(code, key, m));
}

// Text typed on the page where no key event names it (an on-screen keyboard), UTF-8.
EMSCRIPTEN_KEEPALIVE void kx_text_input(const char* utf8) {
  if (kx::BrowserHost* host = kx::BrowserHost::running()) host->text_input(utf8);
}

// "Quit (Esc)" where the program takes no keys (the intro): the run ends at once.
EMSCRIPTEN_KEEPALIVE void kx_quit() {
  if (kx::BrowserHost* host = kx::BrowserHost::running()) host->request_quit();
}

// How the page fits the screen (its own size source_width x source_height) into a
// box of width x height device pixels: the hosts' one rule. Writes the view's x, y,
// width and height, the sharp step's two whole multiples, and 1 where a smooth scale
// follows (0 where the view is the whole multiple), in this order.
EMSCRIPTEN_KEEPALIVE void kx_fit_screen(int width, int height, int source_width, int source_height,
                                        int* out) {
  const kx::ScreenFit fit =
      kx::fit_screen(width, height, source_width, source_height, kx::vga_monitor);
  const int values[] = {fit.view.x,     fit.view.y,     fit.view.width,    fit.view.height,
                        fit.multiple_x, fit.multiple_y, fit.smooth ? 1 : 0};
  for (const int v : values) *out++ = v;
}

}  // extern "C"

int main() {
  int status = 0;
  {
    // The saved file goes to the page as a download: a page's system files
    // (hosts/browser/page_file_system.cpp).
    kx::BrowserHost host(kx::GlyphTable, kx::font_chars);
    // "?skip-intro" in the page's address, as --skip-intro elsewhere.
    status = kx::run_on(host, kx::config_for(host), {.skip_intro = kx_page_skip_intro() != 0});
  }
  kx_page_program_ended(status);
  return status;
}
