#pragma once
// The Windows executable in its window under Wine, on the X server of the Wine
// session that every Windows test of a run shares (scripts/wine-prefix), typed
// at with real key events (XTEST, through xdotool), its client area read back
// from the X server's frame buffer.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.hpp"
#include "support/x_frame.hpp"

namespace kx::test {

// The Windows executable that the tests run (kestrix-appgen.exe).
std::string windows_appgen();
// The environment of the session's Wine runs: the prefix and the session's display.
const std::map<std::string, std::string>& wine_session_env();

// What is missing for these tests, with what installs it; nothing when all is there.
std::optional<std::string> wine_window_missing();

// Windows' display setting of DPI (96 is 100 %) for the programs that the Wine
// session starts while it lives; the default comes back after.
class WineDpi {
 public:
  explicit WineDpi(int dpi);
  ~WineDpi();
  WineDpi(const WineDpi&) = delete;
  WineDpi& operator=(const WineDpi&) = delete;
};

class WineWindow {
 public:
  // Starts the executable with these arguments in `directory`; the session starts
  // first if it is not running yet.
  // Standard input is the null device, as a double-click leaves it, unless `input` says
  // otherwise.
  WineWindow(const std::vector<std::string>& args, const std::filesystem::path& directory,
             ChildInput input = std::filesystem::path("/dev/null"));

  ChildProcess& app() { return *app_; }
  // Waits for the window to be shown; false when it never is.
  bool opened();
  WindowPlace place() const;
  // Runs xdotool with these arguments (shell words) on the session's display.
  std::optional<std::string> xdotool(const std::string& args) const;
  // Types text (its pieces between carriage returns as text, each return as Enter).
  void type(std::string_view text) const;

  // Waits until the window's client area, at the given offset of the X window or
  // anywhere in it, shows exactly this frame; false when the time runs out.
  ::testing::AssertionResult shows(const RgbFrame& expected, std::chrono::seconds time);
  // Where the client area was found, from the top left of the X window.
  int client_x() const { return client_x_; }
  int client_y() const { return client_y_; }

 private:
  std::map<std::string, std::string> env_;
  std::unique_ptr<ChildProcess> app_;
  std::string window_;
  int client_x_ = -1, client_y_ = -1;
};

}  // namespace kx::test
