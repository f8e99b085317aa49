/*
 * Tests saving a captured screen as a numbered PNG: which number is taken, that the file holds the
 * same indices and palette as the capture, and what happens when the directory does not exist.
 */
#include "screen/screenshot.hpp"

#include <gtest/gtest.h>

#include "support/bare_machine.hpp"
#include "support/png_image.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using Screenshot = InTempDir;

ScreenImage graphics_screen() {
  BareMachine m;
  m.pc.set_graphics_mode();
  m.pc.fill_rectangle(10, 20, 30, 40, 255);
  // 4144959 is 63 + 256 * 63 + 65536 * 63, all three components at the top DAC level.
  m.pc.set_palette_entry(255, 4144959);
  ScreenImage image;
  capture_screen(m.pc, image);
  return image;
}

TEST_F(Screenshot, TakesTheFirstFreeNumber) {
  const ScreenImage image = graphics_screen();
  EXPECT_EQ(save_screenshot(image), "./screenshot-1.png");
  // Number 3 is taken before 2 is, so the next saves must fill the gap and then step over the
  // existing file without changing it.
  write_file("screenshot-3.png", "someone else's");
  EXPECT_EQ(save_screenshot(image), "./screenshot-2.png");
  EXPECT_EQ(save_screenshot(image), "./screenshot-4.png");
  EXPECT_EQ(file_content("screenshot-3.png"), "someone else's");
}

// The file is the screen at its own resolution, each pixel's colour as shown: read back it
// gives the same indices and palette as the screen image.
void expect_saved_as_shown(const ScreenImage& image, int width, int height) {
  ASSERT_TRUE(save_screenshot(image));
  // The name is fixed, so this helper needs a directory with no screenshot in it yet: call it once
  // per test, before any other save.
  const auto saved = read_indexed_png("screenshot-1.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, width);
  EXPECT_EQ(saved->height, height);
  EXPECT_EQ(saved->pixels, image.pixels);
  EXPECT_EQ(saved->palette, image.palette);
}

TEST_F(Screenshot, GraphicsScreenReadsBackAsItsIndexedImage) {
  expect_saved_as_shown(graphics_screen(), 320, 200);
}

TEST_F(Screenshot, TextScreenIsSavedAtItsCellResolution) {
  BareMachine m;
  m.pc.set_text_mode();
  m.pc.set_text_width(80);
  m.pc.print_line("Thank You");
  ScreenImage image;
  capture_screen(m.pc, image);
  // 80 columns of 8 pixels by 25 lines of 16.
  expect_saved_as_shown(image, 640, 400);
  EXPECT_EQ(image.palette[7], (Rgb{42, 42, 42}));
}

TEST_F(Screenshot, ADirectoryThatIsNotThereGivesNothing) {
  EXPECT_FALSE(save_screenshot(graphics_screen(), "gone"));
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace kx::test
