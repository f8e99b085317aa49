/*
 * Plays the intro on a virtual clock and checks its pictures, its timing and its treatment of
 * typed keys. IntroRun stores the last screen presented in each tick, so one play supplies the
 * frames of both animations, which are compared with frames built here from the finished picture
 * and with golden images. The timing tests start the clock at awkward moments, since the tick
 * counter falls back to 0 at midnight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "intro/intro_palette.hpp"
#include "intro/intro_picture.hpp"
#include "intro/tick_wait.hpp"
#include "intro_run.hpp"
#include "support/golden.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr int width = intro_picture_width;

// Both row numbers are inclusive. One offset serves source and target, so the picture has to be as
// wide as the screen and start at its top row.
void put_picture_rows(Machine::FrameBuffer& screen, int first, int last) {
  std::copy(IntroPicture.begin() + first * width, IntroPicture.begin() + (last + 1) * width,
            screen.begin() + first * width);
}

// Frame k by the rule, pixel by pixel: the picture above the band, and in the
// band two strips of L = 2k columns, each from its first picture column to its
// first screen column.
struct Strips {
  const IntroBand& band;
  // Each function takes L and gives a column. For the subtitle at k = 1, L is 2: picture columns
  // 158-159 go to screen columns 0-1, and 160-161 go to 318-319.
  int (*left_from)(int l), (*left_to)(int l), (*right_from)(int l), (*right_to)(int l);
};
// The subtitle's halves come in from the edges, the tagline's open from the centre.
const Strips subtitle_strips{subtitle_band, [](int l) { return 160 - l; }, [](int) { return 0; },
                             [](int) { return 160; }, [](int l) { return width - l; }};
// At k = 1 picture columns 0-1 go to screen columns 158-159, and 318-319 go to 160-161; at k = 80
// both halves are in their final places.
const Strips tagline_strips{tagline_band, [](int) { return 0; }, [](int l) { return 160 - l; },
                            [](int l) { return width - l; }, [](int) { return 160; }};

Machine::FrameBuffer frame_by_rule(const Strips& s, int k) {
  // Zeroed, so the gap between the strips and the rows below the band must still be colour 0; a
  // frame that draws ahead fails.
  Machine::FrameBuffer screen{};
  put_picture_rows(screen, 0, s.band.first_row - 1);
  const int l = 2 * k;
  for (int y = s.band.first_row; y <= s.band.last_row; ++y) {
    for (int x = 0; x < l; ++x) {
      screen[y * width + s.left_to(l) + x] = IntroPicture[y * width + s.left_from(l) + x];
      screen[y * width + s.right_to(l) + x] = IntroPicture[y * width + s.right_from(l) + x];
    }
  }
  return screen;
}

// Where two screens first differ, for a readable failure.
std::string first_difference(const Machine::FrameBuffer& got, const Machine::FrameBuffer& want) {
  const auto at = std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
  // Equal screens put the mismatch at the end, where got[at] below would read past the buffer.
  if (at == Machine::frame_size) return "none";
  return "pixel (" + std::to_string(at % width) + ", " + std::to_string(at / width) + ") is " +
         std::to_string(got[at]) + ", not " + std::to_string(want[at]);
}

TEST(Intro, EndsWithThePictureAndPaletteWhateverCameBefore) {
  struct Before {
    const char* name;
    void (*set_up)(Machine&);
  };
  const Before befores[] = {
      {"the start-up text screen", [](Machine&) {}},
      {"the 40-column text screen", [](Machine& pc) { pc.set_text_mode(); }},
      {"a drawn graphics screen in another palette",
       [](Machine& pc) {
         // Leaves every pixel at 7 and two palette entries changed, so an intro that relied on a
         // cleared screen or an untouched palette would fail.
         pc.set_graphics_mode();
         pc.fill_rectangle(0, 0, 319, 199, 7);
         pc.set_palette_entry(255, 0);
         pc.set_palette_entry(32, 63 * 65536);
       }},
  };
  Machine::FrameBuffer picture{};
  put_picture_rows(picture, 0, intro_picture_height - 1);
  for (const Before& before : befores) {
    SCOPED_TRACE(before.name);
    IntroRun run;
    before.set_up(run.pc);
    run.play();
    EXPECT_EQ(run.pc.display_mode(), DisplayMode::graphics);
    EXPECT_EQ(first_difference(run.pc.frame_buffer(), picture), "none");
    // Three bytes make an entry: entry 32 is read from bytes 96 to 98.
    for (int i = 0; i < 256; ++i) {
      const Rgb want{IntroPalette[3 * i], IntroPalette[3 * i + 1], IntroPalette[3 * i + 2]};
      EXPECT_EQ(run.pc.palette()[i], want) << "entry " << i;
    }
  }
}

TEST(Intro, EveryFrameShowsTheStripsSoFar) {
  IntroRun run;
  run.play();
  // Subtitle frame k is the screen of tick k - 1 and tagline frame k that of tick 133 + k, so the
  // tagline runs from tick 134 to 213. A tick without a screen makes the lookup throw, which fails
  // the test.
  for (int k = 1; k <= 80; ++k) {
    EXPECT_EQ(first_difference(run.subtitle_frame(k), frame_by_rule(subtitle_strips, k)), "none")
        << "subtitle frame " << k;
    EXPECT_EQ(first_difference(run.tagline_frame(k), frame_by_rule(tagline_strips, k)), "none")
        << "tagline frame " << k;
  }
  // The pause shows the subtitle's last frame and nothing new.
  for (std::uint32_t t = 80; t < 134; ++t) EXPECT_EQ(run.shown.count(t), 0u) << "tick " << t;
}

// KESTRIX_REGENERATE_GOLDEN=1 writes the golden frames anew; look at them before committing.
TEST(Intro, FramesMatchTheirGoldenImages) {
  struct Golden {
    const char* file;
    bool tagline;
    int k;
  };
  const Golden goldens[] = {
      {"intro_subtitle_frame_01.png", false, 1},  {"intro_subtitle_frame_40.png", false, 40},
      {"intro_subtitle_frame_80.png", false, 80}, {"intro_tagline_frame_01.png", true, 1},
      {"intro_tagline_frame_40.png", true, 40},   {"intro_tagline_frame_80.png", true, 80},
  };
  IntroRun run;
  run.play();
  for (const Golden& g : goldens) {
    const auto& frame = g.tagline ? run.tagline_frame(g.k) : run.subtitle_frame(g.k);
    // Only the pixels were stored for each tick, so the image is first made from the machine as it
    // stands after the intro, which supplies the palette, and then given the stored frame's
    // pixels.
    ScreenImage image = screen_image(run.pc);
    image.pixels.assign(frame.begin(), frame.end());
    EXPECT_TRUE(matches_golden(image, g.file, whole_frame));
  }
}

TEST(Intro, WaitsExactly214TicksWhereverTheClockStands) {
  struct Start {
    const char* name;
    Host::Duration time_of_day;
  };
  // From 0x10FE the second tick carries into the next byte, 0x10FF to 0x1100, which a comparison
  // of low bytes alone has to survive. Five seconds before midnight is about 91 ticks, so the
  // counter restarts during the pause between the animations.
  const Start starts[] = {
      {"noon", 12h},
      {"mid-tick", time_of_tick(1000.5)},
      {"the counter's low byte wraps", time_of_tick(0x10FE + 0.3)},
      {"midnight passes", 24h - 5s},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    IntroRun run(start.time_of_day);
    run.play();
    // The sum of 80 subtitle frames, 54 ticks of pause and 80 tagline frames.
    EXPECT_EQ(run.ticks_waited, 214u);
  }
}

TEST(Intro, AWrapAtMidnightEndsAWaitLikeAnyTick) {
  // A tenth of a tick before midnight the counter holds its last value, and the next tick lowers
  // it to 0. A wait for a larger value would miss that, so the elapsed time is held to one tick at
  // most.
  IntroRun run(24h - time_of_tick(0.1));
  const Host::Duration before = run.host.now();
  ASSERT_EQ(run.pc.read_tick_count(), counter_values_per_day() - 1);
  wait_tick(run.pc);
  EXPECT_EQ(run.pc.read_tick_count(), 0u);
  EXPECT_LE(run.host.now() - before, time_of_tick(1));
}

TEST(Intro, KeysTypedMeanwhileStayQueued) {
  IntroRun run;
  run.pc.type_key(KeyStroke::of_char('a'));
  // The recorder installed by IntroRun is kept and called from the new callback; replacing it
  // outright would leave the stored screens empty.
  auto record = run.host.on_present;
  run.host.on_present = [&](const Machine& m) {
    record(m);
    // Tick 150 is tagline frame 17, well inside the second animation.
    if (run.ticks_since_start() == 150) run.pc.type_key(KeyStroke::of_char('b'));
  };
  run.play();
  EXPECT_EQ(run.ticks_waited, 214u);
  EXPECT_EQ(run.pc.read_key(), KeyCode::character('a'));
  EXPECT_EQ(run.pc.read_key(), KeyCode::character('b'));
  // An empty code shows that the queue held just the two keys, in the order they were typed.
  EXPECT_EQ(run.pc.read_key(), KeyCode());
}

}  // namespace
}  // namespace kx::test
