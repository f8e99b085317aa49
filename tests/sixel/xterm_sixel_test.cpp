// The program in a real xterm in its VT340 mode with 256 colour registers, on a
// virtual X server: the graphics screen arrives as sixel images, which the
// terminal was asked whether it shows; a screenshot of the window shows page 1
// pixel for pixel at the sixel's scale, in the golden page's colours, and then
// a typed handle as the headless host shows it.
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

// Whether the picture at `layout` in the shot is `expected` at the layout's scale.
// With `cursor_aside`, one glyph box may show the cursor block's colour instead (the
// golden page is the page before the editor draws its cursor).
::testing::AssertionResult shows(const Screenshot& shot, const SixelLayout& layout,
                                 const ScreenImage& expected, bool cursor_aside) {
  const int s = layout.scale;
  const int left = (layout.column - 1) * layout.cell.width,
            top = (layout.row - 1) * layout.cell.height;
  if (shot.width < left + 320 * s || shot.height < top + 200 * s) {
    return ::testing::AssertionFailure() << "a window of " << shot.width << "x" << shot.height;
  }
  const Rgb8 cursor = to_rgb8(expected.palette[colour::notice]);
  int cursor_left = 320, cursor_right = -1, cursor_top = 200, cursor_bottom = -1;
  for (int y = 0; y < 200 * s; ++y) {
    for (int x = 0; x < 320 * s; ++x) {
      const int px = x / s, py = y / s;
      const Rgb8 want = to_rgb8(expected.palette[expected.pixels[py * 320 + px]]);
      const Rgb8 got = shot.at(left + x, top + y);
      if (close(got, want)) continue;
      if (cursor_aside && close(got, cursor)) {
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

// Screenshots of the window until its picture is `expected`, or the time is up.
::testing::AssertionResult comes_to_show(const XServer& x, const std::string& window,
                                         const SixelLayout& layout, const ScreenImage& expected,
                                         bool cursor_aside, std::chrono::seconds time) {
  ::testing::AssertionResult result = ::testing::AssertionFailure() << "no screenshot";
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    if (const auto shot = screenshot(x, window)) {
      result = shows(*shot, layout, expected, cursor_aside);
      if (result) break;
    }
    std::this_thread::sleep_for(300ms);
  }
  return result;
}

class XtermSixel : public InTempDir {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xterm", "xdotool", "import"}) {
      if (!on_path(tool)) GTEST_SKIP() << "no " << tool << " (scripts/install-deps test)";
    }
  }
};

TEST_F(XtermSixel, PageOneIsTheGoldenPageThenATypedHandleAtTheSixelScale) {
  // Page 1: the golden page below the intro picture, which the program leaves above it.
  const auto golden = read_indexed_png(std::string(KESTRIX_GOLDEN_DIR) + "/page_1.png");
  ASSERT_TRUE(golden);
  ScreenImage page_one = *golden;
  {
    FirstPage intro;
    std::copy_n(intro.pc->frame_buffer().begin(), golden_first_row * 320, page_one.pixels.begin());
    for (int i = 0; i < 256; ++i) {
      if (std::find(form_colours.begin(), form_colours.end(), i) == form_colours.end()) {
        page_one.palette[i] = intro.pc->palette()[i];
      }
    }
  }
  // Then a handle typed: what the headless host shows for the same keys.
  ScreenImage typed;
  {
    ProgramRun run({.keys_redirected = false});
    run.host.on_idle = [&](Machine& pc) { typed = screen_image(pc); };
    run.run_steps({keys::type("Night Owl")});
  }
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

  // The intro plays, then page 1 fades in; typed keys are drawn where they changed it.
  EXPECT_TRUE(comes_to_show(x, window, layout, page_one, true, 60s)) << "page 1";
  x.xdotool("windowfocus --sync " + window);
  x.xdotool("type --delay 30 'Night Owl'");
  EXPECT_TRUE(comes_to_show(x, window, layout, typed, false, 20s)) << "a handle typed";

  x.xdotool("key Escape");
  EXPECT_TRUE(xterm.wait(10s)) << "Escape does not end the program";
  EXPECT_FALSE(std::filesystem::exists("kestrix.app"));
}

}  // namespace
}  // namespace kx::test
