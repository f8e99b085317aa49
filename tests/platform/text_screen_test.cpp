/*
 * Drives the machine's text screen through its calls and reads back cells, cursor, mode and
 * console text. The TextMode fixture passes through graphics mode into text mode before each test,
 * and line_text turns a row of cells into a string to compare. The cursor test works on a bare
 * TextScreen instead, with no machine around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

// The characters of one line of the text screen, trailing blanks dropped.
std::string line_text(const TextScreen& t, int line) {
  std::string s;
  for (int c = 1; c <= t.columns(); ++c) s.push_back(static_cast<char>(t.cell(line, c).character));
  // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
  // empty string.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

class TextMode : public ::testing::Test {
 protected:
  TextMode() {
    m.pc.set_graphics_mode();
    m.pc.set_text_mode();
  }
  const TextScreen& text() const { return m.pc.text_screen(); }
  BareMachine m;
};

TEST_F(TextMode, TextModeHas40ColumnsAndWidthSwitchesTo80) {
  EXPECT_EQ(m.pc.display_mode(), DisplayMode::text40);
  EXPECT_EQ(text().columns(), 40);
  EXPECT_EQ(text().foreground(), 7);
  EXPECT_EQ(text().background(), 0);
  EXPECT_EQ(text().cursor_line(), 1);
  EXPECT_EQ(text().cursor_column(), 1);

  // A colour other than the starting 7 and a printed character, so that the checks below can tell
  // a cleared screen from reset colours.
  m.pc.set_text_colour(15);
  m.pc.print_line("x");
  m.pc.set_text_width(80);
  EXPECT_EQ(m.pc.display_mode(), DisplayMode::text80);
  EXPECT_EQ(text().columns(), 80);
  EXPECT_TRUE(text().blank());
  EXPECT_EQ(text().cursor_line(), 1);
  EXPECT_EQ(text().foreground(), 15);  // the colours stay
}

TEST_F(TextMode, BadWidthOrColourIsAnIllegalFunctionCall) {
  EXPECT_EQ(ending_status([&] { m.pc.set_text_width(60); }), 5);
  // A machine of its own, so that its console holds the message of this error alone.
  BareMachine other;
  EXPECT_EQ(ending_status([&] { other.pc.set_text_colour(32); }), 5);
  EXPECT_EQ(other.console.str(), "\nIllegal function call\n");
  // 31 is the highest colour accepted, one below the 32 refused above; no ending status means that
  // the call returned normally.
  BareMachine blinking;
  EXPECT_EQ(ending_status([&] { blinking.pc.set_text_colour(31); }), std::nullopt);
}

TEST_F(TextMode, PrintLineWrapsAtTheRightEdge) {
  const std::string long_text(45, 'a');
  m.pc.print_line(long_text);
  m.pc.print_line("");
  m.pc.print_line(std::string(40, 'b'));
  m.pc.print_line("c");
  EXPECT_EQ(line_text(text(), 1), std::string(40, 'a'));
  EXPECT_EQ(line_text(text(), 2), std::string(5, 'a'));
  EXPECT_EQ(line_text(text(), 3), "");
  EXPECT_EQ(line_text(text(), 4), std::string(40, 'b'));  // exactly full: no empty line after it
  EXPECT_EQ(line_text(text(), 5), "c");
  EXPECT_EQ(text().cursor_line(), 6);
  EXPECT_EQ(text().cursor_column(), 1);
}

TEST(TextScreenCursor, TextThatDoesNotFitTheRestOfALineStartsOnTheNext) {
  TextScreen t;
  t.select_mode(40);
  t.write("abc");
  t.print_line(std::string(38, 'x'));
  EXPECT_EQ(line_text(t, 1), "abc");
  EXPECT_EQ(line_text(t, 2), std::string(38, 'x'));
  t.write("abc");
  t.print_line(std::string(37, 'y'));  // fits behind "abc"
  EXPECT_EQ(line_text(t, 3), "abc" + std::string(37, 'y'));
}

TEST_F(TextMode, PrintingPastLine24ScrollsLines1To24Only) {
  m.pc.set_text_width(80);
  for (int i = 1; i <= 30; ++i) m.pc.print_line("line " + std::to_string(i));
  EXPECT_EQ(line_text(text(), 1), "line 8");
  EXPECT_EQ(line_text(text(), 23), "line 30");
  EXPECT_EQ(line_text(text(), 24), "");
  EXPECT_EQ(line_text(text(), 25), "");
  EXPECT_EQ(text().cursor_line(), 24);
}

TEST_F(TextMode, ClearScreenBlanksTheWindowInTheCurrentColours) {
  m.pc.print_line("gone");
  m.pc.set_text_colour(14);
  m.pc.clear_screen();
  EXPECT_TRUE(text().blank());
  EXPECT_EQ(text().cursor_line(), 1);
  EXPECT_EQ(text().cursor_column(), 1);
  EXPECT_EQ(text().cell(24, 40).foreground, 14);
  EXPECT_EQ(text().cell(25, 1).foreground, 7);  // line 25 lies outside the window
  m.pc.print_line("A");
  EXPECT_EQ(text().cell(1, 1), (TextCell{'A', 14, 0}));
}

TEST_F(TextMode, PrintedLinesAlsoGoToStandardOutput) {
  m.pc.print_line("first");
  m.pc.print_line("");
  m.pc.print_line("\xDB");  // CP437 solid block
  EXPECT_EQ(m.console.str(), "first\n\n\u2588\n");
}

}  // namespace
}  // namespace kx::test
