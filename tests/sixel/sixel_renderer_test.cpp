// The sixel renderer in the terminal host's place for the graphics screen: the
// screen cleared once before the whole picture, text where the picture does
// not fit, and the cell size taken from what the terminal tells.
#include "hosts/terminal/sixel_renderer.hpp"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

constexpr std::string_view clear = "\x1b[0;40m\x1b[H\x1b[2J";

// Stands for the text renderer: says when it is asked to draw.
struct TextStandIn final : GraphicsRenderer {
  void draw(const Machine&, std::string& out) override { out += "<text>"; }
  void reset(TerminalSize) override {}
};

TEST(SixelRenderer, ClearsOnceThenDrawsOnlyChangesAndFallsBackToTextWhereItDoesNotFit) {
  FirstPage run;
  SixelRenderer renderer({6, 13}, std::make_unique<TextStandIn>());
  std::string out;

  renderer.reset({80, 24});
  renderer.draw(*run.pc, out);
  EXPECT_EQ(out.compare(0, clear.size(), clear), 0) << "cleared before the whole picture";
  EXPECT_NE(out.find("\"1;1;320;200"), std::string::npos) << "the whole picture at scale 1";
  out.clear();
  renderer.draw(*run.pc, out);
  EXPECT_EQ(out, "") << "nothing changed";

  renderer.reset({40, 12});  // 240x143 pixels: too small even at scale 1
  renderer.draw(*run.pc, out);
  EXPECT_EQ(out, "<text>");

  out.clear();
  renderer.reset({160, 50});
  renderer.draw(*run.pc, out);
  EXPECT_EQ(out.compare(0, clear.size(), clear), 0) << "cleared again after a resize";
  EXPECT_NE(out.find("\"1;1;960;600"), std::string::npos) << "the whole picture at scale 3";
}

// The cell size: reported; else the window's pixels (as the terminal driver has them)
// over its cells; else the VT340's.
TEST(SixelRenderer, CellSizeFromTheReportsOrTheTerminalsPixels) {
  struct Case {
    const char* name;
    std::optional<CellSize> reported, area;
    unsigned short x_pixels, y_pixels;
    CellSize want;
    unsigned short columns = 80, rows = 24;
  };
  const Case cases[] = {
      {"reported", CellSize{7, 15}, CellSize{800, 480}, 640, 384, {7, 15}},
      {"text area reported", {}, CellSize{800, 480}, 640, 384, {10, 20}},
      {"the driver's pixels", {}, {}, 640, 384, {8, 16}},
      {"nothing known", {}, {}, 0, 0, {10, 20}},
      // Sizes that no real display has are as if not given.
      {"a window over 32767 pixels", {}, {}, 65535, 65535, {10, 20}},
      {"cells of 375x300 pixels", {}, {}, 30000, 7200, {10, 20}},
      {"a text area of cells over 256", {}, CellSize{30000, 7200}, 0, 0, {10, 20}},
      {"10000x10000 cells, reported", CellSize{7, 15}, {}, 65535, 65535, {7, 15}, 10000, 10000},
      {"4096x4096 cells of 7 pixels", {}, {}, 32767, 32767, {7, 7}, 4096, 4096},
  };
  for (const Case& c : cases) {
    winsize ws{};
    ws.ws_col = c.columns, ws.ws_row = c.rows, ws.ws_xpixel = c.x_pixels, ws.ws_ypixel = c.y_pixels;
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    TerminalReports r;
    r.cell = c.reported, r.text_area = c.area;
    const CellSize got = cell_size_of(r, slave);
    EXPECT_EQ(got.width, c.want.width) << c.name;
    EXPECT_EQ(got.height, c.want.height) << c.name;
    ::close(master);
    ::close(slave);
  }
}

}  // namespace
}  // namespace kx::test
