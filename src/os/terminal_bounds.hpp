#pragma once
// The one check that every size a terminal gives passes where it comes in (its
// rows and columns and its window's pixels from the terminal driver or the
// console, its cell and text area from its answers): a value that no real
// display has is taken as not given at all, so that nothing sized by it can
// grow without bound or overflow.

namespace kx::os {

// More than any real display: 4096 columns or rows are 2 pixels a cell on an
// 8K display, a cell of 256 pixels a quarter of a 4K one, and 32767 pixels the
// most that X and the terminal drivers' fields hold.
inline constexpr int most_cells = 4096;
inline constexpr int most_window_pixels = 32767;
inline constexpr int most_cell_pixels = 256;

// `value` where a real display could have it (1 to `most`); 0, "not given", otherwise.
constexpr int within_display(long long value, int most) {
  return value >= 1 && value <= most ? static_cast<int>(value) : 0;
}

}  // namespace kx::os
