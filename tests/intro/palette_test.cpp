/*
 * Checks the flat colour table in three ways: listed entries, formulas for entries 0 to 31, and
 * the shape of each ramp. An entry is three components in red, green, blue order, and entry()
 * gathers them into a named triple for the first two checks. The ramp check indexes the table
 * directly so that it can loop over the components.
 */
#include <gtest/gtest.h>

#include "intro/intro_palette.hpp"

namespace kx::test {
namespace {

struct Entry {
  int index, red, green, blue;
};

Entry entry(int index) {
  return {index, IntroPalette[3 * index], IntroPalette[3 * index + 1], IntroPalette[3 * index + 2]};
}

TEST(IntroPalette, HoldsTheGivenColours) {
  // Listed values, and the first and last entry of ramps.
  const Entry given[] = {
      {0, 0, 0, 0},      {6, 42, 21, 0},    {7, 42, 42, 42}, {9, 21, 21, 63},   {15, 63, 63, 63},
      {16, 59, 59, 59},  {24, 31, 31, 31},  {31, 8, 8, 8},   {32, 63, 0, 0},    {39, 41, 0, 0},
      {47, 16, 0, 0},    {48, 63, 54, 54},  {55, 63, 0, 0},  {56, 63, 42, 23},  {63, 39, 19, 0},
      {96, 0, 63, 0},    {111, 1, 16, 0},   {144, 0, 0, 63}, {159, 0, 0, 16},   {192, 63, 58, 55},
      {223, 10, 8, 3},   {224, 0, 0, 0},    {231, 0, 0, 0},  {232, 49, 10, 10}, {244, 10, 42, 49},
      {254, 49, 10, 10}, {255, 63, 63, 63},
  };
  for (const Entry& e : given) {
    const Entry got = entry(e.index);
    EXPECT_EQ(std::tie(got.red, got.green, got.blue), std::tie(e.red, e.green, e.blue))
        << "entry " << e.index;
  }
}

TEST(IntroPalette, TextColoursAndGreysFollowTheirRules) {
  for (int i = 0; i < 16; ++i) {
    // Bits 4, 2 and 1 give 42 to red, green and blue, and bit 8 lifts all three by 21: entry 9 is
    // 21, 21, 63.
    auto component = [i](int bit) { return ((i & bit) ? 42 : 0) + ((i & 8) ? 21 : 0); };
    const Entry e = entry(i);
    EXPECT_EQ(e.red, component(4)) << "entry " << i;
    // The rule would give entry 6 a green of 42; the exception makes it 42, 21, 0.
    EXPECT_EQ(e.green, i == 6 ? 21 : component(2)) << "entry " << i;
    EXPECT_EQ(e.blue, component(1)) << "entry " << i;
  }
  for (int k = 0; k < 16; ++k) {
    const Entry e = entry(16 + k);
    // Division drops the fraction: k = 8 gives 159 / 5 = 31.
    const int grey = (295 - 17 * k) / 5;
    EXPECT_EQ(std::tie(e.red, e.green, e.blue), std::tie(grey, grey, grey)) << "entry " << 16 + k;
  }
}

TEST(IntroPalette, RampsRunSmoothlyFromEndToEnd) {
  for (const auto& ramp : intro_palette_data::ramps) {
    for (int n = ramp.first + 1; n <= ramp.last; ++n) {
      for (int c = 0; c < 3; ++c) {
        const int from = IntroPalette[3 * ramp.first + c], to = IntroPalette[3 * ramp.last + c];
        const int before = IntroPalette[3 * (n - 1) + c], now = IntroPalette[3 * n + c];
        // From 63 down to 41 in seven steps, even is -22 / 7 = -3, so steps of -4 to -2 pass.
        const int step = now - before, even = (to - from) / (ramp.last - ramp.first);
        // Each step goes the ramp's way, no more than one off the even step.
        EXPECT_TRUE(step * (to - from) >= 0 && std::abs(step - even) <= 1)
            << "entry " << n << " component " << c;
      }
    }
  }
}

TEST(IntroPalette, EveryComponentFitsTheSixBitRegisters) {
  for (std::size_t i = 0; i < IntroPalette.size(); ++i) EXPECT_LE(IntroPalette[i], 63) << i;
}

}  // namespace
}  // namespace kx::test
