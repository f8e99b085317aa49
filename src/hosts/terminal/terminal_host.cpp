#include "hosts/terminal/terminal_host.hpp"

#include <cstdlib>

#include "hosts/common/key_input.hpp"
#include "hosts/common/ssh_hint.hpp"
#include "hosts/terminal/graphics_as_text.hpp"
#include "hosts/terminal/sixel_renderer.hpp"
#include "hosts/terminal/terminal_charset.hpp"
#include "hosts/terminal/terminal_kind.hpp"
#include "hosts/terminal/text_screen_cells.hpp"
#include "os/job_control.hpp"
#include "os/local_time.hpp"
#include "os/terminal.hpp"
#include "os/wake.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {

// The alternate screen, the cursor hidden, no wrap at the right edge (the last
// column is written like any other) and bracketed paste; then the same undone.
// The screen is cleared on the way out, with the cursor at the start of its top
// line, before the alternate screen is left: where that is real this is never
// seen, and where it is not (a terminal whose terminfo lists none, GNU screen's
// and tmux's alternate screen turned off) the shell's prompt comes at the top
// of a clear screen rather than in its bottom-right corner.
constexpr std::string_view alternate_screen_on = "\x1b[?1049h",
                           alternate_screen_off = "\x1b[?1049l", clear_screen = "\x1b[H\x1b[2J";
constexpr std::string_view enter_sequence = "\x1b[?25l\x1b[?7l\x1b[?2004h";
constexpr std::string_view leave_sequence = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h";
// In words alone the terminal's cursor is the form's: it stays shown.
constexpr std::string_view show_cursor = "\x1b[?25h";
// The kitty keyboard protocol's "disambiguate" flag pushed, and popped: Escape
// then comes as a sequence of its own and needs no wait.
constexpr std::string_view kitty_keys_on = "\x1b[>1u", kitty_keys_off = "\x1b[<u";
// How long a terminal may take to answer what it is.
constexpr auto answer_wait = std::chrono::milliseconds(200);
constexpr auto refresh = std::chrono::nanoseconds(1'000'000'000 / 60);
// How long the way out waits for a terminal that does not read (a stalled link,
// Scroll Lock, a paused pane) before it gives up what it has not taken; and,
// once the terminal has taken everything, for the answers still to come.
constexpr auto give_up_after = std::chrono::milliseconds(300);
// Asked after each frame where the terminal answers it: its answer comes once the
// terminal has processed the frame, so that no more than about a frame is in
// flight whatever the pseudo-terminal's and a link's buffers hold (which the
// program cannot see or take back). A terminal that has not answered within a
// while is taken to have stopped answering: frames then go as the terminal
// takes them, without asking, until an answer comes after all (the terminal
// only stalled, as with Scroll Lock or a link that hung).
constexpr std::string_view status_request = "\x1b[5n";
constexpr auto ready_wait = std::chrono::seconds(5);
// CAN: ends an escape sequence that a frame given up may have left open.
constexpr std::string_view cancel_sequence = "\x18";

}  // namespace

TerminalHost::TerminalHost(Options options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      start_tod_(os::local_time_of_day()),
      text_writer_(options.colours.value_or(colour_mode_from_environment()),
                   options.charset.value_or(charset_from_locale())) {
  if (!os::is_terminal(options_.input_fd) || !os::is_terminal(options_.output_fd)) {
    fault_ = "--terminal needs a terminal on standard input and output" +
             std::string(ssh_terminal_hint()) + "; with a pipe or a file, use --headless";
    return;
  }
  // Refused before anything is sent to it, the queries included.
  const char* term = std::getenv("TERM");
  fault_ = unusable_terminal(term);
  if (fault_) return;
  alternate_screen_ = has_alternate_screen(term);
  writer_ = std::make_unique<os::TerminalWriter>(options_.output_fd);
  os::watch_resizes();
  os::watch_job_control();
  take_keys_from(options_.input_fd);
  // The terminal is asked what it is before anything is drawn; keys typed
  // meanwhile are kept for the program.
  std::string typed;
  const TerminalReports reports =
      ask_terminal(keys()->input(), options_.output_fd, answer_wait, typed);
  keys()->put_back(typed);
  // On a slow link the answers may come after the wait. Those that come while
  // the program runs are no keys (the key decoder drops them), but only the way
  // out sees which: until the while that a terminal has to answer is over, the
  // way out waits for the device attributes, which are asked last.
  startup_answers_due_ = !reports.answered;
  kitty_keys_ = reports.kitty_keys;
  answers_ready_ = ask_ready_ = reports.status;
  if (!options_.colours) {
    text_writer_ =
        ScreenWriter(colour_mode_from_environment(reports.gnu_screen()), text_writer_.charset());
  }
  graphics_ = choose_renderer(reports);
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
// offered with --terminal-graphics=auto; text otherwise, or words alone.
std::unique_ptr<GraphicsRenderer> TerminalHost::choose_renderer(const TerminalReports& reports) {
  const TextStyle style =
      options_.graphics == TerminalGraphics::plain ? TextStyle::plain : TextStyle::blocks;
  auto text = std::make_unique<GraphicsAsText>(options_.glyphs, options_.chars, options_.layout,
                                               text_writer_.mode(), text_writer_.charset(), style);
  if (options_.graphics == TerminalGraphics::text || options_.graphics == TerminalGraphics::plain) {
    return text;
  }
  if (!reports.sixel && options_.graphics != TerminalGraphics::sixel) return text;
  return std::make_unique<SixelRenderer>(cell_size_of(reports, options_.output_fd),
                                         std::move(text));
}

void TerminalHost::enter() {
  if (alternate_screen_) write_out(alternate_screen_on);
  write_out(enter_sequence);
  if (options_.graphics == TerminalGraphics::plain) write_out(show_cursor);
  if (kitty_keys_) write_out(kitty_keys_on);
  entered_ = true;
  awaiting_ready_ = false;  // an answer asked for before a stop may never come
}

// The terminal put back as far as it can be without blocking: a frame it does
// not take within a while is given up (and the escape sequence it may have cut
// cancelled), and its modes are set back whether or not it reads.
void TerminalHost::leave() {
  if (entered_) {
    entered_ = false;
    const bool reads = drain(give_up_after);
    if (!reads && output_.drop()) write_out(cancel_sequence);
    if (kitty_keys_) write_out(kitty_keys_off);
    write_out(leave_sequence);
    write_out(clear_screen);
    if (alternate_screen_) write_out(alternate_screen_off);
    // From a terminal that does not take what it is sent, only the answers that
    // have come already: the way out waits no longer for it.
    take_due_answers(drain(give_up_after) && reads ? give_up_after : Duration::zero());
  }
  if (keys()) keys()->restore();
}

bool TerminalHost::read_size() {
  const auto area = os::terminal_area(options_.output_fd);
  if (!area) return false;
  const TerminalSize size = drawn_size(area->columns, area->rows);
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

// Never blocks: what the terminal does not take now waits in output_.
void TerminalHost::write_out(std::string_view bytes) {
  output_.send(bytes);
  gone_ = gone_ || output_.gone();
}

std::optional<std::size_t> TerminalHost::write_some(std::string_view bytes) {
  if (writer_) return writer_->write_now(bytes);
  // No terminal (a fault's message on a pipe): written as it comes.
  if (!os::write_all(options_.output_fd, bytes)) return std::nullopt;
  return bytes.size();
}

// Waits, at most `time`, for what waits to go out; false when it has not.
bool TerminalHost::drain(Duration time) {
  const auto end = now() + time;
  while (!output_.ready()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now());
    if (left.count() <= 0 || !writer_) return false;
    writer_->wait_writable(left);
  }
  gone_ = gone_ || output_.gone();
  return true;
}

bool TerminalHost::fits() const {
  return size_.columns >= smallest_terminal.columns && size_.rows >= smallest_terminal.rows;
}

bool TerminalHost::too_small() const {
  return can_show() && !fits();
}

void TerminalHost::show(const Machine& pc) {
  take_ready_answers();
  if (awaiting_ready_ && now() - asked_ready_ > ready_wait) awaiting_ready_ = ask_ready_ = false;
  // A terminal that reads slower than the program draws gets the newest screen
  // once it has taken (and, where it answers, processed) the last one, not every
  // frame in between.
  owed_ = !output_.ready() || awaiting_ready_;
  if (owed_) return;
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
  if (frame_.empty()) return;
  write_out(frame_);
  // The last frame asks nothing: the program would be gone before the answer came.
  if (ask_ready_ && pc.end_reason() == EndReason::running) {
    write_out(status_request);
    awaiting_ready_ = true;
    asked_ready_ = now();
  }
}

// The answers still to come (to the last status request, to the queries at the
// start) are read here, for at most `wait`, so that they do not reach the
// shell (after the end or a stop) as if typed; the keys around them are kept.
// The terminal answers in the order it was asked: once the answer to the last
// request has come, all have.
void TerminalHost::take_due_answers(Duration wait) {
  take_ready_answers();
  // As during the run, a terminal that has not answered within a while will not.
  if (now() - asked_ready_ > ready_wait) awaiting_ready_ = false;
  if (now() > ready_wait) startup_answers_due_ = false;
  if ((!awaiting_ready_ && !startup_answers_due_) || !keys()) return;
  os::StandardInput& in = keys()->input();
  TerminalReports came;
  ReportsPending pending;
  std::string typed;
  const auto end = now() + wait;
  const auto all_came = [&] { return awaiting_ready_ ? came.status : came.answered; };
  // A terminal that never stops sending holds the way out for no more than this.
  constexpr std::size_t most_taken = 64 * 1024;
  std::size_t taken = 0;
  while (!all_came() && !in.ended() && taken < most_taken) {
    char buf[256];
    if (const std::size_t n = in.read_now(buf)) {
      taken += n;
      typed += take_reports(std::string_view(buf, n), pending, came);
      continue;
    }
    if (now() >= end) break;
    wait_for_wake({.input = &in}, end - now());
  }
  if (all_came()) awaiting_ready_ = startup_answers_due_ = false;
  keys()->put_back(typed + pending.rest());
}

void TerminalHost::take_ready_answers() {
  if (keys() && keys()->take_ready_answers() > 0) {
    awaiting_ready_ = false;
    ask_ready_ = answers_ready_;  // asked again, if it was given up for
  }
}

void TerminalHost::poll_events(Machine& pc) {
  if (fault_) return;
  handle_resize();
  if (gone_) pc.request_quit();  // the terminal has gone: the run ends as Escape ends it
  if (keys()) take_terminal_keys(pc);
  take_ready_answers();
  if (os::stop_requested()) stop();
  // Continued after a stop it could not see (SIGSTOP): whatever the shell did
  // to the terminal meanwhile, its modes are set again and the screen redrawn.
  if (os::continued()) {
    keys()->make_raw();
    enter();
    repaint();
  }
}

// Ctrl+Z, or SIGTSTP: the terminal put back and the program stopped, as the
// shell stops a job; once continued (fg), the modes again and the whole screen
// as it was.
void TerminalHost::stop() {
  if (!os::can_stop()) return;  // no shell to continue it: it runs on
  leave();
  os::stop_now();
  keys()->make_raw();
  read_size();
  enter();
  repaint();
}

// The keys that a terminal's user expects of every full-screen program, beside
// what they are to the PC: Ctrl+C ends the run as Escape does (also in the
// intro, where Escape is no key yet), Ctrl+L draws the whole screen again,
// Ctrl+Z stops the program as the shell stops a job.
void TerminalHost::take_terminal_keys(Machine& pc) {
  for (const TerminalInput& in : keys()->last_read()) {
    const auto* k = std::get_if<TerminalKey>(&in);
    if (!k || !k->modifiers.ctrl || k->modifiers.alt || k->modifiers.shift) continue;
    if (k->key == PcKey::c) pc.request_quit();
    if (k->key == PcKey::l) repaint();
    if (k->key == PcKey::z) stop();
  }
}

void TerminalHost::repaint() {
  graphics_->reset(size_);
  text_writer_.reset();
  show_again();
}

bool TerminalHost::wait_for_event(Machine& /*pc*/, os::StandardInput* input,
                                  std::optional<Duration> deadline) {
  if (fault_ || gone_) return false;
  if (owed_ || output_.waiting() > 0) {
    // A screen not yet shown: try again at the next refresh.
    show_again();
    const Duration next = now() + refresh;
    if (!deadline || next < *deadline) deadline = next;
  }
  return wait_for_wake({.input = input, .resize = true, .job_control = true}, deadline);
}

// The console's lines in the terminal's characters.
std::string TerminalHost::console_text() const {
  const TerminalCharset charset = text_writer_.charset();
  if (charset == TerminalCharset::cp437) return console_;
  if (charset == TerminalCharset::utf8) return cp437_to_utf8(console_);
  std::string out;
  for (const char c : console_) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      out += c;
    } else {
      append_in_charset(out, cp437_to_unicode(b), charset);
    }
  }
  return out;
}

void TerminalHost::console_write(std::string_view cp437) {
  console_ += cp437;
}

// Nothing more is shown or waited for: after F10 the closing instructions go to
// the normal screen and the run ends at once (a terminal that held them until
// a further key, with no word that it waits, looked hung), and a failure's
// report has had its key already.
void TerminalHost::finish(Machine& /*pc*/) {
  leave();
  // The console's lines on the normal screen, where the terminal keeps them.
  if (!console_.empty() && !gone_) {
    write_out(console_text());
    drain(give_up_after);
  }
  console_.clear();
}

}  // namespace kx
