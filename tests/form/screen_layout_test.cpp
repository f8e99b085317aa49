#include "form/screen_layout.hpp"

#include <gtest/gtest.h>

#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

// Whether any pixel of rows [first, end) is set.
bool any_pixel(const Machine& pc, int first, int end) {
  const auto& fb = pc.frame_buffer();
  for (int i = first * Machine::screen_width; i < end * Machine::screen_width; ++i) {
    if (fb[static_cast<std::size_t>(i)] != 0) return true;
  }
  return false;
}

// The layout that the hosts are handed is where the program draws: the picture
// in its rows, every page's text in the form's rows and none on the spare row,
// and the page's fade in the fading entry.
TEST(ScreenLayout, SaysWhereTheProgramDraws) {
  const ScreenLayout& l = form_screen_layout;
  const int form_top = (l.first_text_row - 1) * cell_height;
  const int spare_top = (l.spare_text_row - 1) * cell_height;
  ASSERT_LE(l.picture_rows, form_top);
  ASSERT_EQ(l.last_text_row * cell_height, Machine::screen_height);

  std::vector<Rgb> faded;  // the fading entry at each present of page 1's fade
  FirstPage run({}, [&](const Machine& pc) {
    if (pc.palette()[colour::answer] == Rgb{}) faded.push_back(pc.palette()[l.fading_entry]);
  });
  EXPECT_TRUE(any_pixel(*run.pc, l.picture_rows - cell_height, l.picture_rows))
      << "the picture reaches into the last text row of its rows";
  for (int page = 1; page <= page_count; ++page) {
    SCOPED_TRACE(page);
    if (page > 1) {
      run.program->state().current_page = page;
      run.program->show_page();
    }
    EXPECT_FALSE(any_pixel(*run.pc, l.picture_rows, form_top)) << "between picture and form";
    EXPECT_FALSE(any_pixel(*run.pc, spare_top, spare_top + cell_height)) << "on the spare row";
    EXPECT_TRUE(any_pixel(*run.pc, form_top, form_top + cell_height)) << "on the first row";
  }
  ASSERT_FALSE(faded.empty());
  EXPECT_EQ(faded.front(), Rgb{});
  EXPECT_EQ(run.pc->palette()[l.fading_entry], (Rgb{63, 63, 63}));
}

}  // namespace
}  // namespace kx::test
