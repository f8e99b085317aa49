#pragma once
// IntroPalette: the 256 colours that the intro loads and the whole program
// draws in, three bytes each (red, green, blue, 0-63 as the VGA takes them).
// Plain data, so that build tools (the window's icon) can use it too.

#include <array>
#include <cstdint>

namespace kx {

namespace intro_palette_data {

struct Colour {
  std::uint8_t red, green, blue;
};

// A run of entries filled smoothly from the first colour to the last.
struct Ramp {
  int first, last;
  Colour from, to;
};

// Entries 0-55 as they are: the text colours (brown's green at 21), the greys
// light to dark, the reds and pink to red.
inline constexpr std::array<Colour, 56> listed{{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}, {59, 59, 59}, {55, 55, 55},
    {52, 52, 52}, {48, 48, 48}, {45, 45, 45}, {42, 42, 42}, {38, 38, 38}, {35, 35, 35},
    {31, 31, 31}, {28, 28, 28}, {25, 25, 25}, {21, 21, 21}, {18, 18, 18}, {14, 14, 14},
    {11, 11, 11}, {8, 8, 8},    {63, 0, 0},   {59, 0, 0},   {56, 0, 0},   {53, 0, 0},
    {50, 0, 0},   {47, 0, 0},   {44, 0, 0},   {41, 0, 0},   {38, 0, 0},   {34, 0, 0},
    {31, 0, 0},   {28, 0, 0},   {25, 0, 0},   {22, 0, 0},   {19, 0, 0},   {16, 0, 0},
    {63, 54, 54}, {63, 46, 46}, {63, 39, 39}, {63, 31, 31}, {63, 23, 23}, {63, 16, 16},
    {63, 8, 8},   {63, 0, 0},
}};

// Entries 56-231: tints and shades, then eight blacks.
inline constexpr std::array<Ramp, 17> ramps{{
    {56, 63, {63, 42, 23}, {39, 19, 0}},    // oranges to brown
    {64, 71, {63, 63, 54}, {63, 61, 0}},    // pale yellow to yellow
    {72, 79, {57, 54, 0}, {16, 16, 0}},     // dark yellows
    {80, 87, {52, 63, 23}, {24, 39, 0}},    // yellow-greens
    {88, 95, {54, 63, 54}, {0, 63, 0}},     // pale green to green
    {96, 111, {0, 63, 0}, {1, 16, 0}},      // greens
    {112, 119, {54, 63, 63}, {0, 63, 63}},  // pale cyan to cyan
    {120, 127, {0, 57, 57}, {0, 16, 16}},   // dark cyans
    {128, 135, {23, 47, 63}, {0, 23, 39}},  // sky blues
    {136, 143, {54, 54, 63}, {0, 1, 63}},   // pale blue to blue
    {144, 159, {0, 0, 63}, {0, 0, 16}},     // blues
    {160, 167, {60, 54, 63}, {42, 0, 63}},  // lavender to violet
    {168, 175, {38, 0, 57}, {10, 0, 16}},   // dark violets
    {176, 183, {63, 54, 63}, {63, 0, 63}},  // pink to magenta
    {184, 191, {56, 0, 57}, {16, 0, 16}},   // dark magentas
    {192, 223, {63, 58, 55}, {10, 8, 3}},   // flesh tones to dark brown
    {224, 231, {0, 0, 0}, {0, 0, 0}},       // black
}};

// Entries 232-255: a wheel of 23 hues from red back to red, then white.
inline constexpr std::array<Colour, 24> wheel{{
    {49, 10, 10}, {49, 19, 10}, {49, 29, 10}, {49, 39, 10}, {49, 49, 10}, {39, 49, 10},
    {29, 49, 10}, {19, 49, 10}, {10, 49, 12}, {10, 49, 23}, {10, 49, 34}, {10, 49, 45},
    {10, 42, 49}, {10, 31, 49}, {10, 20, 49}, {11, 10, 49}, {22, 10, 49}, {33, 10, 49},
    {44, 10, 49}, {49, 10, 43}, {49, 10, 32}, {49, 10, 21}, {49, 10, 10}, {63, 63, 63},
}};

// Step i of n from a to b, to the nearest whole value (a half goes up).
constexpr std::uint8_t blend(int a, int b, int i, int n) {
  const int span = n - 1;
  return static_cast<std::uint8_t>((2 * (a * (span - i) + b * i) + span) / (2 * span));
}

constexpr std::array<std::uint8_t, 768> build() {
  std::array<std::uint8_t, 768> rgb{};
  auto put = [&rgb](int entry, Colour c) {
    rgb[3 * entry] = c.red;
    rgb[3 * entry + 1] = c.green;
    rgb[3 * entry + 2] = c.blue;
  };
  for (int n = 0; n < static_cast<int>(listed.size()); ++n) put(n, listed[n]);
  for (const Ramp& r : ramps) {
    const int count = r.last - r.first + 1;
    for (int i = 0; i < count; ++i) {
      put(r.first + i,
          {blend(r.from.red, r.to.red, i, count), blend(r.from.green, r.to.green, i, count),
           blend(r.from.blue, r.to.blue, i, count)});
    }
  }
  for (int n = 0; n < static_cast<int>(wheel.size()); ++n) put(232 + n, wheel[n]);
  return rgb;
}

}  // namespace intro_palette_data

inline constexpr std::array<std::uint8_t, 768> IntroPalette = intro_palette_data::build();

}  // namespace kx
