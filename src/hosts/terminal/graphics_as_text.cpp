#include "hosts/terminal/graphics_as_text.hpp"

#include <algorithm>
#include <array>

#include "platform/cp437.hpp"

namespace kx {

namespace {

// The picture's width over its height as shown: the screen is shown 4:3, so a
// pixel is 1.2 times as tall as it is wide (a terminal cell is about twice as
// tall as wide, and a half block is square).
double picture_shape(const ScreenLayout& screen) {
  return Machine::screen_width / (screen.picture_rows * 1.2);
}

// Quadrant blocks by the quadrants set: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
constexpr std::array<char32_t, 16> quadrants{
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
// The form's cursor, a solid block: the terminal's own cursor stands on it.
constexpr char32_t cursor_block = U'\u2588';
// Shades for a picture without colours, darkest first.
constexpr std::array<char32_t, 5> shades{U' ', U'\u2591', U'\u2592', U'\u2593', U'\u2588'};

// How bright a colour looks without colours: its brightest component, so that
// a saturated red counts as much as white.
int brightness(Rgb8 c) {
  return std::max({c.red, c.green, c.blue});
}

// The palette as the terminal shows it, the fading entry in grey steps while it is grey.
struct ShownPalette {
  std::array<Rgb8, 256> colour;
  std::array<TerminalColour, 256> terminal;
};

// Whether what is drawn in this palette entry can be seen: not in the
// background's colour, or, without colours, not too dark.
bool seen(const ShownPalette& shown, ColourMode mode, int entry) {
  return mode == ColourMode::none ? brightness(shown.colour[entry]) >= 64
                                  : shown.terminal[entry] != shown.terminal[0];
}

void shown_palette(const Machine::Palette& palette, ColourMode mode, const ScreenLayout& screen,
                   TextStyle style, ShownPalette& out) {
  const int fading_entry = screen.fading_entry;
  for (int i = 0; i < 256; ++i) {
    Rgb dac = palette[i];
    if (i == fading_entry && dac.red == dac.green && dac.green == dac.blue) {
      if (style == TextStyle::plain) {
        // In words the page shows at once: seen from the fade's first step on.
        if (dac.red != 0) dac.red = dac.green = dac.blue = 63;
      } else {
        // Rounded down: white only at the fade's end, so that white means it is over.
        const int step = dac.red * (fade_steps - 1) / 63;
        dac.red = dac.green = dac.blue = static_cast<std::uint8_t>(step * 63 / (fade_steps - 1));
      }
    }
    out.colour[i] = to_rgb8(dac);
    out.terminal[i] = terminal_colour(mode, out.colour[i]);
  }
  // The answers are hidden until the fade's end: in words they show with the page.
  const Rgb answer = palette[screen.answer_entry];
  if (style == TextStyle::plain && answer.red == 0 && answer.green == 0 && answer.blue == 0) {
    out.colour[screen.answer_entry] = out.colour[fading_entry];
    out.terminal[screen.answer_entry] = out.terminal[fading_entry];
  }
}

// The colour most pixels of a box of the frame have, leaving out the background
// (colour 0) when a third of the box is something else: thin lines and
// lettering then survive the scaling down, a little bolder.
std::uint8_t commonest(const Machine::FrameBuffer& frame, int x0, int x1, int y0, int y1) {
  std::array<std::pair<std::uint8_t, int>, 64> seen{};
  int kinds = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t p = frame[static_cast<std::size_t>(y * Machine::screen_width + x)];
      if (p == 0) continue;
      int k = 0;
      while (k < kinds && seen[k].first != p) ++k;
      if (k == kinds) {
        if (kinds == static_cast<int>(seen.size())) continue;
        seen[kinds++] = {p, 0};
      }
      ++seen[k].second;
    }
  }
  int best = 0, set = 0;
  for (int k = 0; k < kinds; ++k) {
    set += seen[k].second;
    if (seen[k].second > seen[best].second) best = k;
  }
  // A box that is mostly background stays background, so that strokes do not run together.
  const int area = (x1 - x0) * (y1 - y0);
  return kinds && set * 3 >= area ? seen[best].first : 0;
}

// The picture in quadrant blocks: each cell is two by two samples of the scaled
// picture in at most two colours, the commoner pair where the four differ more.
void draw_picture(const Machine& pc, const ShownPalette& shown, ColourMode mode,
                  const GraphicsLayout& l, CellGrid& grid) {
  const auto& frame = pc.frame_buffer();
  const int sub_columns = l.picture_columns * 2, sub_rows = l.picture_rows * 2;
  const int picture_height = l.screen.picture_rows;
  auto sample = [&](int sx, int sy) {
    const int x0 = sx * Machine::screen_width / sub_columns;
    const int x1 = std::max(x0 + 1, (sx + 1) * Machine::screen_width / sub_columns);
    const int y0 = sy * picture_height / sub_rows;
    const int y1 = std::max(y0 + 1, (sy + 1) * picture_height / sub_rows);
    return commonest(frame, x0, x1, y0, y1);
  };
  for (int r = 0; r < l.picture_rows; ++r) {
    for (int c = 0; c < l.picture_columns; ++c) {
      // Top left, top right, bottom left, bottom right: the bits of `quadrants`.
      const std::array<std::uint8_t, 4> q{sample(2 * c, 2 * r), sample(2 * c + 1, 2 * r),
                                          sample(2 * c, 2 * r + 1), sample(2 * c + 1, 2 * r + 1)};
      TerminalCell& cell = grid.at(l.picture_top + r, l.picture_left + c);
      if (mode == ColourMode::none) {
        int value = 0;
        for (std::uint8_t p : q) value += brightness(shown.colour[p]);
        cell = {shades[static_cast<std::size_t>(value / 4 * 5 / 256)], 0, 0};
        continue;
      }
      std::array<TerminalColour, 4> t{};
      for (int i = 0; i < 4; ++i) t[i] = shown.terminal[q[i]];
      // The colour of most samples is the background; the first other one the foreground.
      int most = 0, most_count = 0;
      for (int i = 0; i < 4; ++i) {
        const int n = static_cast<int>(std::count(t.begin(), t.end(), t[i]));
        if (n > most_count) most = i, most_count = n;
      }
      const TerminalColour back = t[most];
      TerminalColour fore = back;
      int bits = 0;
      for (int i = 0; i < 4; ++i) {
        if (t[i] == back) continue;
        if (fore == back) fore = t[i];
        if (t[i] == fore) bits |= 1 << i;
      }
      cell = bits == 0 ? TerminalCell{U' ', back, back}
                       : TerminalCell{quadrants[static_cast<std::size_t>(bits)], fore, back};
    }
  }
}

// The picture's bands as the lines of words they say, each centred on its row
// once its band shows anything, in the band's commonest colour.
void draw_picture_words(const Machine& pc, const ShownPalette& shown, ColourMode mode,
                        const GraphicsLayout& l, CellGrid& grid) {
  const auto& frame = pc.frame_buffer();
  const TerminalColour background = shown.terminal[0];
  for (int line = 0; line < l.picture_rows; ++line) {
    const PictureLine& band = l.screen.picture_lines[static_cast<std::size_t>(line)];
    std::array<int, 256> count{};
    for (int y = std::max(0, band.first_row);
         y <= std::min(band.last_row, Machine::screen_height - 1); ++y) {
      for (int x = 0; x < Machine::screen_width; ++x) {
        ++count[frame[static_cast<std::size_t>(y * Machine::screen_width + x)]];
      }
    }
    // The commonest entry but the background's; none where the band is empty.
    const auto most = std::max_element(count.begin() + 1, count.end());
    if (*most == 0) continue;
    const int colour = static_cast<int>(most - count.begin());
    if (!seen(shown, mode, colour)) continue;
    const std::u32string words(band.words.begin(), band.words.end());
    const int width = std::min(static_cast<int>(words.size()), grid.width());
    const int left = (grid.width() - width) / 2;
    for (int i = 0; i < width; ++i) {
      grid.at(l.picture_top + line, left + i) = {words[static_cast<std::size_t>(i)],
                                                 shown.terminal[colour], background};
    }
  }
}

// The blanks between two underlined cells of a row, with nothing else between:
// the spaces inside an answer, underlined with it.
void underline_inner_blanks(CellGrid& grid, int row) {
  if (row < 0 || row >= grid.height()) return;
  int last = -1;  // the last underlined cell, while only blanks follow it
  for (int c = 0; c < grid.width(); ++c) {
    TerminalCell& cell = grid.at(row, c);
    if (cell.underline) {
      for (int b = last + 1; last >= 0 && b < c; ++b) grid.at(row, b).underline = true;
      last = c;
    } else if (cell.glyph != U' ') {
      last = -1;
    }
  }
}

// A cell that holds no glyph of the font: its pixels as quadrant blocks.
char32_t quadrant_block(const Machine::FrameBuffer& frame, int row, int column) {
  int bits = 0;
  for (int y = 0; y < glyph_cell::height; ++y) {
    for (int x = 0; x < glyph_cell::width; ++x) {
      const int px = (column - 1) * glyph_cell::width + x;
      const int py = (row - 1) * glyph_cell::height + y;
      if (frame[static_cast<std::size_t>(py * Machine::screen_width + px)] != 0) {
        bits |= (x < 3 ? 1 : 2) << (y < 4 ? 0 : 2);
      }
    }
  }
  return quadrants[static_cast<std::size_t>(bits)];
}

}  // namespace

GraphicsLayout layout_graphics(TerminalSize size, const ScreenLayout& screen, TextStyle style) {
  GraphicsLayout l;
  l.screen = screen;
  l.style = style;
  l.with_spare_row = size.rows >= glyph_cell::rows;
  const int text_rows = screen.last_text_row - screen.first_text_row + (l.with_spare_row ? 1 : 0);
  const double shape = picture_shape(screen);
  const int room = std::max(1, size.rows - text_rows);
  if (style == TextStyle::plain) {
    // A line a band, as many as there is room for, over the whole width.
    l.picture_columns = size.columns;
    l.picture_rows = std::min(room, static_cast<int>(screen.picture_lines.size()));
  } else {
    l.picture_columns = std::min(size.columns, static_cast<int>(room * 2 * shape));
    l.picture_rows = std::clamp(static_cast<int>(l.picture_columns / shape / 2 + 0.5), 1, room);
  }
  const int top = std::max(0, (size.rows - text_rows - l.picture_rows) / 2);
  l.picture_top = top;
  l.picture_left = (size.columns - l.picture_columns) / 2;
  l.text_top = top + l.picture_rows;
  l.text_left = std::max(0, (size.columns - glyph_cell::columns) / 2);
  return l;
}

void graphics_to_cells(const Machine& pc, const GlyphCellReader& reader, ColourMode mode,
                       const GraphicsLayout& l, CellGrid& grid) {
  const bool plain = l.style == TextStyle::plain;
  ShownPalette shown;
  shown_palette(pc.palette(), mode, l.screen, l.style, shown);
  const TerminalColour background = shown.terminal[0];
  grid.fill({U' ', background, background});
  if (plain) {
    draw_picture_words(pc, shown, mode, l, grid);
  } else {
    draw_picture(pc, shown, mode, l, grid);
  }
  const auto& frame = pc.frame_buffer();
  grid.first_row = l.text_top;
  int terminal_row = l.text_top;
  for (int row = l.screen.first_text_row; row <= l.screen.last_text_row; ++row) {
    if (row == l.screen.spare_text_row && !l.with_spare_row) continue;
    bool in_box = false;  // between a box's brackets
    for (int column = 1; column <= glyph_cell::columns; ++column) {
      if (!grid.contains(terminal_row, l.text_left + column - 1)) continue;
      const GlyphCell g = reader.read(frame, row, column);
      if (g.glyph == GlyphCell::blank) continue;
      if (plain && g.colour == l.screen.fading_entry) {
        if (g.character == '[') in_box = true;
        if (g.character == ']') in_box = false;
        // A box's empty cell is a dot of the boxes' colour: in words, a blank.
        if (in_box && g.character == '.') continue;
      }
      if (plain && g.glyph == GlyphCell::unmatched) continue;
      // Text in the background's colour (a page being painted, the start of its
      // fade) cannot be seen: it is left blank.
      if (!seen(shown, mode, g.colour)) continue;
      char32_t glyph = g.glyph == GlyphCell::unmatched
                           ? quadrant_block(frame, row, column)
                           : cp437_to_unicode(static_cast<std::uint8_t>(g.character));
      if (glyph == cursor_block && !grid.cursor) {
        grid.cursor = CellGrid::Position{terminal_row, l.text_left + column - 1};
        // In words the terminal's own cursor (shown) marks it: a block would be read out.
        if (plain) glyph = U' ';
      }
      grid.at(terminal_row, l.text_left + column - 1) = {
          glyph, shown.terminal[g.colour], background,
          mode == ColourMode::none && g.colour == l.screen.answer_entry};
    }
    if (mode == ColourMode::none) underline_inner_blanks(grid, terminal_row);
    ++terminal_row;
  }
}

GraphicsAsText::GraphicsAsText(std::span<const GlyphBox> glyphs, std::string_view chars,
                               const ScreenLayout& screen, ColourMode mode, TerminalCharset charset,
                               TextStyle style)
    : reader_(glyphs, chars), screen_(screen), style_(style), writer_(mode, charset) {
  reset(size_);
}

void GraphicsAsText::draw(const Machine& pc, std::string& out) {
  graphics_to_cells(pc, reader_, writer_.mode(), layout_, grid_);
  writer_.update(grid_, out);
}

void GraphicsAsText::reset(TerminalSize size) {
  size_ = size;
  layout_ = layout_graphics(size, screen_, style_);
  grid_ = CellGrid(size.columns, size.rows);
  writer_.reset();
}

}  // namespace kx
