// The sixel images decoded back to pixels, compared with the frame buffer that
// they were made from, on screens of one colour, of text, and after a palette change.
#include "hosts/terminal/sixel_encoder.hpp"

#include <gtest/gtest.h>

#include "sixel_decoder.hpp"
#include "support/bare_machine.hpp"
#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

TEST(SixelEncoder, PercentOfTheDacLevels) {
  EXPECT_EQ(dac_to_percent(0), 0);
  EXPECT_EQ(dac_to_percent(1), 2);  // 1.59
  EXPECT_EQ(dac_to_percent(21), 33);
  EXPECT_EQ(dac_to_percent(32), 51);  // 50.79
  EXPECT_EQ(dac_to_percent(63), 100);
}

// The screens a run shows, each as the whole screen and as bands that start and end
// between two sixel lines, at the scales that terminals get.
struct Screen {
  const char* name;
  void (*make)(Machine& pc);
};

void flat(Machine& pc) {
  pc.set_graphics_mode();
  pc.fill_rectangle(0, 0, 319, 199, 5);
}
void page_one(Machine&) {}  // the fixture's own run: the intro picture and page 1
void palette_changed(Machine& pc) {
  pc.set_palette_entry(255, 65793 * 20);  // a step of the fade
  pc.set_palette_entry(9, 0);
}

constexpr Screen screens[] = {{"flat", flat}, {"page 1", page_one}, {"fade", palette_changed}};
// Whole rows, and boxes of a few columns (one at the right edge).
constexpr SixelArea areas[] = {
    {0, 200, 1}, {0, 200, 2}, {0, 200, 3},        {92, 99, 1},      {92, 99, 3},         {71, 1, 2},
    {199, 1, 1}, {3, 17, 5},  {96, 8, 3, 84, 10}, {0, 71, 2, 1, 5}, {120, 30, 1, 317, 3}};

TEST(SixelEncoder, DecodesToTheFrameBufferInTheirColours) {
  for (const Screen& screen : screens) {
    FirstPage run;
    screen.make(*run.pc);
    for (const SixelArea& a : areas) {
      std::string sixel;
      append_sixel(sixel, run.pc->frame_buffer(), run.pc->palette(), a);
      EXPECT_TRUE(shows_area(sixel, *run.pc, a))
          << screen.name << ", rows " << a.first << "+" << a.count << ", columns " << a.left << "+"
          << a.columns << " at scale " << a.scale;
    }
  }
}

// Runs of one colour go as one repeat: a flat line of sixels is "#0!960~".
TEST(SixelEncoder, SendsAFlatLineAsOneRepeat) {
  BareMachine m;
  flat(m.pc);
  std::string sixel;
  append_sixel(sixel, m.pc.frame_buffer(), m.pc.palette(), {0, 12, 3});
  EXPECT_NE(sixel.find("\"1;1;960;36#0;2;67;0;67#0!960~-#0!960~-"), std::string::npos) << sixel;
  EXPECT_LT(sixel.size(), 120u) << sixel;
}

// Blank columns at the right of a colour's line are left out: colour 1 fills only
// the first two columns.
TEST(SixelEncoder, LeavesOutTheBlankEndOfALine) {
  BareMachine m;
  m.pc.set_graphics_mode();
  m.pc.fill_rectangle(0, 0, 1, 5, 1);
  std::string sixel;
  append_sixel(sixel, m.pc.frame_buffer(), m.pc.palette(), {0, 6, 1});
  EXPECT_NE(sixel.find("#1~~$#0?"
                       "?!318~\x1b\\"),
            std::string::npos)
      << sixel;
}

}  // namespace
}  // namespace kx::test
