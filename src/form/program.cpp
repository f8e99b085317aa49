/*
 * Runs the form from the intro to the exit status: start_up prepares the screen once, then
 * page_loop paints and edits pages in turn. That loop has no exit of its own; a ProgramEnd
 * exception ends it, and run returns the status it carries.
 */
#include "form/program.hpp"

#include "draw/title_frame.hpp"
#include "form/field_editor.hpp"
#include "form/form_colours.hpp"
#include "form/glyph_table.hpp"
#include "intro/intro.hpp"

namespace kx {

namespace {

constexpr long rgb(long red, long green, long blue) {
  // Red is the lowest byte: light_blue is 21 + 256 * 21 + 65536 * 63 = 4134165.
  return red + 256 * green + 65536 * blue;
}
constexpr long black = rgb(0, 0, 0), white = rgb(63, 63, 63), light_blue = rgb(21, 21, 63);
constexpr int f10 = 10;

}  // namespace

void fade_in_form_colour(Machine& pc) {
  for (long k = 0; k < 64; ++k) {
    pc.set_palette_entry(colour::form_text, rgb(k, k, k));
    // A key pressed during the fade skips the remaining steps and goes straight to full white.
    if (!pc.read_key().empty()) {
      pc.set_palette_entry(colour::form_text, white);
      return;
    }
  }
}

void Program::start_up() {
  pc_.set_graphics_mode();
  options_.skip_intro ? show_intro_end(pc_) : play_intro(pc_);
  state_.current_page = 1;
  state_.current_field = 1;
  pc_.assign_function_key(f10, "\x7F");
  draw_title(pc_, form_font);
}

void Program::show_page() {
  // Both entries go black before painting, so that the texts drawn in them stay unseen until the
  // palette brings them up, the answers last.
  pc_.set_palette_entry(colour::form_text, black);
  pc_.set_palette_entry(colour::answer, black);
  paint_page(pc_, form_font, state_.page_view());
  fade_in_form_colour(pc_);
  pc_.set_palette_entry(colour::answer, light_blue);
}

void Program::page_loop() {
  for (;;) {
    show_page();
    edit_page(pc_, state_);
  }
}

int Program::run() {
  try {
    start_up();
    page_loop();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace kx
