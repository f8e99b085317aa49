/*
 * Switches the text modes and, by the current mode, sends clearing and printing to the text screen
 * or the graphics side. In text modes a printed line goes to the host's console as well.
 */
#include "platform/machine.hpp"

namespace kx {

void Machine::set_text_mode() {
  mode_ = DisplayMode::text40;
  // Set before select_mode, which blanks the cells in the current colours.
  text_.set_colours(7, 0);
  text_.select_mode(40);
  touch();
}

void Machine::set_text_width(int columns) {
  if (columns != 40 && columns != 80) fatal_error(error::illegal_function_call);
  const int current = mode_ == DisplayMode::text80 ? 80 : 40;
  // The width already shown keeps its contents; from graphics the switch is always made.
  if (columns == current && mode_ != DisplayMode::graphics) return;
  mode_ = columns == 80 ? DisplayMode::text80 : DisplayMode::text40;
  text_.select_mode(columns);
  touch();
}

void Machine::set_text_colour(int colour) {
  if (colour < 0 || colour > 31) fatal_error(error::illegal_function_call);
  text_.set_foreground(colour);
}

void Machine::clear_screen() {
  if (mode_ == DisplayMode::graphics) {
    pixels_.fill(0);
    graphics_cursor_row_ = 0;
    graphics_cursor_column_ = 0;
  } else {
    text_.clear_window();
  }
  touch();
}

void Machine::print_line(std::string_view text) {
  if (mode_ == DisplayMode::graphics) {
    console_write(text);
    console_write("\n");
    return;
  }
  text_.print_line(text);
  host_.console_write(std::string(text) + '\n');
  touch();
}

}  // namespace kx
