#include "hosts/terminal/screen_writer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kx::test {
namespace {

constexpr TerminalColour white = 0xFFFFFF, blue = 0x5555FF, black = 0;

CellGrid blank_grid() {
  return CellGrid(80, 24, {U' ', white, black});
}

// What the writer sends to go from `before` to `after`, once it has shown `before`.
std::string change(const CellGrid& before, const CellGrid& after) {
  ScreenWriter w(ColourMode::truecolor);
  std::string first;
  w.update(before, first);
  std::string out;
  w.update(after, out);
  return out;
}

TEST(ScreenWriter, SendsOnlyWhatChangedWithTheFewestMovesAndColourChanges) {
  const CellGrid base = blank_grid();
  struct Case {
    const char* what;
    void (*edit)(CellGrid&);
    std::string bytes;
  } cases[] = {
      {"nothing changed", [](CellGrid&) {}, ""},
      {"one character",
       [](CellGrid& g) {
         g.at(2, 20) = {U'N', blue, black};
       },
       "\x1b[3;21H\x1b[38;2;85;85;255mN"},
      {"a run in one colour takes one colour change",
       [](CellGrid& g) {
         for (int c = 0; c < 3; ++c) g.at(0, c) = {U"Owl"[c], blue, black};
       },
       "\x1b[1H\x1b[38;2;85;85;255mOwl"},
      {"a short gap is sent again rather than jumped",
       [](CellGrid& g) {
         g.at(5, 10) = {U'a', white, black};
         g.at(5, 13) = {U'b', white, black};
       },
       "\x1b[6;11H\x1b[38;2;255;255;255ma  b"},
      {"a long gap is jumped",
       [](CellGrid& g) {
         g.at(5, 10) = {U'a', white, black};
         g.at(5, 30) = {U'b', white, black};
       },
       "\x1b[6;11H\x1b[38;2;255;255;255ma\x1b[19Cb"},
      {"a blank needs no foreground",
       [](CellGrid& g) {
         g.at(1, 1) = {U' ', blue, black};
       },
       ""},
      {"the background alone",
       [](CellGrid& g) {
         g.at(1, 1) = {U' ', white, blue};
       },
       "\x1b[2;2H\x1b[48;2;85;85;255m "},
      {"a block in UTF-8",
       [](CellGrid& g) {
         g.at(0, 79) = {U'\u2588', white, black};
       },
       "\x1b[1;80H\x1b[38;2;255;255;255m\xe2\x96\x88"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellGrid after = base;
    c.edit(after);
    EXPECT_EQ(change(base, after), c.bytes);
  }
}

// The terminal's cursor is left on the drawn cursor block, so that a character
// typed there and the block moved on cost no move to come back.
TEST(ScreenWriter, LeavesTheTerminalsCursorOnTheCursorBlock) {
  CellGrid before = blank_grid();
  before.at(3, 10) = {U'\u2588', blue, black};
  before.cursor = CellGrid::Position{3, 10};
  ScreenWriter w(ColourMode::truecolor);
  std::string first;
  w.update(before, first);
  EXPECT_TRUE(first.ends_with("\x1b[4;11H")) << "back onto the block after the whole screen";

  CellGrid typed = before;
  typed.at(3, 10) = {U'x', white, black};
  typed.at(3, 11) = {U'\u2588', blue, black};
  typed.cursor = CellGrid::Position{3, 11};
  std::string out;
  w.update(typed, out);
  EXPECT_EQ(out, "\x1b[38;2;255;255;255mx\x1b[38;2;85;85;255m\xe2\x96\x88\b");

  // Backspace: back a cell, the block and a blank after it, back two cells.
  std::string back;
  w.update(before, back);
  EXPECT_EQ(back, "\b\xe2\x96\x88 \x1b[2D");
}

// The form's text goes out before the picture above it, for a slow terminal.
TEST(ScreenWriter, WritesTheFirstRowsFirst) {
  CellGrid before = blank_grid();
  CellGrid after = before;
  after.first_row = 20;
  after.at(1, 0) = {U'p', white, black};
  after.at(20, 0) = {U't', white, black};
  EXPECT_EQ(change(before, after), "\x1b[21H\x1b[38;2;255;255;255mt\x1b[2Hp");
}

TEST(ScreenWriter, TheFirstUpdateAndOneAfterResetClearAndWriteEveryCell) {
  ScreenWriter w(ColourMode::ansi16);
  CellGrid g(4, 2, {U'x', 15, 0});
  std::string out;
  w.update(g, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1H\x1b[97;40mxxxx\x1b[2Hxxxx");
  out.clear();
  w.update(g, out);
  EXPECT_EQ(out, "");
  w.reset();
  w.update(g, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1H\x1b[97;40mxxxx\x1b[2Hxxxx");
  // Another size: the whole screen again.
  out.clear();
  w.update(CellGrid(2, 1, {U'x', 15, 0}), out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1H\x1b[97;40mxx");
}

TEST(ScreenWriter, WithoutColoursSendsNoColourAtAll) {
  ScreenWriter w(ColourMode::none);
  std::string out;
  w.update(CellGrid(3, 1, {U'a', 0, 0}), out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1Haaa");
}

// Underlined cells (the answers, where there are no colours) are set off by one
// change at each end of their run; a change of underline alone is sent.
TEST(ScreenWriter, UnderlinesARunOfCellsWithOneChangeAtEachEnd) {
  ScreenWriter w(ColourMode::none);
  CellGrid g(5, 1, {U'a', 0, 0});
  g.at(0, 1).underline = g.at(0, 2).underline = true;
  std::string out;
  w.update(g, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1Ha\x1b[4maa\x1b[24maa");
  g.at(0, 2).underline = false;
  out.clear();
  w.update(g, out);
  EXPECT_EQ(out, "\x1b[1;3Ha");
}

// ASCII (a locale of another character set) and code page 437 itself: blocks
// by how much of the cell they fill, box lines, and the rest.
TEST(ScreenWriter, SendsEachCharacterInTheTerminalsCharacterSet) {
  const char32_t glyphs[] = {U'\u2588', U'\u2598', U'\u259E', U'\u2592', U'\u2500',
                             U'\u2554', U'\u00e9', U'\u263a', U'x'};
  const struct {
    TerminalCharset charset;
    std::string text;
  } cases[] = {
      {TerminalCharset::ascii, "#.::-+??x"},
      // The control codes' pictures (the smiling face is 1) would act as control codes.
      {TerminalCharset::cp437, "\xdb\xb0\xb1\xb1\xc4\xc9\x82?x"},
      {TerminalCharset::utf8, "\u2588\u2598\u259e\u2592\u2500\u2554\u00e9\u263ax"},
  };
  for (const auto& c : cases) {
    ScreenWriter w(ColourMode::none, c.charset);
    CellGrid g(9, 1, {U' ', 0, 0});
    for (int i = 0; i < 9; ++i) g.at(0, i).glyph = glyphs[i];
    std::string out;
    w.update(g, out);
    EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1H" + c.text);
  }
}

TEST(TerminalColours, NearestMatchesAndTheEnvironment) {
  EXPECT_EQ(nearest_256({255, 0, 0}), 196);
  EXPECT_EQ(nearest_256({0, 0, 0}), 16);
  EXPECT_EQ(nearest_256({128, 128, 128}), 244);  // the grey ramp is nearer than the cube
  EXPECT_EQ(nearest_16({85, 85, 255}), 12);      // light blue
  EXPECT_EQ(nearest_16({255, 255, 255}), 15);
  EXPECT_EQ(nearest_16({170, 85, 0}), 3);  // brown
  struct Env {
    const char *no_color, *colorterm, *term;
    bool in_tmux;
    ColourMode mode;
  } cases[] = {
      {"", "truecolor", "xterm", false, ColourMode::truecolor},
      {"", "24bit", "xterm", false, ColourMode::truecolor},
      {"", "", "tmux-256color", true, ColourMode::palette256},
      {"", "", "linux", false, ColourMode::ansi16},
      {"1", "truecolor", "xterm-256color", false, ColourMode::none},
      {"", "", "xterm-direct", false, ColourMode::truecolor},
      {"", "", "kitty-direct", false, ColourMode::truecolor},
      // GNU screen with the outer terminal's COLORTERM: no 24-bit colours.
      {"", "truecolor", "screen.xterm-256color", false, ColourMode::palette256},
      {"", "truecolor", "screen", false, ColourMode::ansi16},
      // tmux, which also names itself screen, shows them.
      {"", "truecolor", "screen", true, ColourMode::truecolor},
  };
  for (const Env& e : cases) {
    EXPECT_EQ(colour_mode_for({e.no_color, e.colorterm, e.term, e.in_tmux}), e.mode)
        << e.colorterm << " " << e.term << (e.in_tmux ? " in tmux" : "");
  }
  // As the environment has them; an empty NO_COLOR does not count.
  ::setenv("NO_COLOR", "", 1);
  ::setenv("COLORTERM", "truecolor", 1);
  ::setenv("TERM", "screen-256color", 1);
  ::setenv("TMUX", "/tmp/tmux-0/default,1,0", 1);
  EXPECT_EQ(colour_mode_from_environment(), ColourMode::truecolor);
  ::unsetenv("TMUX");
  EXPECT_EQ(colour_mode_from_environment(), ColourMode::palette256);
  ::unsetenv("NO_COLOR");
}

}  // namespace
}  // namespace kx::test
