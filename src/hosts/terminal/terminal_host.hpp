#pragma once
// The host that runs the program on a terminal: standard input is its keyboard
// (raw mode, escape sequences decoded), standard output its screen. It draws on
// the alternate screen with the cursor hidden and bracketed paste on, and every
// way out (Escape, F10, a failure, SIGINT, SIGTERM, SIGHUP, a terminal that has
// gone) puts the terminal back as it was. Where the terminal has the kitty
// keyboard protocol, its "disambiguate" flag is set while the program runs.
// The console's lines (the closing instructions, a failure report) are not
// written while it draws, since standard output is the screen: it prints them
// after leaving the alternate screen, so that they stay in the terminal's
// scrollback; after F10 the run then ends at once, with no key to wait for.
//
// The graphics screen is drawn through a GraphicsRenderer, which
// choose_renderer() picks: sixel images (sixel_renderer.hpp) for
// --terminal-graphics=sixel and for auto when the terminal's device attributes
// list sixel, text cells (graphics_as_text.hpp) otherwise. The
// text screen, a failure's report and the notice for a terminal too small are
// drawn as text by the host. While the terminal is smaller than 80x24 the
// program waits (HostBase::too_small). Its keys take the one key path
// (hosts/common/key_input.hpp); its size, resizes and writes are os/terminal.hpp. Presents come at
// most once per 60 Hz refresh: a terminal has no refresh signal of its own, most displays run at 60
// Hz, and a fade of 64 steps then takes about a second, as in the window. Where
// the terminal answers a status request, each frame waits for the answer to the
// last one's, so that a slow terminal is never more than about a frame behind;
// the last frame asks nothing, and the way out reads and drops, for a short
// while, the answers still due, so that none reaches the shell as if typed.

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hosts/common/host_base.hpp"
#include "hosts/terminal/frame_output.hpp"
#include "hosts/terminal/graphics_renderer.hpp"
#include "hosts/terminal/screen_writer.hpp"
#include "hosts/terminal/terminal_charset.hpp"
#include "hosts/terminal/terminal_reports.hpp"
#include "os/terminal.hpp"
#include "platform/screen_layout.hpp"
#include "screen/glyph_cells.hpp"

namespace kx {

enum class TerminalGraphics { automatic, sixel, text, plain };

class TerminalHost final : public HostBase {
 public:
  struct Options {
    int input_fd = 0, output_fd = 1;
    // The font whose glyphs the graphics screen is read back in (the form's).
    std::span<const GlyphBox> glyphs;
    std::string_view chars;
    // Where the program's parts stand on the graphics screen, for the text cells.
    ScreenLayout layout;
    TerminalGraphics graphics = TerminalGraphics::automatic;
    // How colours are shown; by default as the environment says.
    std::optional<ColourMode> colours;
    // The characters the terminal shows; by default as the locale says.
    std::optional<TerminalCharset> charset;
  };

  explicit TerminalHost(Options options);
  ~TerminalHost() override;

  // Why the terminal cannot be used (no terminal on input or output), if so.
  std::optional<std::string> display_fault() const override { return fault_; }

  Duration now() override;
  Duration time_of_day_at_start() override { return start_tod_; }
  void console_write(std::string_view cp437) override;
  void finish(Machine& pc) override;

 private:
  Duration refresh_period() const override;
  bool can_show() const override { return !fault_ && !gone_; }
  void show(const Machine& pc) override;
  void poll_events(Machine& pc) override;
  bool has_keyboard() const override { return !fault_; }
  bool too_small() const override;
  bool wait_for_event(Machine& pc, os::StandardInput* input,
                      std::optional<Duration> deadline) override;

  void enter();
  void leave();
  bool read_size();
  void handle_resize();
  bool fits() const;
  void take_terminal_keys(Machine& pc);
  void repaint();
  void take_ready_answers();
  void take_due_answers(Duration wait);
  void stop();
  void write_out(std::string_view bytes);
  std::optional<std::size_t> write_some(std::string_view bytes);
  bool drain(Duration time);
  std::string console_text() const;
  std::unique_ptr<GraphicsRenderer> choose_renderer(const TerminalReports& reports);

  Options options_;
  std::chrono::steady_clock::time_point start_;
  Duration start_tod_;
  std::optional<std::string> fault_;
  std::unique_ptr<GraphicsRenderer> graphics_;
  ScreenWriter text_writer_;
  TerminalSize size_;
  enum class Shown { nothing, graphics, text, notice } shown_ = Shown::nothing;
  bool entered_ = false;
  bool alternate_screen_ = true;  // terminfo lists one for this terminal
  bool kitty_keys_ = false;       // the terminal sends its keys by the kitty keyboard protocol
  bool gone_ = false;             // the terminal hung up or fails to read or write
  std::string console_;           // the console's lines, printed after leaving the alternate screen
  std::string frame_;             // the bytes of one present
  std::unique_ptr<os::TerminalWriter> writer_;  // the terminal, written without blocking
  FrameOutput output_{[this](std::string_view b) { return write_some(b); }};
  bool owed_ = false;            // a screen not shown while the terminal had not taken the last
  bool ask_ready_ = false;       // a status request follows each frame (the terminal answers it)
  bool awaiting_ready_ = false;  // and its answer has not come yet
  bool answers_ready_ = false;   // the terminal answered the one asked at the start
  bool startup_answers_due_ = false;  // the answers to the queries at the start have not come
  Duration asked_ready_{};
};

}  // namespace kx
