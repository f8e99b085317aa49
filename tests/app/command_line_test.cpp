#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "app/host_table.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

TEST(CommandLine, SkipIntroIsAnOptionOfEveryRunAndHelpNamesIt) {
  EXPECT_FALSE(parse_command_line({}).options->skip_intro) << "the intro stays the default";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--skip-intro"},
                                               {"--terminal", "--skip-intro"},
                                               {"--skip-intro", "--headless"}}) {
    const ParseResult parsed = parse_command_line(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->skip_intro);
  }
  EXPECT_NE(help_text().find("\n  --skip-intro      start at the first page at once"),
            std::string::npos);
}

// A host's own options go to its row, whichever host the run uses, and its row's
// parser says what is wrong with them; what no row takes is unknown.
TEST(CommandLine, EachHostsOwnOptionsGoToItsRow) {
  const bool window = find_host("window") != nullptr;
  using Args = std::vector<std::string>;
  const struct {
    Args args;
    bool needs_window;
    std::string error;  // empty: parsed
    std::string host;   // whose own options
    Args own;           // ... these are
  } cases[] = {
      {{"--terminal-graphics=text", "--terminal"},
       false,
       "",
       "terminal",
       {"--terminal-graphics=text"}},
      {{"--terminal-graphics=ascii"},
       false,
       "--terminal-graphics takes auto, sixel, text or plain, not 'ascii'",
       "",
       {}},
      {{"--terminal-graphics"}, false, "unknown option '--terminal-graphics'", "", {}},
      {{"--scale", "2", "--headless", "--fullscreen"},
       true,
       "",
       "window",
       {"--scale", "2", "--fullscreen"}},
      {{"--scale=16", "--square-pixels"}, true, "", "window", {"--scale=16", "--square-pixels"}},
      {{"--scale"}, true, "option --scale needs a number", "", {}},
      {{"--scale", "17"}, true, "--scale takes a whole number from 1 to 16, not '17'", "", {}},
      {{"--scale=2x"}, true, "--scale takes a whole number from 1 to 16, not '2x'", "", {}},
      {{"--scale", "--headless"},
       true,
       "--scale takes a whole number from 1 to 16, not '--headless'",
       "",
       {}},
      {{"--no-such-thing"}, false, "unknown option '--no-such-thing'", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    if (c.needs_window && !window) continue;
    const ParseResult parsed = parse_command_line(c.args);
    EXPECT_EQ(parsed.error, c.error);
    if (!c.error.empty()) {
      EXPECT_FALSE(parsed.options);
      continue;
    }
    ASSERT_TRUE(parsed.options);
    ASSERT_EQ(parsed.options->host_args.size(), 1u);
    EXPECT_EQ(parsed.options->host_args.at(c.host), c.own);
  }
}

// The real executable hands the option to the program: the headless run of a whole
// script, on the real clock, ends before the intro alone (11.8 s) could have played.
TEST(CommandLine, SkipIntroReachesTheProgram) {
  TempDir dir(TempDir::Enter::no);
  const auto start = std::chrono::steady_clock::now();
  ChildProcess child({.args = {"--headless", "--skip-intro"}, .directory = dir.path()});
  child.write_input(" Night Owl\r\x7f");
  const ChildResult result = child.finish(30s);
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
  EXPECT_NE(file_content(dir.path() / "kestrix.app").value_or("").find("Night Owl"),
            std::string::npos);
}

// A bad argument that holds an escape sequence is quoted with its control bytes
// shown, not sent: it does not set the terminal's title.
TEST(CommandLine, ABadArgumentIsQuotedWithItsControlBytesEscaped) {
  for (const std::string arg : {"--x\x1b]0;owned\x07", "--terminal-graphics=\x1b]0;owned\x07"}) {
    SCOPED_TRACE(arg.substr(0, 3));  // not the bytes themselves, which would act on this terminal
    ChildProcess child({.args = {arg}, .directory = "."});
    const ChildResult result = child.finish(30s);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(child.errors().find("\\x1b]0;owned\\x07'"), std::string::npos) << child.errors();
    EXPECT_EQ(child.errors().find_first_of("\x1b\x07"), std::string::npos);
  }
}

}  // namespace
}  // namespace kx::test
