/*
 * A blank ends the fade, then Escape ends the run with status 0.
 */
#include <gtest/gtest.h>

#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

TEST(Smoke, EscapeEndsTheRun) {
  ProgramRun run;
  EXPECT_EQ(run.run_script(" \x1b"), 0);
  EXPECT_EQ(run.pc->end_reason(), EndReason::ended);
}

}  // namespace
}  // namespace kx::test
