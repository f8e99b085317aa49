#include <gtest/gtest.h>

#include <algorithm>

#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

class Graphics : public ::testing::Test {
 protected:
  int changed() const { return m.written(); }
  std::uint8_t at(int x, int y) const { return m.at(x, y); }
  SentinelScreen m;
};

struct PlotCase {
  double x, y;
  int colour;
  int want_x, want_y;  // -1: nothing written
  int want_colour;
};

TEST_F(Graphics, PlotRoundsHalfToEvenAndClips) {
  const PlotCase cases[] = {
      {2.5, 7.5, 1, 2, 8, 1},         {3.5, 0.5, 1, 4, 0, 1},  {-0.4, 0, 1, 0, 0, 1},
      {319.4, 199.4, 1, 319, 199, 1}, {-0.6, 0, 1, -1, -1, 0}, {319.5, 0, 1, -1, -1, 0},
      {0, 199.5, 1, -1, -1, 0},       {0, -0.5, 1, 0, 0, 1},   {5, 5, 256, 5, 5, 0},
      {5, 5, 511, 5, 5, 255},
  };
  for (const PlotCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "plot (" << c.x << ", " << c.y << ") " << c.colour);
    m.refill();
    m.pc.plot_pixel(c.x, c.y, c.colour);
    if (c.want_x < 0) {
      EXPECT_EQ(changed(), 0);
    } else {
      EXPECT_EQ(changed(), 1);
      EXPECT_EQ(at(c.want_x, c.want_y), c.want_colour);
    }
  }
}

TEST_F(Graphics, FillTakesCornersInEitherOrderAndClips) {
  struct {
    int x1, y1, x2, y2, pixels;
  } const cases[] = {
      {0, 92, 319, 190, 31680}, {319, 190, 0, 92, 31680},    {0, 190, 319, 92, 31680},
      {5, 5, 5, 5, 1},          {-10, -10, 400, 300, 64000}, {320, 0, 400, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    m.refill();
    m.pc.fill_rectangle(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(changed(), c.pixels);
  }
  m.refill();
  m.pc.fill_rectangle(319, 190, 0, 92, 3);
  EXPECT_EQ(at(0, 92), 3);
  EXPECT_EQ(at(319, 190), 3);
  EXPECT_EQ(at(0, 91), sentinel);
  EXPECT_EQ(at(319, 191), sentinel);
}

TEST_F(Graphics, ModeBlanksTheScreenAndLoadsTheDefaultPalette) {
  m.pc.set_palette_entry(3, 4144959);
  m.pc.set_graphics_mode();
  EXPECT_EQ(changed(), 64000);
  EXPECT_TRUE(std::all_of(m.pc.frame_buffer().begin(), m.pc.frame_buffer().end(),
                          [](std::uint8_t p) { return p == 0; }));
  EXPECT_EQ(m.pc.palette(), vga_default_palette());
  EXPECT_EQ(m.pc.palette()[0], Rgb{});
}

TEST_F(Graphics, PaletteEntryUnpacksRedGreenBlue) {
  struct {
    long packed;
    Rgb want;
  } const cases[] = {
      {4134165, {21, 21, 63}},
      {4144959, {63, 63, 63}},
      {65793L * 17, {17, 17, 17}},
      {1 + 256 * 2 + 65536 * 3, {1, 2, 3}},
      {0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    m.pc.set_palette_entry(9, c.packed);
    EXPECT_EQ(m.pc.palette()[9], c.want) << c.packed;
  }
  m.pc.set_palette_entry(9, -1);
  EXPECT_EQ(m.pc.palette()[9], Rgb{});
}

TEST(PaletteFailure, ComponentAbove63IsAnIllegalFunctionCall) {
  for (long packed : {64L, 64L * 256, 64L * 65536, 63L + 256 * 63 + 65536 * 64}) {
    SCOPED_TRACE(packed);
    BareMachine m;
    m.pc.set_graphics_mode();
    const Rgb before = m.pc.palette()[9];
    EXPECT_EQ(ending_status([&] { m.pc.set_palette_entry(9, packed); }), 5);
    EXPECT_EQ(m.pc.end_reason(), EndReason::fatal);
    EXPECT_EQ(m.pc.exit_status(), 5);
    EXPECT_EQ(m.console.str(), "\nIllegal function call\n");
    EXPECT_EQ(m.pc.palette()[9], before);
  }
}

TEST(PaletteLoad, LoadsRunsOfTriples) {
  BareMachine m;
  m.pc.set_graphics_mode();
  const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
  m.pc.load_palette(254, 2, rgb);
  EXPECT_EQ(m.pc.palette()[254], (Rgb{1, 2, 3}));
  EXPECT_EQ(m.pc.palette()[255], (Rgb{4, 5, 6}));
  EXPECT_EQ(m.pc.palette()[253], vga_default_palette()[253]);
}

}  // namespace
}  // namespace kx::test
