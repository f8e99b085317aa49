#include "app/run_main.hpp"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "app/window_icon.hpp"
#include "form/glyph_table.hpp"
#include "form/screen_layout.hpp"
#include "os/process.hpp"
#include "os/quit_requests.hpp"
#include "os/standard_streams.hpp"
#include "os/user_message.hpp"
#include "platform/escaped_text.hpp"
#include "platform/program_title.hpp"

namespace kx {

namespace {

// The title of the program's window, and of its message boxes.

// What the program says before a host shows anything: on standard output (or
// error), or in a message box where neither reaches anybody.
void say(std::string_view text, bool error) {
  if (os::streams_reach_nobody()) {
    os::show_message(program_title, text, error);
  } else {
    (error ? std::cerr : std::cout) << text;
  }
}

// Where the standard streams reach nobody, holds what a run writes to them, so that
// a run that never opens its window can show it when it ends.
class HeldStreams {
 public:
  HeldStreams() {
    if (!os::streams_reach_nobody()) return;
    out_ = std::cout.rdbuf(&held_);
    err_ = std::cerr.rdbuf(&held_);
  }
  ~HeldStreams() {
    if (!out_) return;
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  HeldStreams(const HeldStreams&) = delete;
  HeldStreams& operator=(const HeldStreams&) = delete;

  // What was written since, when it was held.
  std::string text() const { return held_.str(); }

 private:
  std::stringbuf held_;
  std::streambuf* out_ = nullptr;
  std::streambuf* err_ = nullptr;
};

// Beside this executable in the build tree; in the libexec folder once installed.
std::filesystem::path own_executable_path(std::string_view name) {
  const auto folder = os::own_executable_folder();
  const auto dir = folder.empty() ? std::filesystem::path(".") : folder;
  const auto installed = dir / KESTRIX_LIBEXEC_FROM_BIN / name;
  for (const auto& candidate : {dir / name, installed}) {
    if (os::is_executable(candidate)) return candidate;
  }
  // Returned even though it failed the check above, so that the error message can name the place
  // where the executable belongs.
  return installed;
}

// Hands the run to the host's own executable, naming the host so that it need not choose again.
int start_own_executable(const HostRow& row, int argc, char** argv) {
  const std::filesystem::path exe = own_executable_path(row.executable);
  std::vector<std::string> args(argv, argv + argc);
  args.emplace_back(row.option);
  const std::string why = os::run_instead(exe, args);
  say("kestrix-appgen: cannot start the " + std::string(row.name) + " (" +
          escape_controls(exe.string() + ": " + why) + ")\nRun it with " +
          options_without_display() + " instead.\n",
      true);
  return error::illegal_function_call;
}

}  // namespace

int run_main(int argc, char** argv, std::string_view own_host, MakeHost make_own) {
  os::keep_standard_streams();
  os::mark_running();
  const ParseResult parsed = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    say("kestrix-appgen: " + parsed.error + "\nTry 'kestrix-appgen --help'.\n", true);
    return 2;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) {
    say(help_text(), false);
    return 0;
  }
  if (options.version) {
    say(version_text(), false);
    return 0;
  }
  const HostRow& row = choose_host(options);
  const MakeHost make = row.name == own_host ? make_own : row.make;
  if (!make) return start_own_executable(row, argc, argv);
  os::watch_quit_requests();
  HeldStreams held;
  const auto own = options.host_args.find(row.name);
  const std::string without_display = options_without_display();
  const std::unique_ptr<HostBase> host = make({
      .own_args = own == options.host_args.end() ? std::span<const std::string>{} : own->second,
      .without_display = without_display,
      .glyphs = GlyphTable,
      .chars = font_chars,
      .layout = form_screen_layout,
      .draw_icon = draw_icon,
  });
  const int status =
      run_on(*host, config_for(*host), ProgramOptions{.skip_intro = options.skip_intro});
  // A run whose window never opened has said why only on the streams.
  if (const std::string text = held.text(); host->display_fault() && !text.empty()) {
    os::show_message(program_title, text, status != 0);
  }
  return status;
}

}  // namespace kx
