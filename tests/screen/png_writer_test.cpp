/*
 * Tests the conversion of 6-bit DAC levels to 8-bit colour components and the writers of indexed
 * and RGBA PNG files. Images are written under a relative name and read back with the test's own
 * reader, or must be refused without leaving a file.
 */
#include "screen/png_writer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "screen/frame_scaler.hpp"
#include "screen/rgb8.hpp"
#include "support/png_image.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

TEST(Rgb8, EachDacLevelHasItsOwnComponentFromBlackToFull) {
  EXPECT_EQ(dac_to_8bit(0), 0);
  EXPECT_EQ(dac_to_8bit(63), 255);
  EXPECT_EQ(dac_to_8bit(42), 170);  // the text screen's grey
  // Levels must survive the round trip and rise strictly, so no two share a component. Level 0 has
  // no predecessor to compare with.
  for (int v = 0; v < 64; ++v) {
    const auto level = static_cast<std::uint8_t>(v);
    EXPECT_EQ(dac_from_8bit(dac_to_8bit(level)), level) << v;
    if (v > 0) {
      EXPECT_GT(dac_to_8bit(level), dac_to_8bit(static_cast<std::uint8_t>(v - 1))) << v;
    }
  }
  EXPECT_EQ(to_rgb8(Rgb{63, 21, 0}), (Rgb8{255, 85, 0}));
}

TEST(Rgb8, ColourMapPacksTheEntriesInUseOnly) {
  ScreenImage image;
  image.colours = 16;
  image.palette[15] = {63, 63, 63};
  image.palette[16] = {63, 0, 0};  // beyond the entries in use
  const auto map = colour_map(image, [](Rgb8 c) {
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
  });
  EXPECT_EQ(map[0], 0u);
  EXPECT_EQ(map[15], 0xFFFFFFu);
  // Packed, entry 16 would be 0xFF0000; it stays 0 because colours = 16 ends the range at index
  // 15.
  EXPECT_EQ(map[16], 0u);
}

using PngWriter = InTempDir;

ScreenImage small_image() {
  ScreenImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0, 1, 2, 2, 1, 0};
  image.palette[1] = {63, 0, 0};
  image.palette[2] = {1, 2, 3};
  image.colours = 3;
  return image;
}

TEST_F(PngWriter, IndexedImageReadsBackWithItsPaletteInUse) {
  ASSERT_TRUE(write_png_file("small.png", small_image()));
  const auto back = read_indexed_png("small.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, small_image());
}

TEST_F(PngWriter, RgbaPixelsReadBackAsWritten) {
  // Four pixels of four bytes. The third has alpha 0 but must keep its blue of 255, so colour may
  // not be dropped or scaled by alpha.
  const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 9};
  ASSERT_TRUE(write_rgba_png_file("rgba.png", 2, 2, rgba));
  int width = 0, height = 0;
  EXPECT_EQ(read_rgba_png("rgba.png", width, height), rgba);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
}

TEST_F(PngWriter, RefusesWhatIsNoImageAndLeavesNoFile) {
  struct Case {
    const char* what;
    ScreenImage image;
  };
  std::vector<Case> cases;
  // Each case starts from a valid image, so its one change is the reason for the refusal.
  auto add = [&](const char* what, auto change) {
    ScreenImage image = small_image();
    change(image);
    cases.push_back({what, image});
  };
  add("a pixel missing", [](ScreenImage& i) { i.pixels.pop_back(); });
  // The pixels go too, so that their number still equals width * height and only the zero width is
  // wrong.
  add("no width", [](ScreenImage& i) { i.width = 0, i.pixels.clear(); });
  add("no palette", [](ScreenImage& i) { i.colours = 0; });
  add("more than 256 colours", [](ScreenImage& i) { i.colours = 257; });
  for (const Case& c : cases) {
    EXPECT_FALSE(write_png_file("bad.png", c.image)) << c.what;
  }
  // Three pixels of 4 bytes, where 2x2 needs 16 bytes.
  const std::vector<std::uint8_t> three_pixels(12, 0);
  EXPECT_FALSE(write_rgba_png_file("bad.png", 2, 2, three_pixels));
  EXPECT_FALSE(write_png_file("no/such/dir/small.png", small_image()));
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace kx::test
