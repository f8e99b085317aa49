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
              fit_screen(width, height, image.width, image.height, aspect));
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

// At a whole multiple of the screen's size every pixel is that many target pixels,
// each exactly one source pixel's colour: sharp, not blended.
TEST(Scaler, WholeMultiplesAreSharp) {
  const struct {
    int width, height, multiple_x, multiple_y;
    Aspect aspect;
  } cases[] = {{960, 600, 3, 3, square_pixels},
               {640, 400, 2, 2, square_pixels},
               {320, 200, 1, 1, square_pixels}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Drawn across = draw(stripes(320, 200, true), c.width, c.height, c.aspect);
    const auto widths = runs(across, true, c.height / 2, 0, c.width);
    ASSERT_EQ(widths.size(), 320u);
    for (int w : widths) EXPECT_EQ(w, c.multiple_x);
    const Drawn down = draw(stripes(320, 200, false), c.width, c.height, c.aspect);
    const auto heights = runs(down, false, c.width / 2, 0, c.height);
    ASSERT_EQ(heights.size(), 200u);
    for (int h : heights) EXPECT_EQ(h, c.multiple_y);
  }
}

// At the default size (960x720: 3 times across, 3.6 times down) every source row
// covers 3.6 target rows to within a fraction of one: sharp rows, and between two
// of them a row or two that blends the pair. (Nearest-pixel scaling gives rows of
// 3 and of 4 target pixels, which makes the font's strokes unequal.)
TEST(Scaler, TheRestIsSmoothAndEveryRowGetsItsShare) {
  ScreenImage image = stripes(320, 200, false);
  for (auto& p : image.pixels) p = p % 2;  // rows of colour 0 and colour 1 by turns
  FrameScaler::ColourMap two{};
  two[1] = 0xFF;
  Drawn d{std::vector<std::uint32_t>(960u * 720u), 960, 720};
  FrameScaler scaler;
  scaler.draw(image, two, border, {d.pixels.data(), 960, 720, 960},
              fit_screen(960, 720, 320, 200, vga_monitor));
  for (int y = 0; y < 720; ++y) EXPECT_EQ(d.at(0, y), d.at(959, y)) << y;

  // Walk down: a target row is pure (the current source row's colour, or the next
  // one's, which then becomes current) or a blend of the current and the next.
  std::vector<double> cover(200, 0.0);
  int s = 0;
  for (int y = 0; y < 720; ++y) {
    const double one = d.at(480, y) / 255.0;    // how much of colour 1 the row holds
    const double next = s % 2 ? 1 - one : one;  // how much of the row after s
    if (next == 1) {
      ASSERT_LT(s + 1, 200) << y;
      cover[static_cast<std::size_t>(++s)] += 1;
    } else {
      cover[static_cast<std::size_t>(s)] += 1 - next;
      if (next > 0) cover[static_cast<std::size_t>(s + 1)] += next;
    }
  }
  EXPECT_EQ(s, 199);
  for (int r = 0; r < 200; ++r) EXPECT_NEAR(cover[static_cast<std::size_t>(r)], 3.6, 0.25) << r;
}

// Where the screen goes and how it is scaled, for a window of any size.
TEST(Fit, TheLetterboxAtWholeMultiplesThenSmooth) {
  const struct {
    int width, height, source_width, source_height;
    Aspect aspect;
    ScreenFit fit;
  } cases[] = {
      {960, 720, 320, 200, vga_monitor, {{0, 0, 960, 720}, 3, 3, true}},
      {1280, 720, 320, 200, vga_monitor, {{160, 0, 960, 720}, 3, 3, true}},
      {1280, 720, 640, 400, vga_monitor, {{160, 0, 960, 720}, 1, 1, true}},
      {960, 600, 320, 200, square_pixels, {{0, 0, 960, 600}, 3, 3, false}},
      {1000, 800, 320, 200, square_pixels, {{0, 87, 1000, 625}, 3, 3, true}},
      {200, 150, 320, 200, vga_monitor, {{0, 0, 200, 150}, 1, 1, true}},
      {0, 720, 320, 200, vga_monitor, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(fit_screen(c.width, c.height, c.source_width, c.source_height, c.aspect), c.fit);
  }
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
