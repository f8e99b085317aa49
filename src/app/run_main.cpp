#include "app/run_main.hpp"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "app/window_icon.hpp"
#include "form/glyph_table.hpp"
#include "form/screen_layout.hpp"
#include "os/process.hpp"
#include "os/quit_requests.hpp"
#include "os/standard_streams.hpp"
#include "platform/escaped_text.hpp"

namespace kx {

namespace {

// Beside this executable in the build tree; in the libexec folder once installed.
std::filesystem::path own_executable_path(std::string_view name) {
  const auto folder = os::own_executable_folder();
  const auto dir = folder.empty() ? std::filesystem::path(".") : folder;
  const auto installed = dir / KESTRIX_LIBEXEC_FROM_BIN / name;
  for (const auto& candidate : {dir / name, installed}) {
    if (os::is_executable(candidate)) return candidate;
  }
  return installed;
}

// Hands the run to the host's own executable, naming the host so that it need not choose again.
int start_own_executable(const HostRow& row, int argc, char** argv) {
  const std::filesystem::path exe = own_executable_path(row.executable);
  std::vector<std::string> args(argv, argv + argc);
  args.emplace_back(row.option);
  const std::string why = os::run_instead(exe, args);
  std::cerr << "kestrix-appgen: cannot start the " << row.name << " ("
            << escape_controls(exe.string() + ": " + why) << ")\nRun it with "
            << options_without_display() << " instead.\n";
  return error::illegal_function_call;
}

}  // namespace

int run_main(int argc, char** argv, std::string_view own_host, MakeHost make_own) {
  os::keep_standard_streams();
  const ParseResult parsed = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "kestrix-appgen: " << parsed.error << "\nTry 'kestrix-appgen --help'.\n";
    return 2;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) {
    std::cout << help_text();
    return 0;
  }
  if (options.version) {
    std::cout << version_text();
    return 0;
  }
  const HostRow& row = choose_host(options);
  const MakeHost make = row.name == own_host ? make_own : row.make;
  if (!make) return start_own_executable(row, argc, argv);
  os::watch_quit_requests();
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
  return run_on(*host, config_for(*host), ProgramOptions{.skip_intro = options.skip_intro});
}

}  // namespace kx
