// The program in a real xterm in its VT340 mode with 256 colour registers, on a
// virtual X server: the graphics screen arrives as sixel images, which the
// terminal was asked whether it shows, and a screenshot of the window shows
// page 1 pixel for pixel at the sixel's scale, in the golden page's colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "draw/page_painter.hpp"
#include "e2e/x_server.hpp"
#include "hosts/terminal/sixel_layout.hpp"
#include "screen/rgb8.hpp"
#include "support/child_process.hpp"
#include "support/golden.hpp"
#include "support/png_image.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// xterm with the 6x13 font of xfonts-base and no inner border: 160x50 cells are
// 960x650 pixels, and the picture is where the layout puts it in that.
constexpr int columns = 160, rows = 50;
constexpr CellSize font{6, 13};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb8 at(int x, int y) const {
    const std::size_t i = 3 * static_cast<std::size_t>(y * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// The window as the X server shows it (ImageMagick's import, as a binary PPM).
std::optional<Screenshot> screenshot(const XServer& x, const std::string& window) {
  const std::string command = "DISPLAY=" + x.display() + " timeout 20 import -window " + window +
                              " -depth 8 ppm:- 2>/dev/null";
  std::FILE* in = ::popen(command.c_str(), "r");
  if (!in) return std::nullopt;
  Screenshot s;
  int max = 0;
  const bool header = std::fscanf(in, "P6 %d %d %d", &s.width, &s.height, &max) == 3 &&
                      max == 255 && std::fgetc(in) != EOF;
  if (header) {
    s.rgb.resize(3 * static_cast<std::size_t>(s.width * s.height));
    if (std::fread(s.rgb.data(), 1, s.rgb.size(), in) != s.rgb.size()) s.width = 0;
  }
  ::pclose(in);
  if (!header || s.width == 0) return std::nullopt;
  return s;
}

// A register holds whole percents, so a component may be one level off the colour.
bool close(Rgb8 a, Rgb8 b) {
  auto near = [](int p, int q) { return p - q <= 1 && q - p <= 1; };
  return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

// Whether the picture at `layout` in the shot is `expected` at the layout's scale, below
// the intro picture the golden page, but for the cursor block (one glyph box in its colour).
::testing::AssertionResult shows(const Screenshot& shot, const SixelLayout& layout,
                                 const ScreenImage& golden, const Machine& intro) {
  const int s = layout.scale;
  const int left = (layout.column - 1) * layout.cell.width,
            top = (layout.row - 1) * layout.cell.height;
  if (shot.width < left + 320 * s || shot.height < top + 200 * s) {
    return ::testing::AssertionFailure() << "a window of " << shot.width << "x" << shot.height;
  }
  const Rgb8 cursor = to_rgb8(golden.palette[colour::notice]);
  int cursor_left = 320, cursor_right = -1, cursor_top = 200, cursor_bottom = -1;
  for (int y = 0; y < 200 * s; ++y) {
    for (int x = 0; x < 320 * s; ++x) {
      const int px = x / s, py = y / s;
      const Rgb8 want = py < golden_first_row
                            ? to_rgb8(intro.palette()[intro.frame_buffer()[py * 320 + px]])
                            : to_rgb8(golden.palette[golden.pixels[py * 320 + px]]);
      const Rgb8 got = shot.at(left + x, top + y);
      if (close(got, want)) continue;
      if (py >= golden_first_row && close(got, cursor)) {
        cursor_left = std::min(cursor_left, px), cursor_right = std::max(cursor_right, px);
        cursor_top = std::min(cursor_top, py), cursor_bottom = std::max(cursor_bottom, py);
        continue;
      }
      return ::testing::AssertionFailure()
             << "pixel (" << x << ", " << y << ") of the picture is (" << int{got.red} << ", "
             << int{got.green} << ", " << int{got.blue} << "), not (" << int{want.red} << ", "
             << int{want.green} << ", " << int{want.blue} << ")";
    }
  }
  if (cursor_right - cursor_left >= 5 || cursor_bottom - cursor_top >= 7) {
    return ::testing::AssertionFailure() << "more than the cursor differs";
  }
  return ::testing::AssertionSuccess();
}

class XtermSixel : public InTempDir {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xterm", "xdotool", "import"}) {
      if (!on_path(tool)) GTEST_SKIP() << "no " << tool << " (scripts/install-deps test)";
    }
  }
};

TEST_F(XtermSixel, PageOneInVt340ModeIsTheGoldenPageAtTheSixelScale) {
  const auto golden = read_indexed_png(std::string(KESTRIX_GOLDEN_DIR) + "/page_1.png");
  ASSERT_TRUE(golden);
  FirstPage intro;  // the intro picture above the page, as the program leaves it
  const SixelLayout layout = fit_sixel(font, columns, rows);
  ASSERT_EQ(layout.scale, 3);

  XServer x;
  ASSERT_TRUE(x.running());
  ChildProcess xterm(
      {"xterm",
       {"-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256", "-fn", "6x13", "-b", "0",
        "-geometry", std::to_string(columns) + "x" + std::to_string(rows) + "+0+0", "-e",
        appgen_path(), "--terminal"},
       {{"DISPLAY", x.display()}, {"TERM", ""}, {"COLORTERM", ""}},
       NoInput{},
       dir.path()});
  const auto found = x.xdotool("search --sync --onlyvisible --class xterm");
  ASSERT_TRUE(found) << "no xterm window";
  const std::string window = found->substr(0, found->find('\n'));

  // The intro plays, then page 1 fades in.
  ::testing::AssertionResult result = ::testing::AssertionFailure() << "no screenshot";
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < end) {
    const auto shot = screenshot(x, window);
    if (shot) {
      result = shows(*shot, layout, *golden, *intro.pc);
      if (result) break;
    }
    std::this_thread::sleep_for(500ms);
  }
  EXPECT_TRUE(result);

  x.xdotool("windowfocus --sync " + window);
  x.xdotool("key Escape");
  EXPECT_TRUE(xterm.wait(10s)) << "Escape does not end the program";
  EXPECT_FALSE(std::filesystem::exists("kestrix.app"));
}

}  // namespace
}  // namespace kx::test
