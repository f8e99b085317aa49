#include "hosts/terminal/graphics_as_text.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.hpp"
#include "support/run_fixture.hpp"
#include "support/screen_text.hpp"

namespace kx::test {
namespace {

// The characters of a terminal row, from a column on.
std::u32string row_text(const CellGrid& g, int row, int column, int count) {
  std::u32string s;
  for (int c = column; c < column + count; ++c) s.push_back(g.at(row, c).glyph);
  return s;
}

// What a graphics row shows, as the terminal should show it.
std::u32string screen_row(const Machine& pc, int row) {
  std::u32string s;
  for (char c : text_at(pc, row, 1, glyph_cell::columns)) {
    s.push_back(cp437_to_unicode(static_cast<std::uint8_t>(c)));
  }
  return s;
}

TEST(GraphicsAsText, EachTextRowIsOneTerminalRowCellForCell) {
  for (const TerminalSize size : {TerminalSize{80, 24}, TerminalSize{132, 43}}) {
    SCOPED_TRACE(size.columns);
    const GraphicsLayout l = layout_graphics(size);
    CellGrid g(size.columns, size.rows);
    // Page 1 with an answer typed and the cursor behind it, as the last frame shows it.
    std::vector<std::u32string> expected, shown;
    ProgramRun run({.keys_redirected = false});
    run.on_present = [&](const Machine& pc) {
      if (pc.display_mode() != DisplayMode::graphics) return;
      graphics_to_cells(pc, form_text_reader(), ColourMode::truecolor, l, g);
      expected.clear();
      shown.clear();
      int terminal_row = l.text_top;
      for (int row = 11; row <= 25; ++row) {
        if (row == 12 && !l.with_row_12) continue;
        expected.push_back(screen_row(pc, row));
        shown.push_back(row_text(g, terminal_row++, l.text_left, glyph_cell::columns));
      }
      EXPECT_LE(terminal_row, size.rows);
    };
    run.run_keys(keys::script({{keys::fade}, keys::type("Owl")}));
    EXPECT_EQ(l.with_row_12, size.rows > 24);
    EXPECT_LE(l.text_left + glyph_cell::columns, size.columns);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(shown[i] == expected[i]);
    }
    const TerminalCell& o = g.at(l.text_top + (l.with_row_12 ? 2 : 1), l.text_left + 15);
    EXPECT_EQ(o.glyph, U'O');
    EXPECT_EQ(o.foreground, 0x5555FFu);  // the answers' light blue
    EXPECT_EQ(g.at(l.text_top + (l.with_row_12 ? 2 : 1), l.text_left + 18).glyph, U'\u2588');
    // The picture keeps the 4:3 screen's shape: about 3.7 times as wide as tall,
    // a cell being twice as tall as wide.
    EXPECT_NEAR(l.picture_columns / (2.0 * l.picture_rows), 3.7, 0.4);
    EXPECT_LE(l.picture_top + l.picture_rows, l.text_top);
  }
}

TEST(GraphicsAsText, TheFadeShowsInGreyStepsAndHiddenTextAsBlanks) {
  FirstPage run;
  const GraphicsLayout l = layout_graphics({80, 24});
  CellGrid g(80, 24);
  const TerminalCell& label = g.at(l.text_top + 1, l.text_left);  // "Your Handle:"
  std::set<TerminalColour> greys;
  for (int k = 0; k <= 63; ++k) {
    run.pc->set_palette_entry(255, 65793L * k);
    graphics_to_cells(*run.pc, form_text_reader(), ColourMode::truecolor, l, g);
    if (k == 0) {
      EXPECT_EQ(label.glyph, U' ') << "black text on black shows as a blank";
    } else if (label.glyph != U' ') {
      EXPECT_EQ(label.glyph, U'Y');
      greys.insert(label.foreground);
    }
  }
  EXPECT_EQ(label.foreground, 0xFFFFFFu);
  EXPECT_EQ(greys.size(), static_cast<std::size_t>(fade_steps - 1));
}

}  // namespace
}  // namespace kx::test
