#include <gtest/gtest.h>

#include <vector>

#include "screen/screen_image.hpp"
#include "support/golden.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

constexpr Rgb black{0, 0, 0}, white{63, 63, 63}, light_blue{21, 21, 63};

// Entries 255 and 9 as the program showed them, each change once, from the
// hiding of the page on.
struct FadeLog {
  std::vector<std::pair<Rgb, Rgb>> shown;
  std::function<void(const Machine&)> watcher() {
    return [this](const Machine& pc) {
      const std::pair<Rgb, Rgb> now{pc.palette()[255], pc.palette()[9]};
      if (!shown.empty() && shown.back() == now) return;
      if (now == std::make_pair(black, black)) shown.clear();
      shown.push_back(now);
    };
  }
};

TEST(StartUp, ShowsTheFirstPageFadedInWithNothingTyped) {
  FadeLog log;
  FirstPage run({}, log.watcher());
  EXPECT_EQ(run.pc->display_mode(), DisplayMode::graphics);
  EXPECT_EQ(run.pc->palette()[255], white);
  EXPECT_EQ(run.pc->palette()[9], light_blue);
  EXPECT_EQ(run.program->state().current_page, 1);
  EXPECT_EQ(run.program->state().current_field, 1);
  EXPECT_EQ(run.pc->keyboard().function_text(10), "\x7f");
  EXPECT_FALSE(run.pc->keyboard().has_waiting());
  EXPECT_EQ(run.pages_shown(), 1);

  // Hidden (step 0 is black too), the other 63 steps of the fade, then the answers' colour.
  ASSERT_EQ(log.shown.size(), 65u);
  for (int k = 0; k < 64; ++k) {
    const auto v = static_cast<std::uint8_t>(k);
    EXPECT_EQ(log.shown[k], std::make_pair(Rgb{v, v, v}, black)) << k;
  }
  EXPECT_EQ(log.shown.back(), std::make_pair(white, light_blue));
}

TEST(StartUp, AKeyEndsTheFadeAtFullWhiteAndIsConsumed) {
  FadeLog log;
  FirstPage run({KeyStroke::of_char('a'), KeyStroke::of_char('b'), KeyStroke::extended(72)},
                log.watcher());
  EXPECT_EQ(run.pc->palette()[255], white);
  EXPECT_EQ(run.pc->palette()[9], light_blue);
  // Hidden, then full white at once after the first step.
  ASSERT_EQ(log.shown.size(), 3u);
  EXPECT_EQ(log.shown[1], std::make_pair(white, black));
  EXPECT_EQ(log.shown[2], std::make_pair(white, light_blue));
  // The later keys wait for the editor, in order.
  EXPECT_EQ(run.pc->keyboard().waiting(), 2u);
  EXPECT_EQ(run.pc->read_key(), KeyCode::character('b'));
  EXPECT_EQ(run.pc->read_key(), KeyCode::extended(72));
}

TEST(StartUp, RedirectedInputEndsTheFadeWithItsFirstByte) {
  TempDir dir;
  ProgramRun run;  // keys redirected
  EXPECT_EQ(run.run_script("ab\x7f"), 0);
  EXPECT_EQ(run.program->state().answers[0][0], "b");
}

// A second run skips the intro: page 1 faded in, on the whole screen and in the
// whole palette as after the intro, with none of the intro's ticks waited.
TEST(StartUp, SkippingTheIntroShowsPageOneAsAfterTheIntroAtOnce) {
  FirstPage with_intro;
  FadeLog log;
  FirstPage skipped({}, log.watcher(), {.skip_intro = true});
  EXPECT_TRUE(screen_image(*skipped.pc) == screen_image(*with_intro.pc));
  EXPECT_TRUE(matches_golden(*skipped.pc, "page_1.png"));
  EXPECT_EQ(log.shown.size(), 65u) << "the page's whole fade";
  // The intro waits 214 ticks (11.8 s); the fade alone takes about a second.
  EXPECT_LT(skipped.host.now(), std::chrono::seconds(3));
  EXPECT_GT(with_intro.host.now(), std::chrono::seconds(11));
}

// The keys of a run are the same with the intro skipped: none goes to the intro.
TEST(StartUp, SkippingTheIntroSavesTheSameFileFromTheSameScript) {
  const std::string script = " Night Owl\rPat Sample\r555 0100\r31\r The Roost\x7f";
  std::optional<std::string> saved[2];
  for (bool skip : {false, true}) {
    TempDir dir;
    ProgramRun run({.program = {.skip_intro = skip}});
    EXPECT_EQ(run.run_script(script), 0);
    saved[skip] = file_content(dir.path() / "kestrix.app");
  }
  ASSERT_TRUE(saved[0].has_value());
  EXPECT_EQ(saved[1], saved[0]);
}

}  // namespace
}  // namespace kx::test
