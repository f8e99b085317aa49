/*
 * Tests the reader that turns a graphics frame buffer back into character cells, each with a glyph
 * index, a character, a colour and a flag for mixed colours. Screens are made by the text renderer
 * and page painter, or pixel by pixel through the fixture's helpers, and the cells read are
 * compared with the ones expected. gtest builds the fixture anew for each test, so each starts
 * with its own machine in graphics mode.
 */
#include "screen/glyph_cells.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "draw/page_painter.hpp"
#include "draw/text_renderer.hpp"
#include "draw/title_frame.hpp"
#include "form/form_state.hpp"
#include "form/glyph_table.hpp"
#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

// The reader's cells are the renderer's.
static_assert(glyph_cell::width == cell_width && glyph_cell::height == cell_height);
static_assert(glyph_cell::columns > wrap_column);

class GlyphCellsTest : public ::testing::Test {
 protected:
  GlyphCellsTest() { m.pc.set_graphics_mode(); }
  // Pixel (x, y) of the box of cell (row, column) in colour.
  void set(int row, int column, int x, int y, int colour) {
    // Rows and columns count from 1 and a cell is 6x8 pixels. x and y may go past the 5x7 box:
    // cell (25, 53) with x = 7, y = 6 is pixel (319, 198), which the gap and edge cases rely on.
    m.pc.plot_pixel(6 * (column - 1) + x, 8 * (row - 1) + y, colour);
  }
  void draw_box(int row, int column, const GlyphBox& box, int colour) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 5; ++x) {
        // Bit 16 is the left pixel of a box row, so 31 is a full row and 4 its middle pixel. Clear
        // bits are skipped, not painted, so what the cell held before stays.
        if (box[y] & (16 >> x)) set(row, column, x, y, colour);
      }
    }
  }
  GlyphCell read(int row, int column) const {
    return reader.read(m.pc.frame_buffer(), row, column);
  }
  BareMachine m;
  GlyphCellReader reader{GlyphTable, font_chars};
};

constexpr GlyphBox letter_a = GlyphTable[33];

TEST_F(GlyphCellsTest, EveryGlyphOfTheFontReadsBackAsItsFirstIndex) {
  for (std::size_t n = 0; n < font_chars.size(); ++n) {
    const char ch = font_chars[n];
    // The cell is not cleared between glyphs, so the readings also depend on draw_text wiping what
    // the glyph before left there.
    draw_text(m.pc, form_font, 13, 7, std::string(1, ch), 9);
    const GlyphCell cell = read(13, 7);
    // A character listed twice in font_chars must read as its lower index, so the expected value
    // comes from find and not from n.
    const int first = static_cast<int>(font_chars.find(ch));
    // Index 0 sets no pixel, so the 9 it was drawn in cannot be read back and the whole cell must
    // be the default one.
    if (n == 0) {
      EXPECT_EQ(cell, GlyphCell{}) << "the blank glyph is a blank cell";
      continue;
    }
    EXPECT_EQ(cell.glyph, first) << n;
    EXPECT_EQ(cell.character, ch) << n;
    EXPECT_EQ(cell.colour, 9) << n;
    EXPECT_FALSE(cell.mixed) << n;
  }
}

TEST_F(GlyphCellsTest, BoxesReadAsTheirGlyphAndColour) {
  struct Pixel {
    int x, y, colour;
  };
  struct Case {
    const char* what;
    int row, column;
    std::vector<Pixel> pixels;  // over an "A" in colour 9 when with_a
    bool with_a;
    GlyphCell expected;
  };
  // In the case of equal counts colour 4 is set first, but at x = 4; going along row 6 from the
  // left, the reader meets the 7 at x = 0 before it.
  const Case cases[] = {
      {"all clear", 5, 5, {}, false, {}},
      {"the gap column is no part of the box", 5, 5, {{5, 0, 9}, {5, 6, 9}}, false, {}},
      {"nor is the gap row", 5, 5, {{0, 7, 9}, {4, 7, 9}}, false, {}},
      {"an A", 5, 5, {}, true, {.glyph = 33, .character = 'A', .colour = 9}},
      {"an A beside set gap pixels",
       5,
       5,
       {{5, 3, 4}, {2, 7, 4}},
       true,
       {.glyph = 33, .character = 'A', .colour = 9}},
      {"an A with one pixel in another colour",
       5,
       5,
       {{0, 1, 4}},
       true,
       {.glyph = 33, .character = 'A', .colour = 9, .mixed = true}},
      {"most pixels decide the colour, not the first",
       5,
       5,
       {{1, 0, 4}, {2, 0, 4}, {3, 0, 4}},
       true,
       {.glyph = 33, .character = 'A', .colour = 9, .mixed = true}},
      {"of equal counts the first one met",
       5,
       5,
       {{4, 6, 4}, {0, 6, 7}},
       false,
       {.glyph = GlyphCell::unmatched, .character = 0, .colour = 7, .mixed = true}},
      {"a shape no glyph has",
       5,
       5,
       {{0, 0, 12}},
       false,
       {.glyph = GlyphCell::unmatched, .character = 0, .colour = 12}},
      {"an A with a pixel missing is no A",
       5,
       5,
       {{0, 1, 0}},
       true,
       {.glyph = GlyphCell::unmatched, .character = 0, .colour = 9}},
      {"colour 255",
       1,
       1,
       {{0, 0, 255}, {1, 0, 255}, {2, 0, 255}, {3, 0, 255}, {4, 0, 255}},
       false,
       {.glyph = GlyphCell::unmatched, .character = 0, .colour = 255}},
      {"the last column, beside the two pixels of no cell",
       25,
       53,
       {{6, 0, 9}, {7, 6, 9}},
       true,
       {.glyph = 33, .character = 'A', .colour = 9}},
      {"the bottom right cell", 25, 53, {}, true, {.glyph = 33, .character = 'A', .colour = 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.pc.fill_rectangle(0, 0, 319, 199, 0);
    if (c.with_a) draw_box(c.row, c.column, letter_a, 9);
    // These go on after the A, so that they can recolour its pixels or, with colour 0, take them
    // away.
    for (const Pixel& p : c.pixels) set(c.row, c.column, p.x, p.y, p.colour);
    EXPECT_EQ(read(c.row, c.column), c.expected);
  }
}

TEST_F(GlyphCellsTest, TheWholeScreenReadsAsEachCellDoes) {
  FormState form;
  form.current_page = 2;
  form.answers[1][0] = "The Roost";
  draw_title(m.pc, form_font);
  paint_page(m.pc, form_font, form.page_view());
  set(7, 40, 0, 0, 3);  // one unmatched cell among them
  GlyphCells cells;
  reader.read_all(m.pc.frame_buffer(), cells);
  for (int row = 1; row <= glyph_cell::rows; ++row) {
    for (int column = 1; column <= glyph_cell::columns; ++column) {
      EXPECT_EQ(cells[(row - 1) * glyph_cell::columns + column - 1], read(row, column))
          << row << ", " << column;
    }
  }
  std::string row13;
  // Row 13 starts at index 12 * 53. Its first 12 columns are the label and the bracket, then come
  // the 9 characters of the answer and the first three dots of the unused field.
  for (int column = 1; column <= 24; ++column) row13 += cells[12 * 53 + column - 1].character;
  EXPECT_EQ(row13, "BBS Name:  [The Roost...");
  EXPECT_EQ(cells[6 * 53 + 39].glyph, GlyphCell::unmatched);
}

TEST_F(GlyphCellsTest, TheFontIsTheCallersOwn) {
  // Two glyphs with the same box: the first one is read.
  const GlyphBox bar{31, 0, 0, 0, 0, 0, 0}, dot{0, 0, 0, 4, 0, 0, 0};
  const std::vector<GlyphBox> glyphs{dot, bar, bar};
  const GlyphCellReader own(glyphs, "xyz");
  draw_box(3, 4, bar, 2);
  EXPECT_EQ(own.read(m.pc.frame_buffer(), 3, 4),
            (GlyphCell{.glyph = 1, .character = 'y', .colour = 2}));
  // The bar is still in the cell, so the reader sees both shapes merged, which equals neither box
  // of this font.
  draw_box(3, 4, letter_a, 2);
  EXPECT_EQ(own.read(m.pc.frame_buffer(), 3, 4).glyph, GlyphCell::unmatched);
  EXPECT_THROW(GlyphCellReader(glyphs, "xy"), std::invalid_argument);
}

TEST_F(GlyphCellsTest, NoCellOutsideRows1To25AndColumns1To53) {
  // Each limit is passed by one, below and above; the last pair is outside in both directions.
  const std::pair<int, int> outside[] = {{0, 1}, {26, 1}, {1, 0}, {1, 54}, {-3, 60}};
  for (const auto& [row, column] : outside) {
    EXPECT_THROW(read(row, column), std::out_of_range) << row << ", " << column;
  }
}

}  // namespace
}  // namespace kx::test
