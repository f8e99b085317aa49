#include "screen/frame_scaler.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kx::test {
namespace {

// An image whose every pixel has its own value in one direction: the column's, or the row's.
ScreenImage stripes(int width, int height, bool vertical) {
  ScreenImage image;
  image.width = width;
  image.height = height;
  image.colours = 256;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(vertical ? x % 250 : y % 250);
    }
  }
  return image;
}

FrameScaler::ColourMap identity() {
  FrameScaler::ColourMap map{};
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint32_t>(i);
  return map;
}

constexpr std::uint32_t border = 0xB0B0B0;

struct Drawn {
  std::vector<std::uint32_t> pixels;
  int width, height;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Drawn draw(const ScreenImage& image, int width, int height, Aspect aspect) {
  Drawn d{std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xDEAD), width,
          height};
  FrameScaler scaler;
  scaler.draw(image, identity(), border, {d.pixels.data(), width, height, width},
              letterbox(width, height, aspect));
  return d;
}

// Lengths of the runs of equal values along a line of the frame.
std::vector<int> runs(const Drawn& d, bool along_x, int at, int from, int to) {
  std::vector<int> lengths;
  for (int i = from; i < to; ++i) {
    const auto v = along_x ? d.at(i, at) : d.at(at, i);
    const auto prev = i == from ? ~0u : (along_x ? d.at(i - 1, at) : d.at(at, i - 1));
    if (v == prev) {
      ++lengths.back();
    } else {
      lengths.push_back(1);
    }
  }
  return lengths;
}

// At the default size every pixel is 3 wide and 3 or 4 high (the 4:3 shape), none is lost,
// and every target pixel is exactly one source pixel's colour: sharp, not blended.
TEST(Scaler, DefaultSizeGivesEveryPixelItsShareAndNoBlend) {
  const Drawn across = draw(stripes(320, 200, true), 960, 720, vga_monitor);
  const auto widths = runs(across, true, 100, 0, 960);
  ASSERT_EQ(widths.size(), 320u);
  for (int w : widths) EXPECT_EQ(w, 3);

  const Drawn down = draw(stripes(320, 200, false), 960, 720, vga_monitor);
  const auto heights = runs(down, false, 500, 0, 720);
  ASSERT_EQ(heights.size(), 200u);
  for (int h : heights) EXPECT_TRUE(h == 3 || h == 4) << h;
  for (int y = 0; y < 720; ++y) EXPECT_EQ(down.at(0, y), down.at(959, y));
}

// A wide window puts black bars left and right, a tall one above and below.
TEST(Scaler, OtherShapesAreLetterboxed) {
  const Drawn wide = draw(stripes(320, 200, true), 1280, 720, vga_monitor);
  EXPECT_EQ(wide.at(159, 300), border);
  EXPECT_EQ(wide.at(160, 300), 0u);
  EXPECT_EQ(wide.at(1119, 300), 319u % 250);
  EXPECT_EQ(wide.at(1120, 300), border);

  const Drawn tall = draw(stripes(320, 200, false), 960, 900, vga_monitor);
  EXPECT_EQ(tall.at(10, 89), border);
  EXPECT_EQ(tall.at(10, 90), 0u);
  EXPECT_EQ(tall.at(10, 809), 199u % 250);
  EXPECT_EQ(tall.at(10, 810), border);
}

TEST(Letterbox, LargestCentredRectOfTheShape) {
  const struct {
    int width, height;
    Aspect aspect;
    ViewRect view;
  } cases[] = {
      {960, 720, vga_monitor, {0, 0, 960, 720}},   {1920, 1080, vga_monitor, {240, 0, 1440, 1080}},
      {800, 800, vga_monitor, {0, 100, 800, 600}}, {961, 720, vga_monitor, {0, 0, 960, 720}},
      {960, 600, square_pixels, {0, 0, 960, 600}}, {960, 720, square_pixels, {0, 60, 960, 600}},
      {0, 720, vga_monitor, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(letterbox(c.width, c.height, c.aspect), c.view);
  }
}

}  // namespace
}  // namespace kx::test
