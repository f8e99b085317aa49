// The keys a terminal's user expects of any full-screen program, through a
// pseudo-terminal: Ctrl+C leaves as Escape does, also in the intro, and Ctrl+L
// draws the whole screen again.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

const std::map<std::string, std::string> xterm{{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}};

class TerminalUserKeys : public InTempDir {};

TEST_F(TerminalUserKeys, CtrlCInTheIntroEndsTheRunAsEscapeDoes) {
  ChildProcess term(on_terminal({appgen_path(), "--terminal", "--terminal-graphics=text"}, xterm));
  ASSERT_TRUE(term.wait_for("\x1b[?1049h", 5s));
  ASSERT_TRUE(term.wait_for_more(term.output().size() + 1000, 5s)) << "the intro plays";
  term.write_input("\x03");
  EXPECT_EQ(term.wait(5s), 0);
  EXPECT_TRUE(term.output().ends_with("\x1b[?1049l")) << "the terminal put back";
  EXPECT_FALSE(std::filesystem::exists("kestrix.app"));
}

TEST_F(TerminalUserKeys, CtrlLDrawsTheWholeScreenAgain) {
  ChildProcess term(on_terminal(
      {appgen_path(), "--terminal", "--terminal-graphics=text", "--skip-intro"}, xterm));
  ASSERT_TRUE(term.wait_for("Handle", 10s));
  ASSERT_TRUE(term.wait_quiet(700ms, 10s));  // the fade
  term.write_input("Owl");
  ASSERT_TRUE(term.wait_quiet(300ms, 5s));
  const std::size_t before = term.output().size();
  term.write_input("\x0c");
  ASSERT_TRUE(term.wait_quiet(300ms, 5s));
  const std::string again = term.output().substr(before);
  EXPECT_NE(again.find("\x1b[2J"), std::string::npos) << "cleared first";
  for (const char* text : {"Your Handle:", "Owl", "Your Real Name:", "<F10> Saves"}) {
    EXPECT_NE(again.find(text), std::string::npos) << text;
  }
  term.write_input("\x1b");
  EXPECT_EQ(term.wait(5s), 0);
  EXPECT_FALSE(std::filesystem::exists("kestrix.app"));
}

// Keys typed before the program set its modes (the terminal still in line
// mode, which makes each Enter an LF) are kept, Enters and all.
TEST_F(TerminalUserKeys, KeysTypedBeforeTheModesAreSetKeepTheirEnters) {
  ChildProcess term(on_terminal(
      {"sh", "-c",
       "sleep 1; exec " + appgen_path() + " --terminal --terminal-graphics=text --skip-intro"},
      xterm));
  term.write_input(" Owl\rPat");  // the first key is page 1's fade's
  ASSERT_TRUE(term.wait_for("Handle", 10s));
  ASSERT_TRUE(term.wait_quiet(700ms, 10s));
  term.write_input("\x1b[21~");  // F10
  EXPECT_EQ(term.wait(10s), 0);
  const auto saved = file_content("kestrix.app");
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("Your Handle:\r\nOwl\r\nYour Real Name:\r\nPat\r\n"), std::string::npos)
      << *saved;
}

}  // namespace
}  // namespace kx::test
