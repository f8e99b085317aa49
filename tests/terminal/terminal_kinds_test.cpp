// The real executable in a pseudo-terminal that plays a terminal of a given
// kind: what the program asks it and what it sends to it, byte for byte.
#include <gtest/gtest.h>

#include <future>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr auto to_first_page = 20s;
constexpr auto fade_over = 700ms;  // the fade sends a step every refresh

// The title picture stands complete at once: page 1 comes without the intro's wait.
std::vector<std::string> terminal_command() {
  return {appgen_path(), "--terminal", "--terminal-graphics=text", "--skip-intro"};
}

class TerminalKinds : public InTempDir {};

// A terminal with the kitty keyboard protocol sends Escape as ESC [ 27 u once
// asked to, so that it needs no wait; the flag is taken back on the way out.
TEST_F(TerminalKinds, TheKittyKeyboardProtocolIsSetWhileTheProgramRunsAndEscapeIsAKey) {
  ChildProcess term(on_terminal(terminal_command(), {{"TERM", "xterm-256color"}}));
  ASSERT_TRUE(term.wait_for("\x1b[?u", 5s)) << "the protocol is asked for";
  term.write_input("\x1b[?0u\x1b[?62;22c");
  ASSERT_TRUE(term.wait_for("Handle", to_first_page));
  ASSERT_TRUE(term.wait_quiet(fade_over, 20s));
  const std::string out = term.output();
  const std::size_t set = out.find("\x1b[>1u");
  ASSERT_NE(set, std::string::npos) << "the disambiguate flag is set";
  EXPECT_LT(set, out.find("Handle")) << "before anything is drawn";
  term.write_input("\x1b[27u");
  EXPECT_EQ(term.wait(5s), 0);
  const std::size_t reset = term.output().find("\x1b[<u", set);
  ASSERT_NE(reset, std::string::npos) << "the flag is taken back";
  EXPECT_LT(reset, term.output().rfind("\x1b[?1049l"));
}

// A dumb terminal, or none named, is refused before anything is sent to it.
TEST_F(TerminalKinds, ATerminalThatCannotPlaceItsCursorIsRefusedBeforeAnythingIsDrawn) {
  const struct {
    std::vector<std::string> env;
    const char* reason;
  } cases[] = {
      {{"env", "-u", "TERM"}, "TERM is not set"},
      {{"env", "TERM=dumb"}, "TERM=dumb"},
      {{"env", "TERM="}, "TERM is not set"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = c.env;
    for (const std::string& a : terminal_command()) argv.push_back(a);
    ChildProcess term(on_terminal(argv, {}));
    EXPECT_EQ(term.wait(10s), 5) << c.reason;
    const std::string out = term.output();
    EXPECT_NE(out.find("Illegal function call"), std::string::npos) << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "nothing drawn, nothing asked: " << out;
  }
}

// Page 1 shown and faded in on a terminal of this environment, then Escape.
std::string run_to_page_one(const std::map<std::string, std::string>& env,
                            const std::string& option) {
  std::vector<std::string> argv = terminal_command();
  if (!option.empty()) argv.push_back(option);
  ChildProcess term(on_terminal(argv, env));
  if (!term.wait_for("Handle", to_first_page) || !term.wait_quiet(fade_over, 20s)) {
    ADD_FAILURE() << "no page 1: " << term.output().size() << " bytes";
    return term.output();
  }
  term.write_input("\x1b");
  EXPECT_EQ(term.wait(5s), 0);
  return term.output();
}

bool has_byte_above_ascii(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// Colours, characters and the screen as the terminal can show them: the picture,
// page 1 and the way out on each, all at once.
TEST_F(TerminalKinds, EachTerminalGetsWhatItCanShow) {
  const std::map<std::string, std::string> xterm{
      {"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"TMUX", ""}, {"LC_ALL", "C.UTF-8"}};
  auto with = [&](std::map<std::string, std::string> changes, std::string option = {}) {
    auto env = xterm;
    for (auto& [k, v] : changes) env[k] = v;
    return std::async(std::launch::async, run_to_page_one, env, option);
  };
  auto screen = with({{"TERM", "screen.xterm-256color"}});
  auto direct = with({{"TERM", "xterm-direct"}, {"COLORTERM", ""}});
  auto ascii = with({{"LC_ALL", "C"}});
  auto linux_console = with({{"TERM", "linux"}});
  auto vt100 = with({{"TERM", "vt100"}});
  auto plain = with({});
  auto bulletin_board = with({}, "--terminal-charset=cp437");
  {
    SCOPED_TRACE("GNU screen, with the outer terminal's COLORTERM");
    const std::string out = screen.get();
    EXPECT_EQ(out.find("8;2;"), std::string::npos) << "no 24-bit colour";
    EXPECT_NE(out.find("38;5;"), std::string::npos) << "the 256-colour palette";
  }
  {
    SCOPED_TRACE("a -direct terminal");
    EXPECT_NE(direct.get().find("38;2;"), std::string::npos);
  }
  {
    SCOPED_TRACE("a locale of ASCII");
    const std::string out = ascii.get();
    EXPECT_FALSE(has_byte_above_ascii(out));
    EXPECT_NE(out.find("Handle:"), std::string::npos);
  }
  {
    SCOPED_TRACE("--terminal-charset=cp437");
    const std::string out = bulletin_board.get();
    EXPECT_NE(out.find('\xdb'), std::string::npos) << "the cursor block, 219";
    EXPECT_NE(out.find("Handle:"), std::string::npos);
    EXPECT_EQ(out.find("\xe2"), std::string::npos) << "no UTF-8";
  }
  for (auto* run : {&linux_console, &vt100}) {
    const std::string out = run->get();
    EXPECT_EQ(out.find("\x1b[?1049"), std::string::npos) << "no alternate screen asked for";
    // Cleared on the way out, the cursor at the start of the top line.
    EXPECT_TRUE(out.ends_with("\x1b[H\x1b[2J")) << out.substr(out.size() - 40);
  }
  {
    SCOPED_TRACE("xterm");
    const std::string out = plain.get();
    EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos);
    EXPECT_TRUE(out.ends_with("\x1b[?1049l"));
    EXPECT_TRUE(has_byte_above_ascii(out));
    // It did not answer the kitty keyboard protocol's question: none of the protocol.
    EXPECT_EQ(out.find("\x1b[>1u"), std::string::npos);
  }
}

}  // namespace
}  // namespace kx::test
