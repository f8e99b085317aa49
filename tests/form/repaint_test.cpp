/*
 * Types edits into one program, has a second one paint the same answers in full, and compares the
 * two form areas pixel by pixel. The edited screen is captured while its program idles, and the
 * final state is then copied into the fresh program before show_page draws it. Both images are
 * masked at the same cursor cell, worked out from that one state.
 */
#include <gtest/gtest.h>

#include "form/field_def.hpp"
#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

// The form area's pixels with the cursor cell's box blanked out.
Machine::FrameBuffer form_area(const Machine::FrameBuffer& fb, const FormState& s) {
  // Rows outside 92 to 190 stay 0 in both images, so differences there do not count.
  Machine::FrameBuffer out{};
  std::copy(fb.begin() + 92 * 320, fb.begin() + 191 * 320, out.begin() + 92 * 320);
  const int column = answer_column(s.slot()) +
                     static_cast<int>(s.answers[s.current_page - 1][s.current_field - 1].size());
  // Cells are 6 by 8 pixels and counted from 1: column 10 of row 13 starts at x = 54, y = 96.
  const int x0 = 6 * (column - 1), y0 = 8 * (s.slot().row - 1);
  for (int y = y0; y < y0 + 7; ++y) std::fill_n(out.begin() + y * 320 + x0, 5, 0xFF);
  return out;
}

// Incremental drawing never leaves a trace that a repaint of the same answers would not.
TEST(Repaint, EditedScreenEqualsAFreshPaintOfTheSameAnswers) {
  using namespace keys;
  const std::vector<std::vector<KeyStroke>> scripts = {
      script({{fade},
              type("Night Owl"),
              {backspace, backspace, backspace},
              type("l's"),
              {enter},
              type("Pat"),
              {up},
              type("x"),
              {down, down}}),
      script({{fade, enter, enter, enter}, type("12345"), {backspace}, type("9"), {up}}),
      script({{fade, page_down, fade, enter, enter},
              type("12"),
              {enter},
              type("34"),
              {enter},
              type("xyz"),
              {backspace, backspace, backspace, backspace, down}}),
      script({{fade},
              type("abc"),
              {page_down, fade},
              type("def"),
              {page_up, fade, backspace},
              type("Z")}),
      script({{fade, page_down, fade, page_down, fade, page_down, fade},
              type("a"),
              {down, down, down, down, down, down},
              type("b"),
              {down},
              type("c")}),
      script({{fade}, type("a\"b   c"), {backspace, del, KeyStroke::of_char(0xDB)}}),
  };
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    SCOPED_TRACE(i);
    ProgramRun edited({.keys_redirected = false});
    Machine::FrameBuffer shown{};
    // Each idle call overwrites the copy, so the last one stands for the screen at the end of the
    // typing; it has to be hooked up before run_keys.
    edited.host.on_idle = [&](Machine& pc) { shown = pc.frame_buffer(); };
    edited.run_keys(scripts[i]);
    const FormState& s = edited.program->state();

    FirstPage fresh;
    // The copy carries the current page and field too, so show_page paints the page that was being
    // edited.
    fresh.program->state() = s;
    fresh.program->show_page();
    EXPECT_TRUE(form_area(shown, s) == form_area(fresh.pc->frame_buffer(), s));
  }
}

}  // namespace
}  // namespace kx::test
