// Job control in a real terminal (tmux) with an interactive shell, as a user
// has it: Ctrl+Z or SIGTSTP puts the terminal back and stops the program, and
// fg sets its modes again and draws the whole screen as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "tmux_session.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

bool bash_available() {
  return std::system("command -v bash >/dev/null 2>&1") == 0;
}

class JobControl : public InTempDir, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (!tmux_available() || !bash_available()) {
      GTEST_SKIP() << "no tmux or bash (scripts/install-deps test installs tmux)";
    }
    InTempDir::SetUp();
  }
  // A command line typed at the shell, and its end waited for by a file it writes.
  static void run(TmuxSession& term, const std::string& line, const std::string& done) {
    term.type(line + " && touch " + done);
    term.keys({"Enter"});
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!file_content(done) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(file_content(done)) << line;
  }
};

TEST_P(JobControl, AStoppedProgramLeavesTheTerminalAsItWasAndFgBringsTheScreenBack) {
  const bool by_key = GetParam();
  TmuxSession term(80, 24,
                   "env -i PATH=\"$PATH\" HOME=\"$HOME\" TERM=tmux-256color PS1='$ ' "
                   "bash --norc --noprofile -i");
  ASSERT_TRUE(term.wait_for_text(U"$", 5s));
  run(term, "stty -g > stty-before", "ready");
  term.type("LC_ALL=C.UTF-8 " + appgen_path() + " --terminal --skip-intro");
  term.keys({"Enter"});
  ASSERT_TRUE(term.wait_for_text(U"Your Handle:  [\u2588", 10s));
  std::this_thread::sleep_for(1500ms);  // the fade
  term.type("Owl");
  ASSERT_TRUE(term.wait_for_text(U"[Owl\u2588", 5s));

  if (by_key) {
    term.keys({"C-z"});
  } else {
    const auto pid = term.child_pid();
    ASSERT_TRUE(pid);
    ::kill(*pid, SIGTSTP);
  }
  ASSERT_TRUE(term.wait_for_text(U"Stopped", 5s)) << "the shell has its terminal back";
  EXPECT_FALSE(term.wait_for_text(U"Your Handle:", 100ms)) << "the normal screen";
  run(term, "stty -g > stty-stopped", "stopped");
  EXPECT_EQ(file_content("stty-stopped"), file_content("stty-before"));

  term.type("fg");
  term.keys({"Enter"});
  EXPECT_TRUE(term.wait_for_text(U"Your Handle:  [Owl\u2588", 5s)) << "the screen as it was";
  term.type("s");  // raw again: a key goes straight in
  EXPECT_TRUE(term.wait_for_text(U"[Owls\u2588", 5s));
  term.keys({"Escape"});
  ASSERT_TRUE(term.wait_for(
      [](const auto& rows) {
        for (const auto& r : rows) {
          if (r.find(U"Your Handle:") != std::u32string::npos) return false;
        }
        return true;
      },
      5s))
      << "the run has ended";
  run(term, "stty -g > stty-after", "after");
  EXPECT_EQ(file_content("stty-after"), file_content("stty-before"));
  EXPECT_FALSE(file_content("kestrix.app"));
}

INSTANTIATE_TEST_SUITE_P(Stops, JobControl, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CtrlZ" : "SIGTSTP"; });

}  // namespace
}  // namespace kx::test
