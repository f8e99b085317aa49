#include "screen/screen_image.hpp"

#include <gtest/gtest.h>

#include "platform/cp437_font.hpp"
#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

TEST(ScreenCapture, GraphicsScreenIsItsPixelsInTheCurrentPalette) {
  BareMachine m;
  m.pc.set_graphics_mode();
  m.pc.plot_pixel(319, 199, 9);
  m.pc.set_palette_entry(9, 21 + 256 * 21 + 65536 * 63);
  ScreenImage image;
  capture_screen(m.pc, image);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  EXPECT_EQ(image.colours, 256);
  EXPECT_EQ(image.pixels.back(), 9);
  EXPECT_EQ(image.palette[9], (Rgb{21, 21, 63}));
  // A palette change shows on the next capture, every pixel of that index with it.
  m.pc.set_palette_entry(9, 63);
  capture_screen(m.pc, image);
  EXPECT_EQ(image.palette[9], (Rgb{63, 0, 0}));
}

// The cell's glyph from the 8x16 font, foreground on background, in the text colours.
void expect_cell(const ScreenImage& image, int line, int column, std::uint8_t ch, int fg, int bg) {
  const int x0 = (column - 1) * text_cell_width, y0 = (line - 1) * text_cell_height;
  for (int r = 0; r < text_cell_height; ++r) {
    for (int k = 0; k < text_cell_width; ++k) {
      const int want = (cp437_font[ch][r] & (0x80 >> k)) ? fg : bg;
      ASSERT_EQ(image.pixels[static_cast<std::size_t>(y0 + r) * image.width + x0 + k], want)
          << "line " << line << " column " << column << " pixel row " << r << " column " << k;
    }
  }
}

TEST(ScreenCapture, TextScreenIsItsCellsInTheTextFont) {
  BareMachine m;
  m.pc.set_text_mode();
  m.pc.set_text_width(80);
  m.pc.set_text_colour(15);
  m.pc.print_line("A\xdb");
  m.pc.set_text_colour(30);  // blinking yellow shows steadily yellow
  m.pc.print_line("x");
  ScreenImage image;
  capture_screen(m.pc, image);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  EXPECT_EQ(image.colours, 16);
  expect_cell(image, 1, 1, 'A', 15, 0);
  expect_cell(image, 1, 2, 0xDB, 15, 0);
  expect_cell(image, 2, 1, 'x', 14, 0);
  expect_cell(image, 25, 80, ' ', 7, 0);
  EXPECT_EQ(image.palette[14], (Rgb{63, 63, 21}));
  EXPECT_EQ(image.palette[6], (Rgb{42, 21, 0}));  // brown, not dark yellow

  m.pc.set_text_width(40);
  capture_screen(m.pc, image);
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 400);
}

}  // namespace
}  // namespace kx::test
