#pragma once
// The graphics screen as text. Each 6x8 cell of text rows 11-25 that holds a
// glyph of the form's font shows as that character, in its palette colour, one
// terminal cell per cell (53 columns, centred); row 12, which no text uses, is
// left out where the terminal is short. The cursor block is a full block, on
// which the terminal's own cursor is left (screen readers follow it), and a
// cell that holds no glyph shows its pixels as quadrant blocks. The intro
// picture (pixel rows 0-71) shows as coloured quadrant blocks (two by two
// samples of the scaled picture a cell, which keeps its thin lettering better
// than half blocks), scaled to the terminal's width with the shape of the 4:3
// screen kept, in the rows that the text leaves. Palette entry 255, which the
// page fades in, shows in grey steps, so that a fade sends few frames.

#include <span>
#include <string_view>

#include "hosts/terminal/cell_grid.hpp"
#include "hosts/terminal/graphics_renderer.hpp"
#include "hosts/terminal/screen_writer.hpp"
#include "screen/glyph_cells.hpp"

namespace kx {

// Where the parts of the graphics screen go on a terminal of a given size.
struct GraphicsLayout {
  int text_left = 0;        // terminal column of graphics column 1
  int text_top = 0;         // terminal row of graphics text row 11
  bool with_row_12 = true;  // whether text row 12 has a terminal row
  int picture_left = 0, picture_top = 0;
  int picture_columns = 0, picture_rows = 0;  // terminal cells of the picture
};
GraphicsLayout layout_graphics(TerminalSize size);

// The grey steps in which palette entry 255 shows.
inline constexpr int fade_steps = 16;

// Fills `grid` (of the terminal's size) with the graphics screen as text.
void graphics_to_cells(const Machine& pc, const GlyphCellReader& reader, ColourMode mode,
                       const GraphicsLayout& layout, CellGrid& grid);

class GraphicsAsText final : public GraphicsRenderer {
 public:
  // The font of the glyphs to read back (the form's), how colours are shown,
  // and the characters the terminal shows.
  GraphicsAsText(std::span<const GlyphBox> glyphs, std::string_view chars, ColourMode mode,
                 TerminalCharset charset = TerminalCharset::utf8);

  void draw(const Machine& pc, std::string& out) override;
  void reset(TerminalSize size) override;

 private:
  GlyphCellReader reader_;
  ScreenWriter writer_;
  TerminalSize size_;
  GraphicsLayout layout_;
  CellGrid grid_;
};

}  // namespace kx
