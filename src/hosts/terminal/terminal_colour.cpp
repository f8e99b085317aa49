/*
 * Turns a 24-bit colour into what the terminal can show, in three steps. The environment is first
 * reduced to a ColourMode; terminal_colour() then maps a colour to that mode's number, by nearest
 * match where there is a palette; append_colours() writes such numbers as an SGR sequence. A
 * number means something only in the mode that made it, so both calls need the same mode. Nothing
 * is kept between calls.
 */
#include "hosts/terminal/terminal_colour.hpp"

#include <array>
#include <cstdlib>
#include <string_view>

namespace kx {

namespace {

// The 16 ANSI colours as the usual VGA-like terminal palette shows them.
constexpr std::array<Rgb8, 16> ansi_colours{{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 85, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 170, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 85, 85},
    {85, 255, 85},
    {255, 255, 85},
    {85, 85, 255},
    {255, 85, 255},
    {85, 255, 255},
    {255, 255, 255},
}};

// The brightness of each cube step. The gaps are uneven (95, then 40 each), so the nearest step is
// searched for, and its index, not its level, goes into the palette number.
constexpr std::array<int, 6> cube_levels{0, 95, 135, 175, 215, 255};

// A squared distance, good only for comparing. The channels widen to int before subtracting, so
// negative differences are kept, and the largest sum, 585225, fits.
int distance(Rgb8 a, Rgb8 b) {
  const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  // Weighted as the eye weighs them, near enough.
  return 3 * r * r + 4 * g * g + 2 * bl * bl;
}

// A tie keeps the darker step: 115 is 20 from both 95 and 135 and gives index 1.
int nearest_level(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(cube_levels[i] - v) < std::abs(cube_levels[best] - v)) best = i;
  }
  return best;
}

void append_number(std::string& out, int n) {
  out += std::to_string(n);
}

void append_one(std::string& out, ColourMode mode, TerminalColour c, bool foreground) {
  switch (mode) {
    case ColourMode::truecolor:
      out += foreground ? "38;2;" : "48;2;";
      append_number(out, static_cast<int>(c >> 16));
      out += ';';
      append_number(out, static_cast<int>((c >> 8) & 0xFF));
      out += ';';
      append_number(out, static_cast<int>(c & 0xFF));
      break;
    case ColourMode::palette256:
      out += foreground ? "38;5;" : "48;5;";
      append_number(out, static_cast<int>(c));
      break;
    case ColourMode::ansi16:
      // Colours 8-15 use the bright codes, 60 above the normal ones: 12 gives 94 as foreground and
      // 104 as background.
      append_number(out, (foreground ? 30 : 40) + static_cast<int>(c & 7) + (c >= 8 ? 60 : 0));
      break;
    case ColourMode::none:
      break;
  }
}

}  // namespace

ColourMode colour_mode_for(const ColourEnvironment& env) {
  if (!env.no_color.empty()) return ColourMode::none;
  // What the terminal said wins over the guess from TERM, in either direction.
  const bool gnu_screen = env.gnu_screen.value_or(env.term.starts_with("screen") && !env.in_tmux);
  if (env.term.ends_with("-direct")) return ColourMode::truecolor;
  if (!gnu_screen && (env.colorterm == "truecolor" || env.colorterm == "24bit")) {
    return ColourMode::truecolor;
  }
  if (env.term.find("256") != std::string_view::npos) return ColourMode::palette256;
  return ColourMode::ansi16;
}

// An unset variable reads as empty, so an empty NO_COLOR does not turn colours off.
ColourMode colour_mode_from_environment(std::optional<bool> gnu_screen) {
  const auto get = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  return colour_mode_for({.no_color = get("NO_COLOR"),
                          .colorterm = get("COLORTERM"),
                          .term = get("TERM"),
                          .in_tmux = !get("TMUX").empty(),
                          .gnu_screen = gnu_screen});
}

int nearest_256(Rgb8 c) {
  const int r = nearest_level(c.red), g = nearest_level(c.green), b = nearest_level(c.blue);
  const Rgb8 cube{static_cast<std::uint8_t>(cube_levels[r]),
                  static_cast<std::uint8_t>(cube_levels[g]),
                  static_cast<std::uint8_t>(cube_levels[b])};
  // The grey ramp 232-255 runs from 8 to 238 in steps of 10.
  const int average = (c.red + c.green + c.blue) / 3;
  // Grey 100 gives step 9, level 98, which beats the cube's 95: the result is 241. On a tie the
  // cube wins, so white is 231.
  const int step = std::min(23, std::max(0, (average - 3) / 10));
  const auto level = static_cast<std::uint8_t>(8 + 10 * step);
  const Rgb8 grey{level, level, level};
  if (distance(c, grey) < distance(c, cube)) return 232 + step;
  return 16 + 36 * r + 6 * g + b;
}

// A tie goes to the lower index. Mid grey 128 is 42 from 170 and 43 from 85, so it becomes 7.
int nearest_16(Rgb8 c) {
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (distance(c, ansi_colours[i]) < distance(c, ansi_colours[best])) best = i;
  }
  return best;
}

TerminalColour terminal_colour(ColourMode mode, Rgb8 c) {
  switch (mode) {
    case ColourMode::truecolor:
      return (TerminalColour{c.red} << 16) | (TerminalColour{c.green} << 8) | c.blue;
    case ColourMode::palette256:
      return static_cast<TerminalColour>(nearest_256(c));
    case ColourMode::ansi16:
      return static_cast<TerminalColour>(nearest_16(c));
    case ColourMode::none:
      break;
  }
  return 0;
}

void append_colours(std::string& out, ColourMode mode, std::optional<TerminalColour> foreground,
                    std::optional<TerminalColour> background) {
  // Returning here also avoids an SGR sequence without parameters, which would reset every
  // attribute.
  if (mode == ColourMode::none || (!foreground && !background)) return;
  out += "\x1b[";
  if (foreground) append_one(out, mode, *foreground, true);
  if (foreground && background) out += ';';
  if (background) append_one(out, mode, *background, false);
  out += 'm';
}

}  // namespace kx
