#pragma once
// The host that runs the program on a web page. The canvas shows the PC model's
// screen, the page's key events are the PC's keyboard, and the clock is the
// page's (performance.now(), the browser's local time of day). The program runs
// on the page's thread and gives it back whenever it waits: every wait below
// suspends the program (ASYNCIFY) until a key, a deadline or the next frame.
// The page's script calls in with key events while the program is suspended.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "hosts/browser/key_map.hpp"
#include "hosts/browser/screen_mirror.hpp"
#include "hosts/common/host_base.hpp"
#include "platform/key_code.hpp"
#include "screen/frame_scaler.hpp"
#include "screen/glyph_cells.hpp"
#include "screen/screen_image.hpp"

namespace kx {

class BrowserHost final : public HostBase {
 public:
  // The form's font, to read the screen's text back for the page's text mirror.
  BrowserHost(std::span<const GlyphBox> glyphs, std::string_view chars);
  ~BrowserHost() override;

  // The host of the run in progress, for the page's calls; null when none runs.
  static BrowserHost* running() { return running_; }

  // A key pressed on the page: its KeyboardEvent.code and .key, and the modifiers.
  KeyUse key_down(std::string_view code, std::string_view key, KeyModifiers modifiers);
  // Characters typed where a key press names no key (an on-screen keyboard), UTF-8.
  void text_input(std::string_view utf8);
  // The page asks the run to end at once, as closing a window does (nothing is written).
  void request_quit() { quit_requested_ = true; }

  Duration now() override;
  Duration time_of_day_at_start() override { return start_tod_; }
  void console_write(std::string_view cp437) override;
  // The closing screen stays on the canvas; the page offers to start again.
  void finish(Machine& pc) override;
  // The page's build has no C++ exceptions: the end tells the page and leaves the
  // program suspended for good; the page starts it again by loading itself anew.
  [[noreturn]] void end_here(Machine& pc, int status) override;

 private:
  Duration refresh_period() const override;
  void show(const Machine& pc) override;
  void poll_events(Machine& pc) override;
  bool has_keyboard() const override { return true; }
  bool wait_for_event(Machine& pc, os::StandardInput* input,
                      std::optional<Duration> deadline) override;
  void sleep_until(Duration moment) override;

  void type_cp437(std::string_view text);
  void describe(const Machine& pc);

  static BrowserHost* running_;
  double start_ms_;
  Duration start_tod_;
  std::vector<KeyStroke> typed_;  // keys that came since the program last polled
  ScreenImage image_;             // the next frame, built in the storage of the one before
  FrameScaler scaler_;
  std::vector<std::uint32_t> rgba_;
  bool quit_requested_ = false;
  GlyphCellReader reader_;
  GlyphCells cells_;
  ScreenMirror described_;  // what the page's text mirror was last told
};

}  // namespace kx
