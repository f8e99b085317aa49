#pragma once
// A whole run of the program in-process on the headless host with the virtual
// clock, and what tests look at afterwards.

#include <memory>
#include <sstream>
#include <string>

#include "form/program.hpp"
#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"

namespace kx::test {

struct ProgramRun {
  explicit ProgramRun(bool keys_redirected = true, FileSystem* fs = nullptr,
                      DisplayMode start = DisplayMode::text80);

  // Runs the program from the start to its end; the script is the input bytes.
  int run_script(std::string bytes);
  // Runs with keystrokes queued before the start, no redirected input.
  int run_keys(const std::vector<KeyStroke>& keys);

  HeadlessHost host;
  std::ostringstream console;
  std::unique_ptr<Machine> pc;
  std::unique_ptr<Program> program;
  int status = -1;
};

// The program's state at the moment it first waits for a key on page 1.
struct FirstPage : ProgramRun {
  FirstPage();
};

}  // namespace kx::test
