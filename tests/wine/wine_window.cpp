#include "wine_window.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/shell_quote.hpp"

namespace kx::test {

using namespace std::chrono_literals;

namespace {

constexpr auto tool_timeout = 30s;
// xdotool matches this as a regular expression; the words hold no special characters, so they
// stand for themselves.
constexpr const char* title = "Kestrix application generator";

bool on_path(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Throws when the command does not exit or exits with a non-zero status, so callers use the output
// without checking it.
std::string run_tool(const std::string& command, const std::map<std::string, std::string>& env) {
  ChildProcess p({.program = "/bin/sh", .args = {"-c", command}, .env = env, .input = NoInput{}});
  const ChildResult r = p.finish(tool_timeout);
  if (!r.exited || r.status != 0) {
    throw std::runtime_error(command + " failed: " + p.errors());
  }
  return r.output;
}

}  // namespace

std::string windows_appgen() {
  const char* named = std::getenv("KESTRIX_WINDOWS_APPGEN");  // another build's, for a try
  return named && *named ? named : KESTRIX_WINDOWS_APPGEN;
}

// The session's variables: the prefix, and the display its X server has. Started
// once for the test program; the script keeps it for the other tests of the run.
const std::map<std::string, std::string>& wine_session_env() {
  static const std::map<std::string, std::string> env = [] {
    const std::string script = KESTRIX_WINE_PREFIX_SCRIPT;
    // An X server of the session's own, never the desktop the tests were started from.
    run_tool(script + " start", {{"DISPLAY", ""}});
    std::string prefix = run_tool(script + " path", {});
    prefix.erase(prefix.find_last_not_of('\n') + 1);
    std::ifstream state(prefix + ".session");
    std::string line, display;
    while (std::getline(state, line)) {
      if (line.rfind("display=", 0) == 0) display = line.substr(8);
    }
    return std::map<std::string, std::string>{{"WINEPREFIX", prefix},
                                              {"DISPLAY", display},
                                              {"WINEDEBUG", "-all"},
                                              {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
  }();
  return env;
}

std::optional<std::string> wine_window_missing() {
  const struct {
    const char* program;
    const char* package;
  } tools[] = {
      {"wine", "wine"}, {"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"import", "imagemagick"}};
  for (const auto& t : tools) {
    if (!on_path(t.program)) {
      return std::string("no ") + t.program + " (scripts/install-deps windows installs " +
             t.package + ")";
    }
  }
  if (!std::filesystem::exists(windows_appgen())) {
    return "no Windows build at " + windows_appgen() +
           " (cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake && cmake --build "
           "build-windows)";
  }
  return std::nullopt;
}

namespace {

// The single quotes are for the shell, which would otherwise eat the backslashes and split the key
// at its space.
constexpr const char* dpi_setting = "'HKCU\\Control Panel\\Desktop' /v LogPixels";

}  // namespace

WineDpi::WineDpi(int dpi) {
  run_tool(std::string("exec wine reg add ") + dpi_setting + " /t REG_DWORD /d " +
               std::to_string(dpi) + " /f",
           wine_session_env());
}

WineDpi::~WineDpi() {
  try {
    run_tool(std::string("exec wine reg delete ") + dpi_setting + " /f", wine_session_env());
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

WineWindow::WineWindow(const std::vector<std::string>& args, const std::filesystem::path& directory,
                       ChildInput input)
    : env_(wine_session_env()) {
  std::vector<std::string> wine_args{windows_appgen()};
  wine_args.insert(wine_args.end(), args.begin(), args.end());
  // Never closed: with descriptor 0 closed, Wine hands the program whatever file
  // took it instead, which reads as keys from a file.
  app_ = std::make_unique<ChildProcess>(ChildSetup{.program = "wine",
                                                   .args = wine_args,
                                                   .env = env_,
                                                   .input = std::move(input),
                                                   .directory = directory});
}

// A failure is an empty result here, not an exception as in run_tool(), because opened() searches
// before the window exists and simply tries again.
std::optional<std::string> WineWindow::xdotool(const std::string& args) const {
  ChildProcess x({.program = "/bin/sh",
                  .args = {"-c", "exec xdotool " + args},
                  .env = {{"DISPLAY", env_.at("DISPLAY")}},
                  .input = NoInput{}});
  const ChildResult r = x.finish(tool_timeout);
  if (!r.exited || r.status != 0) return std::nullopt;
  return r.output;
}

bool WineWindow::opened() {
  // This run's window: the one before it may not have gone from the X server yet.
  const std::string search = "search --onlyvisible --pid " + std::to_string(app_->pid()) +
                             " --name " + shell_quoted(title);
  // Looked for again and again rather than with --sync, which looks every half
  // second: a run driven from a file shows its window for less than that. A
  // search also fails when a window goes while it is being looked at.
  const auto until = std::chrono::steady_clock::now() + tool_timeout;
  for (;;) {
    // Read before the search, so that a program ending during it still gets one more search before
    // the wait is given up.
    const bool ended = !app_->running();
    if (const auto found = xdotool(search); found && !found->empty()) {
      // The search prints one id to a line; the first is taken.
      window_ = found->substr(0, found->find('\n'));
      break;
    }
    if (ended || std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(10ms);
  }
  xdotool("windowfocus --sync " + window_);
  return true;
}

WindowPlace WineWindow::place() const {
  const auto g = xdotool("getwindowgeometry " + window_);
  return g ? place_from_geometry(*g) : WindowPlace{};
}

// "ab\r\rc" types "ab", presses Return twice and types "c": the empty piece between the returns
// sends no text. The keys go to whichever window has the focus.
void WineWindow::type(std::string_view text) const {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\r', start), text.size());
    // The "--" lets a piece that begins with a dash be typed instead of read as an option.
    if (end > start) xdotool("type --delay 30 -- " + shell_quoted(text.substr(start, end - start)));
    if (end == text.size()) break;
    xdotool("key Return");
    start = end + 1;
  }
}

::testing::AssertionResult WineWindow::shows(const RgbFrame& expected, std::chrono::seconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  std::string last = "no picture of the window";
  while (std::chrono::steady_clock::now() < end) {
    if (const auto shot = grab_x(env_.at("DISPLAY"), place())) {
      if (const auto at = find_frame(*shot, expected)) {
        client_x_ = at->first, client_y_ = at->second;
        return ::testing::AssertionSuccess();
      }
      last = "the window (" + std::to_string(shot->width) + "x" + std::to_string(shot->height) +
             ") does not show the " + std::to_string(expected.width) + "x" +
             std::to_string(expected.height) + " frame";
    }
    std::this_thread::sleep_for(100ms);
  }
  return ::testing::AssertionFailure() << last;
}

}  // namespace kx::test
