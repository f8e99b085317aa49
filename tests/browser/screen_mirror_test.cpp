/*
 * Plays scripted keys into the program and checks that the page title, field label and typed
 * answer can be read back from the pixels of its screen. Each table case goes through
 * mirror_after, which keeps the newest graphics frame of the run and hands it to mirror_of for
 * reading. The last test takes frames without a cursor, which must give no field.
 */
#include "hosts/browser/screen_mirror.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/glyph_table.hpp"
#include "support/bare_machine.hpp"
#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

using namespace keys;

ScreenMirror mirror_of(const Machine::FrameBuffer& frame) {
  static const GlyphCellReader reader(GlyphTable, font_chars);
  GlyphCells cells;
  return read_screen_mirror(frame, reader, cells);
}

// The program run with the keys; the mirror of the last graphics screen it showed.
ScreenMirror mirror_after(const std::vector<KeyStroke>& keys) {
  ProgramRun run({.keys_redirected = false});
  // Zeroed, so a run that presents no graphics frame is read as a blank screen.
  Machine::FrameBuffer shown{};
  run.on_present = [&](const Machine& pc) {
    // A copy, overwritten at each graphics present, so the last one stays; presents in other modes
    // leave it alone.
    if (pc.display_mode() == DisplayMode::graphics) shown = pc.frame_buffer();
  };
  run.run_keys(keys);
  return mirror_of(shown);
}

TEST(ScreenMirror, ReadsThePageTheFieldAndTheAnswerOffTheScreen) {
  const struct {
    const char* why;
    // The key that ends a page's fade is consumed, so a fade stroke comes before the keys meant
    // for each newly shown page: page 3 takes three.
    std::vector<KeyStroke> keys;
    // Rows with three values leave full at its default. The age field holds two characters: of 427
    // the 7 is refused, leaving 42 and full set.
    ScreenMirror want;
  } cases[] = {
      {"an answer being typed",
       script({{fade}, type("Night Owl")}),
       {"Page 1 of 4, Your Info", "Your Handle:", "Night Owl"}},
      {"dots typed look like the box's own and stay the answer",
       script({{fade}, type("a.b..")}),
       {"Page 1 of 4, Your Info", "Your Handle:", "a.b.."}},
      {"the next field, its box still empty",
       script({{fade}, type("abc"), {enter}}),
       {"Page 1 of 4, Your Info", "Your Real Name:", ""}},
      {"a label without a colon",
       script({{fade, down, down}, type("555")}),
       {"Page 1 of 4, Your Info", "Your Voice Phone #", "555"}},
      {"the second field of a row: its label is what follows the first box",
       script({{fade, page_down, fade, down, down, down}, type("12")}),
       {"Page 2 of 4, BBS Info", "Months Up:", "12"}},
      {"a long label on page 3",
       script({{fade, page_down, fade, page_down, fade, down, down}}),
       {"Page 3 of 4, Net Info", "Do you want to be a Hub for your area?", ""}},
      {"an answer edited back to empty",
       script({{fade}, type("ab"), {backspace, backspace}}),
       {"Page 1 of 4, Your Info", "Your Handle:", ""}},
      {"a field one character short of full",
       script({{fade, down, down, down}, type("4")}),
       {"Page 1 of 4, Your Info", "Your Age:", "4"}},
      {"a full field, a character more refused",
       script({{fade, down, down, down}, type("427")}),
       {"Page 1 of 4, Your Info", "Your Age:", "42", true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const ScreenMirror got = mirror_after(c.keys);
    EXPECT_EQ(got.page, c.want.page);
    EXPECT_EQ(got.label, c.want.label);
    EXPECT_EQ(got.answer, c.want.answer);
    EXPECT_EQ(got.full, c.want.full);
  }
}

// The intro and a fade show no cursor: there is no field to name.
TEST(ScreenMirror, WithoutACursorThereIsNoField) {
  BareMachine m;
  m.pc.set_graphics_mode();
  EXPECT_EQ(mirror_of(m.pc.frame_buffer()), ScreenMirror{});
  bool saw_intro = false;
  ProgramRun run({.keys_redirected = false});
  run.on_present = [&](const Machine& pc) {
    if (saw_intro || pc.display_mode() != DisplayMode::graphics) return;
    saw_intro = true;  // the first frame of the intro, its picture and no form
    EXPECT_FALSE(mirror_of(pc.frame_buffer()).has_field());
  };
  run.run_keys({escape});
  // The check above sits in a callback; without this, a run that never presented graphics would
  // pass unchecked.
  EXPECT_TRUE(saw_intro);
}

}  // namespace
}  // namespace kx::test
