#pragma once
// The graphics screen as text. Each 6x8 cell of the form's text rows that holds
// a glyph of the form's font shows as that character, in its palette colour,
// one terminal cell per cell (53 columns, centred); the row of the form that no
// text uses is left out where the terminal has fewer rows than the screen. The
// cursor block is a full block, on which the terminal's own cursor is left
// (screen readers follow it), and a cell that holds no glyph shows its pixels
// as quadrant blocks. The title picture shows as coloured quadrant blocks (two
// by two samples of the scaled picture a cell, which keeps its thin lettering
// better than half blocks), scaled to the terminal's width with the shape of
// the 4:3 screen kept, in the rows that the text leaves. The palette entry that
// the page fades in shows in grey steps, so that a fade sends few frames.
// Where these parts stand is the program's to say (ScreenLayout).
//
// Plain, for a screen reader or a braille display, shows only words: the
// picture's bands as the lines of text they say, the form's labels and answers
// with the empty cells of a box as blanks and nothing for a cell that holds no
// glyph, and each page at once, with no fade steps. Where there are no colours,
// the answers are underlined in both styles.

#include <span>
#include <string_view>

#include "hosts/terminal/cell_grid.hpp"
#include "hosts/terminal/graphics_renderer.hpp"
#include "hosts/terminal/screen_writer.hpp"
#include "platform/screen_layout.hpp"
#include "screen/glyph_cells.hpp"

namespace kx {

// How the graphics screen is shown: with block characters for what is no text,
// or in words alone.
enum class TextStyle { blocks, plain };

// Where the parts of the graphics screen go on a terminal of a given size.
struct GraphicsLayout {
  ScreenLayout screen;         // where the program's parts stand on its screen
  int text_left = 0;           // terminal column of graphics column 1
  int text_top = 0;            // terminal row of the form's first text row
  bool with_spare_row = true;  // whether the row that no text uses has a terminal row
  int picture_left = 0, picture_top = 0;
  int picture_columns = 0, picture_rows = 0;  // terminal cells of the picture
  TextStyle style = TextStyle::blocks;
};
GraphicsLayout layout_graphics(TerminalSize size, const ScreenLayout& screen,
                               TextStyle style = TextStyle::blocks);

// The grey steps in which the fading palette entry shows.
inline constexpr int fade_steps = 16;

// Fills `grid` (of the terminal's size) with the graphics screen as text.
void graphics_to_cells(const Machine& pc, const GlyphCellReader& reader, ColourMode mode,
                       const GraphicsLayout& layout, CellGrid& grid);

class GraphicsAsText final : public GraphicsRenderer {
 public:
  // The font of the glyphs to read back (the form's), where the program's parts
  // stand, how colours are shown, and the characters the terminal shows.
  GraphicsAsText(std::span<const GlyphBox> glyphs, std::string_view chars,
                 const ScreenLayout& screen, ColourMode mode,
                 TerminalCharset charset = TerminalCharset::utf8,
                 TextStyle style = TextStyle::blocks);

  void draw(const Machine& pc, std::string& out) override;
  void reset(TerminalSize size) override;

 private:
  GlyphCellReader reader_;
  ScreenLayout screen_;
  TextStyle style_;
  ScreenWriter writer_;
  TerminalSize size_;
  GraphicsLayout layout_;
  CellGrid grid_;
};

}  // namespace kx
