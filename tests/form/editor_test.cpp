/*
 * Runs the whole program on scripted input and judges it by what is left afterwards: exit status,
 * end reason, editor position and the contents of kestrix.app. Redirected bytes go in through
 * run_script and keyboard strokes through run_keys, and the run is over before a check reads its
 * result. The file is opened by a relative name, so the tests depend on the fixture's directory
 * being the current one. The table-driven tests build a new ProgramRun for each case and first
 * delete the file of the case before.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "form/form_table.hpp"
#include "support/application_lines.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using Slot = std::pair<int, int>;  // page, slot
using AnswerMap = std::map<Slot, std::string>;

// The saved file holds every label, and the given answers with all others empty.
::testing::AssertionResult saved_with(const std::optional<std::string>& content,
                                      const AnswerMap& answers) {
  if (!content) return ::testing::AssertionFailure() << "no kestrix.app";
  const auto lines = crlf_lines(*content);
  // The line count is tested first because substr would throw on content shorter than two bytes;
  // the second test catches a last line without its CRLF.
  if (lines.size() != 64 || content->substr(content->size() - 2) != "\r\n") {
    return ::testing::AssertionFailure() << lines.size() << " lines";
  }
  // Four pages of eight slots, with a label line and an answer line each, make the 64 lines;
  // unused slots are written too, as two empty lines.
  for (int p = 1; p <= 4; ++p) {
    for (int f = 1; f <= 8; ++f) {
      const auto it = answers.find({p, f});
      // A slot missing from the map must be empty in the file, so an answer saved in the wrong
      // slot fails as well as a lost one.
      const std::string want = it == answers.end() ? "" : it->second;
      const std::size_t at = label_line(p, f);
      if (lines[at] != FormTable[p - 1][f - 1].label || lines[at + 1] != want) {
        return ::testing::AssertionFailure() << "page " << p << " slot " << f << ": \"" << lines[at]
                                             << "\" / \"" << lines[at + 1] << "\"";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class Editor : public InTempDir {};

struct ScriptCase {
  const char* name;
  std::string script;  // redirected input: one byte a key; the first ends the fade
  AnswerMap saved;
};

TEST_F(Editor, ScriptedInputSavesWhatWasTyped) {
  using namespace std::string_literals;
  // Each page's fade consumes a byte, so a script has a blank after a page change as well as at
  // the start: in the page 2 case four Enters leave page 1, the blank ends the new fade and x
  // lands in slot 1. Likewise four blanks save only three. Byte 7F acts as F10. The case with a
  // NUL needs the s suffix, since a plain literal would be cut there.
  const ScriptCase cases[] = {
      {"no answers", " \x7f", {}},
      {"the worked example",
       " Night Owl\rPat Sample\r555 0100\r31\x7f",
       {{{1, 1}, "Night Owl"}, {{1, 2}, "Pat Sample"}, {{1, 3}, "555 0100"}, {{1, 4}, "31"}}},
      {"three blanks", "    \x7f", {{{1, 1}, "   "}}},
      {"a full field ignores more", " \r\r\r1234\x7f", {{{1, 4}, "12"}}},
      {"a full handle", " " + std::string(40, 'h') + "\x7f", {{{1, 1}, std::string(35, 'h')}}},
      {"the double quote is ignored", " a\"b\x7f", {{{1, 1}, "ab"}}},
      {"the apostrophe is kept", " it's\x7f", {{{1, 1}, "it's"}}},
      {"keys outside 32-126 are ignored", " a\x01\t\x80\xDB\0b"s + "\x7f", {{{1, 1}, "ab"}}},
      {"backspace", " abc\b\bd\x7f", {{{1, 1}, "ad"}}},
      {"backspace on an empty answer", " \b\bx\x7f", {{{1, 1}, "x"}}},
      {"Enter from the last slot of page 1 shows page 2", " \r\r\r\r x\x7f", {{{2, 1}, "x"}}},
      {"F10 on page 3 writes all four pages",
       " h\r\r\r\r b\r\r\r\r\r\r\r\r n\x7f",
       {{{1, 1}, "h"}, {{2, 1}, "b"}, {{3, 1}, "n"}}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("kestrix.app");
    ProgramRun run;
    EXPECT_EQ(run.run_script(c.script), 0);
    // Had the editor swallowed the final byte, the input would run out and the reason would be
    // end_of_input.
    EXPECT_EQ(run.pc->end_reason(), EndReason::ended);
    EXPECT_TRUE(saved_with(file_content("kestrix.app"), c.saved));
  }
}

TEST_F(Editor, TheWorkedExampleBeginsByteForByte) {
  ProgramRun run;
  run.run_script(" Night Owl\rPat Sample\r555 0100\r31\x7f");
  // After 31 and its line end come eight bare ones: page 1 uses four slots, and the other four
  // give an empty label and an empty answer each.
  const std::string start =
      "Your Handle:\r\nNight Owl\r\nYour Real Name:\r\nPat Sample\r\nYour Voice Phone #\r\n"
      "555 0100\r\nYour Age:\r\n31\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nBBS Name:\r\n\r\n"
      "BBS Number(s):\r\n";
  EXPECT_EQ(file_content("kestrix.app").value_or("").substr(0, start.size()), start);
}

// The labels hold 346 characters and the 64 line ends add 128, which makes 474.
TEST_F(Editor, NoAnswersGive64LinesOf474Bytes) {
  ProgramRun run;
  run.run_script(" \x7f");
  const std::string content = file_content("kestrix.app").value_or("");
  EXPECT_EQ(content.size(), 474u);
  const auto lines = crlf_lines(content);
  ASSERT_EQ(lines.size(), 64u);
  // A label's index is ((page - 1) * 8 + slot - 1) * 2, so page 3 slot 2 is at (16 + 1) * 2 = 34.
  EXPECT_EQ(lines[34], "You Have  :");
  EXPECT_EQ(lines[40], "If yes, is it up 24 Hours?  ");
  EXPECT_EQ(lines[54], "of your board     :");
  EXPECT_EQ(lines[58], "         ");
  EXPECT_EQ(lines[60], "         ");
  EXPECT_EQ(content.substr(content.size() - 6), "\r\n\r\n\r\n");  // lines 63 and 64 empty
}

TEST_F(Editor, EscapeAfterTypingWritesNothing) {
  ProgramRun run;
  EXPECT_EQ(run.run_script(" abc\x1b"), 0);
  EXPECT_EQ(run.pc->end_reason(), EndReason::ended);
  // The whole directory is listed, so a partial file or one under another name would fail too.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
  // Started on an 80-column screen: the 40-column text mode gives way to it, blank.
  EXPECT_EQ(run.pc->display_mode(), DisplayMode::text80);
  EXPECT_TRUE(run.pc->text_screen().blank());
  EXPECT_EQ(run.console.str(), "");
}

TEST_F(Editor, TheEndOfRedirectedInputEndsWithoutSaving) {
  ProgramRun run;
  EXPECT_EQ(run.run_script(" abc"), 0);
  EXPECT_EQ(run.pc->end_reason(), EndReason::end_of_input);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

// Keys as the keyboard gives them. When a script is used up and nothing was
// saved, the run ends as a closed window ends it and the position is checked.
struct KeyCase {
  const char* name = "";
  std::vector<KeyStroke> keys{};
  int page = 0, field = 0, pages_shown = 0;  // where the editor is when the keys run out
  std::optional<AnswerMap> saved{};
};

TEST_F(Editor, KeysMoveEditAndSave) {
  using namespace keys;
  // Each page change starts a fade that takes the next key; without the fade strokes between them,
  // page_down keys would be lost to it.
  const std::vector<KeyStroke> to_page_4 = {fade, page_down, fade, page_down,
                                            fade, page_down, fade};
  // The count of pages shown tells a plain move from a repaint. On page 4 seven downward moves
  // from slot 1 pass the seven used slots and return to slot 1 with the count still 4, while Page
  // Up from that page makes it 5.
  const KeyCase cases[] = {
      {.name = "Up on page 1, slot 1 stays",
       .keys = {fade, up},
       .page = 1,
       .field = 1,
       .pages_shown = 1},
      {.name = "Page Up on page 1 does nothing",
       .keys = {fade, page_up, page_up},
       .page = 1,
       .field = 1,
       .pages_shown = 1},
      {.name = "Up from slot 1 of page 2 enters page 1 at slot 1",
       .keys = {fade, enter, enter, page_down, fade, down, up, up, fade},
       .page = 1,
       .field = 1,
       .pages_shown = 3},
      {.name = "Down from \"Nodes:\" goes to \"Months Up:\"",
       .keys = {fade, page_down, fade, down, down, down},
       .page = 2,
       .field = 4,
       .pages_shown = 2},
      {.name = "Page Down mid-page shows the next page at slot 1",
       .keys = {fade, down, down, page_down, fade},
       .page = 2,
       .field = 1,
       .pages_shown = 2},
      {.name = "Page Up mid-page shows the page before at slot 1",
       .keys = script({to_page_4, {down, down, page_up, fade}}),
       .page = 3,
       .field = 1,
       .pages_shown = 5},
      {.name = "Page Down on page 4 does nothing",
       .keys = script({to_page_4, {page_down}}),
       .page = 4,
       .field = 1,
       .pages_shown = 4},
      {.name = "Down from the last slot of page 4 wraps without a repaint",
       .keys = script({to_page_4, {down, down, down, enter, down, down, down}}),
       .page = 4,
       .field = 1,
       .pages_shown = 4},
      {.name = "answers survive page changes",
       .keys = script(
           {{fade}, type("abc"), {page_down, fade}, type("x"), {page_up, fade}, type("d"), {f10}}),
       .saved = AnswerMap{{{1, 1}, "abcd"}, {{2, 1}, "x"}}},
      {.name = "F10 saves",
       .keys = script({{fade}, type("ab"), {f10}}),
       .saved = AnswerMap{{{1, 1}, "ab"}}},
      {.name = "Ctrl+Backspace saves as F10 does",
       .keys = script({{fade}, type("ab"), {ctrl_backspace}}),
       .saved = AnswerMap{{{1, 1}, "ab"}}},
      {.name = "Delete is ignored",
       .keys = script({{fade}, type("ab"), {del}, type("c"), {f10}}),
       .saved = AnswerMap{{{1, 1}, "abc"}}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("kestrix.app");
    ProgramRun run({.keys_redirected = false});
    EXPECT_EQ(run.run_keys(c.keys), 0);
    if (c.saved) {
      EXPECT_EQ(run.pc->end_reason(), EndReason::ended);
      EXPECT_TRUE(saved_with(file_content("kestrix.app"), *c.saved));
      // Saving cases leave page, field and pages_shown at 0, so they must not reach the position
      // checks below.
      continue;
    }
    EXPECT_EQ(run.pc->end_reason(), EndReason::closed);
    EXPECT_EQ(run.program->state().current_page, c.page);
    EXPECT_EQ(run.program->state().current_field, c.field);
    EXPECT_EQ(run.pages_shown(), c.pages_shown);
    EXPECT_FALSE(std::filesystem::exists("kestrix.app"));
  }
}

}  // namespace
}  // namespace kx::test
