/*
 * Drives the machine's drawing and palette calls and checks the frame buffer and palette they
 * leave. The Graphics tests share a SentinelScreen: refill() covers it with a known value, so
 * changed() can count the pixels a call wrote, even those written in colour 0. The palette tests
 * cover unpacking, refusal of components above 63 and loading a run of entries.
 */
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

// want_x alone decides whether the plot is expected to be clipped; want_colour is then not looked
// at.
struct PlotCase {
  double x, y;
  int colour;
  int want_x, want_y;  // -1: nothing written
  int want_colour;
};

TEST_F(Graphics, PlotRoundsHalfToEvenAndClips) {
  // Halves go to the even neighbour: 2.5 to 2, 7.5 to 8. Rounding comes before clipping, so -0.4
  // lands on column 0 while 319.5 becomes 320 and is dropped. A colour keeps its low byte: 256
  // gives 0 and 511 gives 255.
  const PlotCase cases[] = {
      {.x = 2.5, .y = 7.5, .colour = 1, .want_x = 2, .want_y = 8, .want_colour = 1},
      {.x = 3.5, .y = 0.5, .colour = 1, .want_x = 4, .want_y = 0, .want_colour = 1},
      {.x = -0.4, .y = 0, .colour = 1, .want_x = 0, .want_y = 0, .want_colour = 1},
      {.x = 319.4, .y = 199.4, .colour = 1, .want_x = 319, .want_y = 199, .want_colour = 1},
      {.x = -0.6, .y = 0, .colour = 1, .want_x = -1, .want_y = -1, .want_colour = 0},
      {.x = 319.5, .y = 0, .colour = 1, .want_x = -1, .want_y = -1, .want_colour = 0},
      {.x = 0, .y = 199.5, .colour = 1, .want_x = -1, .want_y = -1, .want_colour = 0},
      {.x = 0, .y = -0.5, .colour = 1, .want_x = 0, .want_y = 0, .want_colour = 1},
      {.x = 5, .y = 5, .colour = 256, .want_x = 5, .want_y = 5, .want_colour = 0},
      {.x = 5, .y = 5, .colour = 511, .want_x = 5, .want_y = 5, .want_colour = 255},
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
  // Both corners belong to the rectangle: columns 0 to 319 and rows 92 to 190 make 320 * 99 =
  // 31680 pixels. A rectangle larger than the screen fills its 64000 pixels.
  struct {
    int x1, y1, x2, y2, pixels;
  } const cases[] = {
      {.x1 = 0, .y1 = 92, .x2 = 319, .y2 = 190, .pixels = 31680},
      {.x1 = 319, .y1 = 190, .x2 = 0, .y2 = 92, .pixels = 31680},
      {.x1 = 0, .y1 = 190, .x2 = 319, .y2 = 92, .pixels = 31680},
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 5, .pixels = 1},
      {.x1 = -10, .y1 = -10, .x2 = 400, .y2 = 300, .pixels = 64000},
      {.x1 = 320, .y1 = 0, .x2 = 400, .y2 = 10, .pixels = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    m.refill();
    m.pc.fill_rectangle(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(changed(), c.pixels);
  }
  m.refill();
  // A count cannot show where the pixels went, so this looks at two opposite corners and at the
  // rows just outside, 91 and 191.
  m.pc.fill_rectangle(319, 190, 0, 92, 3);
  EXPECT_EQ(at(0, 92), 3);
  EXPECT_EQ(at(319, 190), 3);
  EXPECT_EQ(at(0, 91), sentinel);
  EXPECT_EQ(at(319, 191), sentinel);
}

TEST_F(Graphics, ModeBlanksTheScreenAndLoadsTheDefaultPalette) {
  // Changes an entry first, so that the return to the default palette can be seen.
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
    // Packed as red + 256 * green + 65536 * blue: 4134165 is 21 + 5376 + 4128768, which unpacks to
    // 21, 21, 63.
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
  // A negative value is accepted and leaves Rgb{} in the entry.
  m.pc.set_palette_entry(9, -1);
  EXPECT_EQ(m.pc.palette()[9], Rgb{});
}

TEST(PaletteFailure, ComponentAbove63IsAnIllegalFunctionCall) {
  // Each value puts 64 in one component. The last has red and green at the limit of 63, so blue
  // alone causes the error.
  for (long packed : {64L, 64L * 256, 64L * 65536, 63L + 256 * 63 + 65536 * 64}) {
    SCOPED_TRACE(packed);
    BareMachine m;
    m.pc.set_graphics_mode();
    // A copy, taken to show that a refused value leaves the entry as it was.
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
