/*
 * Turns host events and failures into one orderly end of the run. A quit request seen after a
 * poll, end_program and fatal_error all lead to finish, which restores the start-up display,
 * presents it and leaves by exception or through the host. Console text goes to the host and also
 * onto the emulated screen in the mode in force.
 */
#include "platform/machine.hpp"

#include "os/file_system.hpp"

namespace kx {

Machine::Machine(Host& host, MachineConfig config)
    : host_(host),
      config_(config),
      output_(config.file_system ? *config.file_system : os::system_file_system()),
      mode_(config.start_display) {
  text_.select_mode(mode_ == DisplayMode::text40 ? 40 : 80);
}

void Machine::poll_host() {
  host_.poll(*this);
  check_quit();
}

void Machine::check_quit() {
  // During a fatal report a quit request only cuts its waits short, so the run still ends with the
  // fatal reason and code.
  if (!quit_requested_ || in_fatal_) return;
  // As Escape does: back to text mode, nothing saved.
  output_.abandon();
  set_text_mode();
  finish(EndReason::closed, 0);
}

void Machine::restore_start_display() {
  // A display that already matches is left alone, because select_mode would blank the text on it.
  // The width counts too: a text80 start with 40 columns now is reset.
  if (mode_ == config_.start_display &&
      (mode_ == DisplayMode::graphics ||
       text_.columns() == (mode_ == DisplayMode::text40 ? 40 : 80))) {
    return;
  }
  mode_ = config_.start_display;
  if (mode_ == DisplayMode::graphics) {
    pixels_.fill(0);
  } else {
    text_.set_colours(7, 0);
    text_.select_mode(mode_ == DisplayMode::text40 ? 40 : 80);
  }
  touch();
}

void Machine::finish(EndReason reason, int status) {
  // Set before present, so that the host can already read them while it shows the last picture.
  end_reason_ = reason;
  exit_status_ = status;
  restore_start_display();
  host_.present(*this);
#ifdef KX_END_WITHOUT_UNWINDING
  host_.end_here(*this, status);
#else
  throw ProgramEnd{status};
#endif
}

void Machine::end_program() {
  if (output_.is_open()) close_files();
  finish(EndReason::ended, 0);
}

void Machine::fatal_error(int code) {
  fatal_error(code, {});
}

void Machine::fatal_error(int code, std::string_view detail, std::string_view host_detail) {
  // A failure raised while reporting another ends at once instead of starting a second report.
  if (in_fatal_) finish(EndReason::fatal, code);
  in_fatal_ = true;
  console_write("\n");
  console_write(error_message(code));
  console_write("\n");
  if (!detail.empty()) {
    console_write(detail);
    console_write("\n");
  }
  if (!host_detail.empty()) {
    host_.console_write(host_detail);
    host_.console_write("\n");
  }
  output_.abandon();
  if (!config_.keys_redirected && !config_.console_redirected) {
    console_write("\nHit any key to return to system");
    // A short pause, so that a key already on its way does not end the report unseen.
    host_.present(*this);
    const auto pause_end = host_.now() + std::chrono::milliseconds(500);
    while (host_.now() < pause_end && !quit_requested_) {
      host_.wait(*this, pause_end);
      host_.poll(*this);
    }
    // Fetches keys that are already on their way, so that the flush drops them and only a later
    // press ends the wait.
    host_.poll(*this);
    keyboard_.flush();
    while (!quit_requested_ && keyboard_.next().empty()) {
      host_.present(*this);
      host_.wait(*this, std::nullopt);
      host_.poll(*this);
    }
    console_write("\n");
  }
  finish(EndReason::fatal, code);
}

void Machine::console_write(std::string_view text) {
  host_.console_write(text);
  if (mode_ == DisplayMode::graphics) {
    for (char c : text) {
      if (c == '\n') {
        graphics_console_new_line();
      } else {
        graphics_console_put(static_cast<std::uint8_t>(c));
      }
    }
  } else {
    text_.write(text);
  }
  touch();
}

}  // namespace kx
