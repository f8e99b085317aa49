// The real executable on a pseudo-terminal that reads slowly or not at all, as
// a stalled link, Scroll Lock or a paused tmux pane does: signals still end the
// run, and a slow terminal gets the newest screen rather than every frame.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/child_process.hpp"
#include "support/shell_quote.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

const std::map<std::string, std::string> xterm{
    {"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"LC_ALL", "C.UTF-8"}};

// Page 1 in text at 80x24, at once.
ChildSetup page_one() {
  return on_terminal({appgen_path(), "--terminal", "--terminal-graphics=text", "--skip-intro"},
                     xterm);
}

// The program in text at 80x24, from a shell that then reads, as its next command
// line would, what the terminal sent after the program's end, into `left`.
ChildSetup then_the_shell_reads(const std::string& options) {
  return on_terminal(
      {"sh", "-c",
       shell_quoted(appgen_path()) + " --terminal --terminal-graphics=text " + options +
           "; stty -icanon -echo min 0 time 0; sleep 3; cat > left.part; "
           "mv left.part left"},
      xterm);
}

// What the shell read after the program, once it has.
std::optional<std::string> left_for_the_shell(ChildProcess& term) {
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (term.running() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(50ms);
  }
  return file_content("left");
}

class SlowTerminal : public InTempDir {
 protected:
  // Once page 1 has faded in (the fade, which a key would cut short).
  static void faded_in(ChildProcess& term) {
    ASSERT_TRUE(term.wait_for("Handle", 10s));
    ASSERT_TRUE(term.wait_quiet(700ms, 10s));
  }
};

// Until what the terminal has read from byte `from` on holds `text`.
bool reads_after(const ChildProcess& term, std::size_t from, std::string_view text,
                 std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (term.output().find(text, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

constexpr std::string_view status_request = "\x1b[5n";

// Whole repaints (Ctrl+L) until the terminal's buffer is full and writes would block.
TEST_F(SlowTerminal, ASignalEndsTheRunWhileTheTerminalReadsNothing) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    ChildProcess term(page_one());
    ASSERT_NO_FATAL_FAILURE(faded_in(term));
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

// 200x60 at 7,000 bytes a second, a terminal that answers status requests: the
// pseudo-terminal holds some 20 KB that the program cannot take back, so that
// without asking the terminal where it has got to page 1 came over 2 s after a
// fast terminal's. Both run at once, so the intro is paid once.
TEST_F(SlowTerminal, ALargeSlowTerminalThatAnswersGetsPageOneWithinASecondOrSo) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::unique_ptr<ChildProcess>> terms;
  for (int i = 0; i < 2; ++i) {
    terms.push_back(std::make_unique<ChildProcess>(
        on_terminal({appgen_path(), "--terminal", "--terminal-graphics=text"}, xterm,
                    {.columns = 200, .rows = 60})));
    terms.back()->answer_status_requests();
  }
  const auto start = Clock::now();
  terms[1]->read_at_most(7000);
  Clock::duration at[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(terms[i]->wait_for("Your Handle:", 40s)) << i;
    at[i] = Clock::now() - start;
  }
  EXPECT_LT(at[1] - at[0], 1500ms) << "the slow terminal's page 1 came late by that";
  for (auto& term : terms) {
    term->read_at_most(std::nullopt);
    ASSERT_TRUE(term->wait_quiet(700ms, 20s));  // the fade, which a key would cut short
    term->write_input("\x1b");
    EXPECT_EQ(term->wait(10s), 0);
  }
}

// A terminal that answered the status request at the start and then stops (a
// program between it and the link that swallows the answers): the frame held
// for its answer goes 5 s after the request, and later frames go unasked, as on
// a terminal that never answered, rather than the screen standing still for good.
TEST_F(SlowTerminal, AFrameHeldForAnAnswerThatNeverComesGoesAfterFiveSeconds) {
  ChildProcess term(page_one());
  term.answer_status_requests();
  ASSERT_NO_FATAL_FAILURE(faded_in(term));
  term.answer_status_requests(false);
  const std::size_t before_x = term.output().size();
  term.write_input("x");
  ASSERT_TRUE(reads_after(term, before_x, status_request, 2s)) << "x's frame and its request";
  const auto asked = std::chrono::steady_clock::now();
  const std::size_t before_y = term.output().size();
  term.write_input("y");
  EXPECT_FALSE(reads_after(term, before_y, "y", 2s)) << "a frame went before the answer";
  EXPECT_TRUE(reads_after(term, before_y, "y", 8s)) << "the screen stood still";
  EXPECT_GT(std::chrono::steady_clock::now() - asked, 4s);
  EXPECT_EQ(term.output().find(status_request, before_y), std::string::npos)
      << "y's frame asked again";
  term.write_input("\x1b");
  EXPECT_EQ(term.wait(10s), 0);
}

// A stall longer than that wait (Scroll Lock, a paused pane, a link that hangs):
// once the terminal reads again it answers the request it had not read, and from
// then on it is asked again after each frame, as before the stall.
TEST_F(SlowTerminal, ATerminalThatAnswersLateAfterAStallIsAskedAgain) {
  ChildProcess term(page_one());
  term.answer_status_requests();
  ASSERT_NO_FATAL_FAILURE(faded_in(term));
  term.read_at_most(0);
  const std::size_t stalled_at = term.output().size();
  term.write_input("x");  // its frame and request wait unread
  std::this_thread::sleep_for(500ms);
  term.write_input("y");  // held for the answer, then sent unasked after 5 s
  // The 5 s, with room for a loaded machine.
  std::this_thread::sleep_for(6500ms);
  term.read_at_most(std::nullopt);
  ASSERT_TRUE(reads_after(term, stalled_at, "y", 5s));
  ASSERT_TRUE(term.wait_quiet(300ms, 5s));
  const std::string stalled = term.output().substr(stalled_at);
  ASSERT_EQ(stalled.rfind(status_request), stalled.find(status_request))
      << "y's frame waited for x's answer: the stall was not long enough to show anything";
  const std::size_t before_z = term.output().size();
  term.write_input("z");
  ASSERT_TRUE(reads_after(term, before_z, "z", 2s));
  EXPECT_TRUE(reads_after(term, before_z, status_request, 2s)) << "z's frame went unasked";
  term.write_input("\x1b");
  EXPECT_EQ(term.wait(10s), 0);
}

// 2,400 bytes a second, a terminal that answers status requests: after Escape
// and after F10 the last frame (the screen cleared) takes longer to go out than
// the program waits at its end, so an answer asked for there would reach the
// shell, which shows it as a stray "n".
TEST_F(SlowTerminal, NoAnswerReachesTheShellAfterTheLastFrameOverASlowLink) {
  for (const std::string_view key : {"\x1b", "\x1b[21~"}) {
    SCOPED_TRACE(key.size() == 1 ? "Escape" : "F10");
    std::filesystem::remove("left");
    ChildProcess term(then_the_shell_reads("--skip-intro"));
    term.answer_status_requests();
    term.read_at_most(2400);
    ASSERT_TRUE(term.wait_for("Handle", 20s));
    ASSERT_TRUE(term.wait_quiet(1500ms, 30s));  // page 1 out and faded in
    term.read_at_most(2400);  // again: no reading saved up while page 1 stood still
    term.write_input(key);
    EXPECT_EQ(left_for_the_shell(term), "");
  }
}

// A slow start: the answers to the queries at the start come after the program
// has stopped waiting for them, and Ctrl+C comes at once. The program waits for
// them on its way out (a few hundred ms at most) rather than leave them to the
// shell, which shows the secondary device attributes as "^[[>41;351;0c".
TEST_F(SlowTerminal, TheAnswersToTheQueriesAtTheStartDoNotReachTheShellAfterCtrlC) {
  ChildProcess term(then_the_shell_reads("--skip-intro"));
  term.answer_status_requests();
  term.answer_device_attributes();
  term.read_at_most(100);  // the queries' 30 bytes take 0.3 s
  ASSERT_TRUE(term.wait_for("\x1b[", 5s)) << "the program's first bytes: its keys are raw";
  term.write_input("\x03");
  EXPECT_EQ(left_for_the_shell(term), "");
}

}  // namespace
}  // namespace kx::test
