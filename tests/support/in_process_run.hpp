#pragma once
// What the program shows when it runs in-process on the headless host with
// given keys: the screens that a real executable's window must show too.

#include <functional>
#include <string>
#include <vector>

#include "screen/screen_image.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {

struct InProcessRun {
  // The screen at each wait for a key; at wait i the keys of step i are typed.
  std::vector<ScreenImage> waits;
  ScreenImage last;         // the screen at the end
  std::string application;  // kestrix.app, empty when none was written
  std::string console;      // standard output
  int status = -1;
};

// `before` prepares the run's own directory (a file or folder in the way).
inline InProcessRun run_in_process(const std::vector<std::vector<KeyStroke>>& steps,
                                   ProgramOptions options = {},
                                   const std::function<void()>& before = {}) {
  TempDir dir;
  if (before) before();
  InProcessRun result;
  ProgramRun run({.keys_redirected = false, .program = options});
  run.host.on_idle = [&](Machine& pc) { capture_screen(pc, result.waits.emplace_back()); };
  result.status = run.run_steps(steps);
  capture_screen(*run.pc, result.last);
  if (std::filesystem::is_regular_file("kestrix.app")) {
    result.application = file_content("kestrix.app").value_or("");
  }
  result.console = run.console.str();
  return result;
}

}  // namespace kx::test
