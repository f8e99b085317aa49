/*
 * Runs the whole program from a key script and checks what saving leaves in the file kestrix.app,
 * on the text screen and on the host's console. One test follows a save that succeeds, whose
 * closing lines must match the list kept here. The other goes through five failures and checks the
 * exit code, the report and that the earlier content is unchanged. Each run has its own temporary
 * directory, and listing it afterwards shows whether a stray file was left.
 */
#include "output/application_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "support/faulty_file_system.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

const std::vector<std::string> closing = {
    "",
    "Please Zip Your Application Up And Zip it Up As XXXXX-KX.ZIP",
    "The XXXXX Is A Shortened Version Of Your Board Name.",
    std::string("Call Harrowgate ") + KESTRIX_HOME_BOARD_NUMBER + " And On The Logon Matrix",
    "Choose Kestrix Then Upload Your Application Then Apply.",
    "Call Back In 24 Hours And You Will Find Out If You Have Been",
    "Accepted. If You Do Not Call Back In Less Than Three Days,",
    "You Will Be Removed From The Net If You Got Accepted.",
    "",
    "Thank You For Applying For Kestrix!",
    "",
    "Kestrix - The Official Net of Dravenhold (DVH)",
    "Application Generator - 05/02/94 by Vix Ran <Jog>",
};

// One line of the text screen, trailing blanks dropped.
std::string screen_line(const TextScreen& t, int line) {
  // Lines and columns count from 1. On a row of blanks find_last_not_of() returns npos, and npos +
  // 1 wraps to 0, so the result is an empty string.
  std::string s;
  for (int c = 1; c <= t.columns(); ++c) s.push_back(static_cast<char>(t.cell(line, c).character));
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

class Save : public InTempDir {};

TEST_F(Save, ClosingLinesAreFixedAroundTheHomeBoardNumber) {
  EXPECT_EQ(std::vector<std::string>(closing_lines().begin(), closing_lines().end()), closing);
  EXPECT_EQ(home_board_number(), KESTRIX_HOME_BOARD_NUMBER);
}

TEST_F(Save, ReplacesTheFileThenShowsTheClosingScreenAndEnds) {
  // Longer than the 474 bytes the save writes, so that a leftover tail of the old file would show
  // in the size.
  write_file("kestrix.app", std::string(5000, 'o'));
  ProgramRun run;
  EXPECT_EQ(run.run_script(" \x7f"), 0);
  EXPECT_EQ(run.pc->end_reason(), EndReason::ended);
  EXPECT_EQ(file_content("kestrix.app").value_or("").size(), 474u);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});

  const TextScreen& t = run.pc->text_screen();
  EXPECT_EQ(run.pc->display_mode(), DisplayMode::text80);
  EXPECT_EQ(t.columns(), 80);
  for (int line = 1; line <= 25; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(screen_line(t, line), line <= 13 ? closing[line - 1] : "");
    if (line <= 13) {
      for (int c = 1; c <= static_cast<int>(closing[line - 1].size()); ++c) {
        // The colour is checked on the blanks between words too, but not beyond the end of the
        // text.
        EXPECT_EQ(t.cell(line, c).foreground, 15);
        EXPECT_EQ(t.cell(line, c).background, 0);
      }
    }
  }
  EXPECT_EQ(t.cursor_line(), 14);
  std::string printed;
  // The console receives the same lines with a bare newline after each, the blank ones included.
  for (const std::string& l : closing) printed += l + "\n";
  EXPECT_EQ(run.console.str(), printed);
}

// One way for a save to fail and the report it must give. prepare needs a value in each case,
// since the loop calls it without testing for null.
struct FailedSave {
  const char* name = "";
  std::optional<InjectedFault> fault{};  // none: the real file calls
  void (*prepare)() = nullptr;           // what is in the directory before the run
  int code = 0;
  std::string message{};
  std::string reason{};  // the system's, on the host's console
};

void earlier_file() {
  write_file("kestrix.app", "earlier application\r\n");
}
// The file has to be written before its write permission is taken away.
void read_only_file() {
  earlier_file();
  ::chmod("kestrix.app", 0444);
}
// The file inside gives the directory some content that can be compared before and after the run.
void directory() {
  std::filesystem::create_directory("kestrix.app");
  write_file("kestrix.app/inside", "kept");
}

TEST(FailedSave, ReportsItAndLeavesTheEarlierFileAsItWas) {
  // Running out of space gives 61 whether write or sync reports it. The last two cases need no
  // injected fault, because the state of the directory makes the real calls fail, and both give 75
  // although the system's reasons differ.
  const FailedSave cases[] = {
      {.name = "no room left",
       .fault = InjectedFault{.call = FileCall::write, .error = ENOSPC},
       .prepare = earlier_file,
       .code = 61,
       .message = "Disk full",
       .reason = "No space left on device"},
      {.name = "no room left when flushing",
       .fault = InjectedFault{.call = FileCall::sync, .error = ENOSPC},
       .prepare = earlier_file,
       .code = 61,
       .message = "Disk full",
       .reason = "No space left on device"},
      {.name = "a read-only file system",
       .fault = InjectedFault{.call = FileCall::create_temporary, .error = EROFS},
       .prepare = earlier_file,
       .code = 70,
       .message = "Permission denied",
       .reason = "Read-only file system"},
      {.name = "a read-only kestrix.app",
       .prepare = read_only_file,
       .code = 75,
       .message = "Path/File access error",
       .reason = "Permission denied"},
      {.name = "a directory named kestrix.app",
       .prepare = directory,
       .code = 75,
       .message = "Path/File access error",
       .reason = "Is a directory"},
  };
  for (const FailedSave& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare();
    const auto before = file_content(c.prepare == directory ? "kestrix.app/inside" : "kestrix.app");
    // Declared before the run, which is given a pointer to it, so that it is destroyed after the
    // run.
    std::optional<FaultyFileSystem> fs;
    if (c.fault) fs.emplace(*c.fault);
    ProgramRun run({.file_system = fs ? &*fs : nullptr});
    EXPECT_EQ(run.run_script(" answer\x7f"), c.code);
    EXPECT_EQ(run.pc->end_reason(), EndReason::fatal);
    // The PC's message, then the file and the system's reason; no closing lines.
    EXPECT_EQ(run.console.str(), "\n" + c.message + "\nkestrix.app: " + c.reason + "\n");
    // A failed save must not reach the closing screen, and the report has not been left on the
    // display either.
    EXPECT_TRUE(run.pc->text_screen().blank());
    EXPECT_EQ(file_content(c.prepare == directory ? "kestrix.app/inside" : "kestrix.app"), before);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});  // no temporary file
  }
}

}  // namespace
}  // namespace kx::test
