// A terminal that goes away under the program (its other side closed, as when a
// terminal window is closed without a hang-up signal): reads and writes fail with
// EIO, and the run ends as Escape ends it, with nothing written.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

class VanishedTerminal : public InTempDir {};

TEST_F(VanishedTerminal, EndsTheRunAsEscapeDoes) {
  // Not the terminal's session leader: closing its other side sends no SIGHUP.
  ChildProcess app({.args = {"--terminal"},
                    // A terminal of a known kind, whatever the environment the
                    // tests run in has (a fresh machine's may have no TERM).
                    .env = {{"DISPLAY", ""},
                            {"WAYLAND_DISPLAY", ""},
                            {"TERM", "xterm-256color"},
                            {"LC_ALL", "C.UTF-8"}},
                    .terminal = PseudoTerminal{.session_leader = false}});
  // Page 1 shows; then the terminal is taken away.
  ASSERT_TRUE(app.wait_for("Your Handle:", 30s)) << app.errors();
  app.write_input("Owl");
  std::this_thread::sleep_for(300ms);
  app.close_terminal();

  const auto status = app.wait(5s);
  ASSERT_TRUE(status) << "the program did not end when its terminal went away";
  EXPECT_EQ(*status, 0);
  EXPECT_FALSE(file_content("kestrix.app"));
}

}  // namespace
}  // namespace kx::test
