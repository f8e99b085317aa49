#include <gtest/gtest.h>

#include "support/golden.hpp"
#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

// Each page with its frame as the program shows it, faded in, before the editor
// draws its cursor.
TEST(GoldenPages, EachPageWithItsFrameMatchesItsImage) {
  FirstPage run;
  for (int page = 1; page <= 4; ++page) {
    if (page > 1) {
      run.program->state().current_page = page;
      run.program->show_page();
    }
    EXPECT_TRUE(matches_golden(*run.pc, "page_" + std::to_string(page) + ".png"));
  }
}

}  // namespace
}  // namespace kx::test
