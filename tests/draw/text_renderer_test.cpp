/*
 * Checks the drawing of text pixel by pixel against a second, simpler drawing made here. Each case
 * draws on a screen filled with a sentinel colour, and expected_screen builds the frame that
 * should result from a list of runs already split at the line ends. Since the whole frame is
 * compared, a stray pixel fails as surely as a missing one. The last tests look at single rules
 * without that model: the choice of a glyph, overdrawing, and the gaps between cells.
 */
#include "draw/text_renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/glyph_table.hpp"
#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

// Characters expected on one row, from a column on, without wrapping.
struct Run {
  int row, column;
  std::string text;
};

// The screen a correct renderer leaves: the sentinel everywhere except the 5x7
// box of each expected character, which holds its glyph (first occurrence in
// font_chars) in the colour, clear bits in colour 0.
Machine::FrameBuffer expected_screen(const std::vector<Run>& runs, int colour) {
  Machine::FrameBuffer fb;
  fb.fill(sentinel);
  for (const Run& run : runs) {
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      // Each character must occur in font_chars, or find gives npos and the index is out of range.
      // Runs therefore list only what is drawn, not the text passed in.
      const auto& rows = GlyphTable[font_chars.find(run.text[i])];
      // Columns and rows count from 1: column 52 starts at x = 306 and row 25 at y = 192.
      const int x0 = 6 * (run.column + static_cast<int>(i) - 1), y0 = 8 * (run.row - 1);
      for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 5; ++k) {
          const int x = x0 + k, y = y0 + r;
          // Clips at the edges. A character in column 54 starts at x = 318 and keeps only its two
          // leftmost pixel columns.
          if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
          // Bit 4 of a glyph row is its leftmost pixel, bit 0 its rightmost.
          fb[y * 320 + x] = static_cast<std::uint8_t>(((rows[r] >> (4 - k)) & 1) ? colour : 0);
        }
      }
    }
  }
  return fb;
}

// Where two screens first differ, for a readable failure.
std::string first_difference(const Machine::FrameBuffer& got, const Machine::FrameBuffer& want) {
  // Goes row by row from the top left; an empty result means the screens are equal.
  for (int i = 0; i < Machine::frame_size; ++i) {
    if (got[i] != want[i]) {
      return "pixel (" + std::to_string(i % 320) + ", " + std::to_string(i / 320) + ") is " +
             std::to_string(got[i]) + ", want " + std::to_string(want[i]);
    }
  }
  return "";
}

class Renderer : public ::testing::Test {
 protected:
  void draw(int row, int column, std::string_view text, int colour) {
    draw_text(m.pc, form_font, row, column, text, colour);
  }
  SentinelScreen m;
};

// The text goes to the renderer, while drawn lists what may appear of it: "abcdef" from row 25,
// column 50 leaves "abc" in columns 50 to 52, as the rest wraps to row 26, off the screen.
struct DrawCase {
  const char* name;
  int row, column;
  std::string text;
  int colour;
  std::vector<Run> drawn;
};

TEST_F(Renderer, WritesExactlyTheGlyphBoxesOfTheDrawnCharacters) {
  using namespace std::string_literals;
  const std::string a53(53, 'a');
  const DrawCase cases[] = {
      {"empty text", 5, 5, "", 9, {}},
      {"solid block", 1, 1, "\xDB", 9, {{1, 1, "\xDB"}}},
      {"blank on row 25", 25, 1, " ", 9, {{25, 1, " "}}},
      {"words", 13, 1, "Your Handle: [", 255, {{13, 1, "Your Handle: ["}}},
      {"24 characters end in column 52",
       1,
       29,
       std::string(24, 'x'),
       4,
       {{1, 29, std::string(24, 'x')}}},
      {"the 53rd character wraps", 1, 1, a53, 9, {{1, 1, a53.substr(0, 52)}, {2, 1, "a"}}},
      {"wrapping below row 25", 25, 50, "abcdef", 9, {{25, 50, "abc"}}},
      {"first character past column 52", 3, 53, "xyz", 9, {{3, 53, "x"}, {4, 1, "yz"}}},
      {"first character half off the right edge", 3, 54, "xy", 9, {{3, 54, "x"}, {4, 1, "y"}}},
      {"double quote ends the call", 2, 2, "ab\"cd", 9, {{2, 2, "ab"}}},
      {"double quote first", 2, 2, "\"cd", 9, {}},
      {"code 0 first", 2, 2, "\0cd"s, 9, {}},
      {"code 128 first", 2, 2, "\x80x", 9, {}},
      {"colour 0 erases", 2, 2, "WW", 0, {{2, 2, "WW"}}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Expected screens start from the sentinel, so what the case before drew has to go first.
    m.refill();
    draw(c.row, c.column, c.text, c.colour);
    EXPECT_EQ(first_difference(m.pc.frame_buffer(), expected_screen(c.drawn, c.colour)), "");
  }
}

TEST_F(Renderer, TheApostropheIsDrawnWithItsFirstGlyph) {
  draw(1, 1, "'", 9);
  // 27 is 11011 in binary, two marks of two pixels with a gap; 10 is 01010, where each narrows to
  // one.
  const int glyph3[7] = {27, 27, 10, 0, 0, 0, 0};  // two marks side by side
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(m.pc.frame_buffer()[y * 320 + x], ((glyph3[y] >> (4 - x)) & 1) ? 9 : 0)
          << x << "," << y;
    }
  }
}

TEST_F(Renderer, TextDrawnOverTextLeavesNothingOfTheFirst) {
  draw(5, 5, "W", 9);
  // The clear bits of the "i" are written in colour 0, which is what removes the "W".
  draw(5, 5, "i", 255);
  EXPECT_EQ(first_difference(m.pc.frame_buffer(), expected_screen({{5, 5, "i"}}, 255)), "");
}

// A text long enough to fill every row and go on below the screen.
TEST_F(Renderer, CellGapsAndTheRightMarginAreNeverWritten) {
  // 27 full rows of solid blocks: 25 fill the screen, and two more must be dropped without writing
  // anywhere.
  draw(1, 1, std::string(52 * 27, '\xDB'), 4);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // A glyph takes 5 of 6 pixels across and 7 of 8 down; the last one, in column 52, ends at x
      // = 306 + 4 = 310.
      const bool gap = x % 6 == 5 || y % 8 == 7 || x > 310;
      ASSERT_EQ(m.pc.frame_buffer()[y * 320 + x], gap ? sentinel : 4) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace kx::test
