// The real executable on a pseudo-terminal that reads slowly or not at all, as
// a stalled link, Scroll Lock or a paused tmux pane does: signals still end the
// run, and a slow terminal gets the newest screen rather than every frame.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

const std::map<std::string, std::string> xterm{
    {"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"LC_ALL", "C.UTF-8"}};

class SlowTerminal : public InTempDir {};

// Whole repaints (Ctrl+L) until the terminal's buffer is full and writes would block.
TEST_F(SlowTerminal, ASignalEndsTheRunWhileTheTerminalReadsNothing) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    ChildProcess term(on_terminal(
        {appgen_path(), "--terminal", "--terminal-graphics=text", "--skip-intro"}, xterm));
    ASSERT_TRUE(term.wait_for("Handle", 10s));
    ASSERT_TRUE(term.wait_quiet(700ms, 10s));
    term.read_at_most(0);
    for (int i = 0; i < 12; ++i) {
      term.write_input("\x0c");
      std::this_thread::sleep_for(40ms);
    }
    std::this_thread::sleep_for(300ms);
    term.signal(sig);
    EXPECT_EQ(term.wait(5s), 0) << "it ends as Escape does, unread";
    EXPECT_TRUE(term.echoes_and_edits_lines()) << "the terminal's modes put back";
  }
}

// 7,000 bytes a second: the intro's every frame would take about 25 s to go
// out; the newest screen each time the last has gone keeps to the PC's clock.
TEST_F(SlowTerminal, ASlowTerminalGetsPageOneAboutWhenAFastOneDoes) {
  ChildProcess term(on_terminal({appgen_path(), "--terminal", "--terminal-graphics=text"}, xterm));
  term.read_at_most(7000);
  EXPECT_TRUE(term.wait_for("Your Handle:", 18s)) << term.output().size() << " bytes read";
  term.read_at_most(std::nullopt);
  ASSERT_TRUE(term.wait_quiet(700ms, 20s));  // the fade, which a key would cut short
  term.write_input("\x1b");
  EXPECT_EQ(term.wait(10s), 0);
}

}  // namespace
}  // namespace kx::test
