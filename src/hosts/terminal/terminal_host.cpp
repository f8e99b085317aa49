#include "hosts/terminal/terminal_host.hpp"

#include "hosts/common/key_input.hpp"
#include "hosts/terminal/graphics_as_text.hpp"
#include "hosts/terminal/sixel_renderer.hpp"
#include "hosts/terminal/text_screen_cells.hpp"
#include "os/local_time.hpp"
#include "os/terminal.hpp"
#include "os/wake.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {

// The alternate screen, the cursor hidden, no wrap at the right edge (the last
// column is written like any other) and bracketed paste; then the same undone.
constexpr std::string_view enter_sequence = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?2004h";
constexpr std::string_view leave_sequence = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[?1049l";
// How long a terminal may take to answer what it is.
constexpr auto answer_wait = std::chrono::milliseconds(200);
constexpr auto refresh = std::chrono::nanoseconds(1'000'000'000 / 60);

}  // namespace

TerminalHost::TerminalHost(Options options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      start_tod_(os::local_time_of_day()),
      text_writer_(options.colours.value_or(colour_mode_from_environment())) {
  if (!os::is_terminal(options_.input_fd) || !os::is_terminal(options_.output_fd)) {
    fault_ =
        "--terminal needs a terminal on standard input and output; with a pipe or a file, "
        "use --headless";
    return;
  }
  os::watch_resizes();
  take_keys_from(options_.input_fd);
  graphics_ = choose_renderer();
  read_size();
  enter();
}

TerminalHost::~TerminalHost() {
  leave();
}

Host::Duration TerminalHost::now() {
  return std::chrono::steady_clock::now() - start_;
}

Host::Duration TerminalHost::refresh_period() const {
  return refresh;
}

// The renderer of the graphics screen: sixel images where they are asked for, or
// offered with --terminal-graphics=auto; text otherwise. The terminal is asked
// before anything else is drawn; keys typed meanwhile are kept for the program.
std::unique_ptr<GraphicsRenderer> TerminalHost::choose_renderer() {
  auto text = std::make_unique<GraphicsAsText>(options_.glyphs, options_.chars, options_.layout,
                                               text_writer_.mode());
  if (options_.graphics == TerminalGraphics::text) return text;
  std::string typed;
  const TerminalReports reports =
      ask_terminal(keys()->input(), options_.output_fd, answer_wait, typed);
  keys()->put_back(typed);
  if (!reports.sixel && options_.graphics != TerminalGraphics::sixel) return text;
  return std::make_unique<SixelRenderer>(cell_size_of(reports, options_.output_fd),
                                         std::move(text));
}

void TerminalHost::enter() {
  write_out(enter_sequence);
  entered_ = true;
}

void TerminalHost::leave() {
  if (entered_) {
    entered_ = false;
    write_out(leave_sequence);
  }
  if (keys()) keys()->restore();
}

bool TerminalHost::read_size() {
  const auto area = os::terminal_area(options_.output_fd);
  if (!area) return false;
  const TerminalSize size{area->columns, area->rows};
  if (size == size_ && shown_ != Shown::nothing) return false;
  size_ = size;
  graphics_->reset(size_);
  text_writer_.reset();
  shown_ = Shown::nothing;
  return true;
}

void TerminalHost::handle_resize() {
  if (os::resized() && read_size()) show_again();
}

void TerminalHost::write_out(std::string_view bytes) {
  // A terminal that fails to take them (EIO, closed) can show nothing any more.
  if (!gone_ && !os::write_all(options_.output_fd, bytes)) gone_ = true;
}

bool TerminalHost::fits() const {
  return size_.columns >= smallest_terminal.columns && size_.rows >= smallest_terminal.rows;
}

bool TerminalHost::too_small() const {
  return can_show() && !fits();
}

void TerminalHost::show(const Machine& pc) {
  frame_.clear();
  // A report that the console writes over the graphics screen (a failure) is drawn
  // there in the PC's 8x8 text font, which no block characters could make legible:
  // it shows as the text screen would show it.
  const bool report = pc.display_mode() == DisplayMode::graphics && !console_.empty();
  const Shown kind = !fits()                                                 ? Shown::notice
                     : pc.display_mode() == DisplayMode::graphics && !report ? Shown::graphics
                                                                             : Shown::text;
  if (kind != shown_) {
    graphics_->reset(size_);
    text_writer_.reset();
    shown_ = kind;
  }
  if (kind == Shown::graphics) {
    graphics_->draw(pc, frame_);
  } else {
    CellGrid grid(size_.columns, size_.rows);
    if (kind == Shown::notice) {
      size_notice_to_cells(size_, text_writer_.mode(), grid);
    } else if (report) {
      TextScreen text;
      text.select_mode(TextScreen::max_columns);
      text.write(console_);
      text_screen_to_cells(text, text_writer_.mode(), grid);
    } else {
      text_screen_to_cells(pc.text_screen(), text_writer_.mode(), grid);
    }
    text_writer_.update(grid, frame_);
  }
  write_out(frame_);
}

void TerminalHost::poll_events(Machine& pc) {
  if (fault_) return;
  handle_resize();
  if (gone_) pc.request_quit();  // the terminal has gone: the run ends as Escape ends it
}

bool TerminalHost::wait_for_event(Machine& /*pc*/, os::StandardInput* input,
                                  std::optional<Duration> deadline) {
  if (fault_ || gone_) return false;
  return wait_for_wake({.input = input, .resize = true}, deadline);
}

void TerminalHost::console_write(std::string_view cp437) {
  console_ += cp437;
}

void TerminalHost::finish(Machine& pc) {
  // A run that ends with a quit (a signal, a terminal gone) shows nothing more.
  if (!pc.quit_requested()) HostBase::finish(pc);
  leave();
  // The console's lines on the normal screen, where the terminal keeps them.
  if (!console_.empty() && !gone_) {
    write_out(cp437_to_utf8(console_));
  }
  console_.clear();
}

}  // namespace kx
