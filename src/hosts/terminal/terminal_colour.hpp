#pragma once
// Colours as the terminal can show them: 24-bit where it is a "-direct"
// terminal or says so (COLORTERM truecolor or 24bit), else the 256-colour
// palette, else the 16 ANSI colours, each by the nearest match; none at all
// where NO_COLOR is set. GNU screen shows 24-bit colours as garbage, whatever
// COLORTERM the outer terminal left in the environment: it never gets them.
// It is GNU screen when it says so, and when it does not say, where TERM is
// screen* outside tmux (which also names itself so).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/rgb8.hpp"

namespace kx {

enum class ColourMode { none, ansi16, palette256, truecolor };

// What the environment says about the terminal's colours.
struct ColourEnvironment {
  std::string_view no_color, colorterm, term;
  bool in_tmux = false;  // TMUX is set
  // Whether the terminal said it is GNU screen; nothing: it did not say.
  std::optional<bool> gnu_screen{};
};
ColourMode colour_mode_for(const ColourEnvironment& env);
// From NO_COLOR, COLORTERM, TERM and TMUX as they are in the environment, and
// what the terminal said it is.
ColourMode colour_mode_from_environment(std::optional<bool> gnu_screen = std::nullopt);

// A colour as this terminal shows it: the 24-bit value, or the index of the
// nearest colour it has (0 without colours). Two colours that look the same on
// the terminal have the same value, so that no change is sent between them.
using TerminalColour = std::uint32_t;
TerminalColour terminal_colour(ColourMode mode, Rgb8 c);

// Appends the SGR sequence that sets the foreground, the background or both
// (nothing without colours or when neither is given).
void append_colours(std::string& out, ColourMode mode, std::optional<TerminalColour> foreground,
                    std::optional<TerminalColour> background);

// The nearest of the 256-colour palette (its 6x6x6 cube and grey ramp, 16-255).
int nearest_256(Rgb8 c);
// The nearest of the 16 ANSI colours, 0-15 (8-15 the bright ones).
int nearest_16(Rgb8 c);

}  // namespace kx
