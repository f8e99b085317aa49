// The size a window opens at, for the screens that users have: the scale's size
// at the monitor's DPI while it fits, else the largest of the shape that does.
#include "screen/window_size.hpp"

#include <gtest/gtest.h>

#include "screen/screen_fit.hpp"

namespace kx::test {
namespace {

// At 150 % the default 960x720 would grow to 1440x1080. The frame leaves 1920 - 22 = 1898 by 1040
// - 53 = 987, so the height limits it and the width follows as 987 * 4 / 3 = 1316.
TEST(WindowSize, TheScaleAtTheDpiOrTheLargestThatFits) {
  // Width and height that the frame adds around the client area; they come off the usable size
  // before the picture is fitted.
  constexpr PixelSize windows_10_frame{16, 39}, at_150_percent{22, 53}, none{};
  const struct {
    const char* screen;
    // Fields a case leaves out keep their defaults, which give 960x720: three times 320 across, in
    // the 4:3 shape. An empty usable size sets no limit.
    WindowPlacing placing;
    // The flag is true when the client area has the scale's full size, false when it had to
    // differ. Reduced sizes keep the exact shape: 1366x728 leaves 689 rows, but 916x687 is
    // expected, as 687 * 4 / 3 is whole.
    WindowSize size;
  } cases[] = {
      {"unknown", {.usable = {}, .frame = none}, {{960, 720}, true}},
      {"1920x1040, 100 %", {.usable = {1920, 1040}, .frame = windows_10_frame}, {{960, 720}, true}},
      {"1920x1040, --scale 2, square",
       {.scale = 2, .aspect = square_pixels, .usable = {1920, 1040}, .frame = windows_10_frame},
       {{640, 400}, true}},
      {"1920x1040, 150 %",
       {.dpi = 144, .usable = {1920, 1040}, .frame = at_150_percent},
       {{1316, 987}, false}},
      {"1920x1040, 150 %, --scale 2",
       {.scale = 2, .dpi = 144, .usable = {1920, 1040}, .frame = at_150_percent},
       {{960, 720}, true}},
      {"1366x728 (taskbar), 100 %",
       {.usable = {1366, 728}, .frame = windows_10_frame},
       {{916, 687}, false}},
      {"1366x728, square",
       {.aspect = square_pixels, .usable = {1366, 728}, .frame = windows_10_frame},
       {{960, 600}, true}},
      {"1024x600, no frame", {.usable = {1024, 600}, .frame = none}, {{800, 600}, false}},
      {"1024x600, square, no frame",
       {.aspect = square_pixels, .usable = {1024, 600}, .frame = none},
       {{960, 600}, true}},
      {"1024x600, --scale 16 (width first)",
       {.scale = 16, .usable = {1024, 600}, .frame = none},
       {{800, 600}, false}},
      {"a narrow one", {.usable = {700, 1000}, .frame = none}, {{700, 525}, false}},
      {"smaller than the smallest", {.usable = {100, 80}, .frame = none}, {{160, 120}, false}},
      {"1280x1024, 96 DPI, Wine's frame",
       {.usable = {1280, 1024}, .frame = {4, 23}},
       {{960, 720}, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const WindowSize size = window_size(c.placing);
    EXPECT_EQ(size, c.size);
    // The screen fills the client area with no bar.
    EXPECT_EQ(fit_screen(size.client.width, size.client.height, 320, 200, c.placing.aspect).view,
              (ViewRect{0, 0, size.client.width, size.client.height}));
  }
}

// Half of 320x200 is 160x100 at 96 DPI, and 144 DPI makes that 1.5 times as large. No aspect is
// passed, so the 100x80 case above expects 160x120: the same least width, with the height of the
// 4:3 shape, even though it exceeds the usable area.
TEST(WindowSize, TheSmallestIsHalfTheScreenAtTheDpi) {
  EXPECT_EQ(smallest_client(96), (PixelSize{160, 100}));
  EXPECT_EQ(smallest_client(144), (PixelSize{240, 150}));
}

}  // namespace
}  // namespace kx::test
