#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

TEST(CommandLine, SkipIntroIsAnOptionOfEveryRunAndHelpNamesIt) {
  EXPECT_FALSE(parse_command_line({}).options->skip_intro) << "the intro stays the default";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--skip-intro"}, {"--terminal", "--skip-intro"},
        {"--skip-intro", "--headless"}}) {
    const ParseResult parsed = parse_command_line(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->skip_intro);
  }
  EXPECT_NE(help_text().find("\n  --skip-intro      start at the first page at once"),
            std::string::npos);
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

}  // namespace
}  // namespace kx::test
