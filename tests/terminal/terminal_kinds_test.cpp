// The real executable in a pseudo-terminal that plays a terminal of a given
// kind: what the program asks it and what it sends to it, byte for byte.
#include <gtest/gtest.h>

#include "pty_process.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr auto to_first_page = 40s;
constexpr auto fade_over = 700ms;  // the fade sends a step every refresh

std::vector<std::string> terminal_command() {
  return {appgen_path(), "--terminal", "--terminal-graphics=text"};
}

class TerminalKinds : public InTempDir {};

// A terminal with the kitty keyboard protocol sends Escape as ESC [ 27 u once
// asked to, so that it needs no wait; the flag is taken back on the way out.
TEST_F(TerminalKinds, TheKittyKeyboardProtocolIsSetWhileTheProgramRunsAndEscapeIsAKey) {
  PtyProcess term(terminal_command(), {{"TERM", "xterm-256color"}});
  ASSERT_TRUE(term.wait_for("\x1b[?u", 5s)) << "the protocol is asked for";
  term.type("\x1b[?0u\x1b[?62;22c");
  ASSERT_TRUE(term.wait_for("Handle", to_first_page));
  ASSERT_TRUE(term.wait_quiet(fade_over, 20s));
  const std::string& out = term.output();
  const std::size_t set = out.find("\x1b[>1u");
  ASSERT_NE(set, std::string::npos) << "the disambiguate flag is set";
  EXPECT_LT(set, out.find("Handle")) << "before anything is drawn";
  term.type("\x1b[27u");
  EXPECT_EQ(term.wait(5s), 0);
  const std::size_t reset = term.output().find("\x1b[<u", set);
  ASSERT_NE(reset, std::string::npos) << "the flag is taken back";
  EXPECT_LT(reset, term.output().rfind("\x1b[?1049l"));
}

TEST_F(TerminalKinds, ATerminalWithoutTheKittyProtocolGetsNoneOfIt) {
  PtyProcess term(terminal_command(), {{"TERM", "xterm-256color"}});
  ASSERT_TRUE(term.wait_for("\x1b[c", 5s));
  term.type("\x1b[?62;22c");
  ASSERT_TRUE(term.wait_for("Handle", to_first_page));
  ASSERT_TRUE(term.wait_quiet(fade_over, 20s));
  term.type("\x1b");
  EXPECT_EQ(term.wait(5s), 0);
  EXPECT_EQ(term.output().find("\x1b[>"), std::string::npos);
  EXPECT_EQ(term.output().find("\x1b[<u"), std::string::npos);
}

}  // namespace
}  // namespace kx::test
