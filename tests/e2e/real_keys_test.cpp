// The real executable in a window on a virtual X server, typed at with real key
// events (XTEST, through xdotool), its screens taken with its own PrintScreen.
#include <gtest/gtest.h>

#include <csignal>

#include "form/form_colours.hpp"
#include "screen/screen_image.hpp"
#include "support/child_process.hpp"
#include "support/golden.hpp"
#include "support/in_process_run.hpp"
#include "support/png_image.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"
#include "x_server.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// Each test starts its own server in x, after SetUp has made sure the tools exist. The program
// under test is a local of the test body, so it is gone before the fixture takes the server down.
class RealKeys : public InTempDir {
 protected:
  void SetUp() override {
    if (!on_path("Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/install-deps test installs it)";
    if (!on_path("xdotool")) GTEST_SKIP() << "no xdotool (scripts/install-deps test installs it)";
  }

  // Presses PrintScreen until the newest screenshot is the expected screen, or the time is up.
  ::testing::AssertionResult shows(const ScreenImage& expected, std::chrono::seconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    std::string last = "no screenshot";
    while (std::chrono::steady_clock::now() < end) {
      // A new press on each round, since the screen wanted may come only after a fade or a page
      // change.
      x->xdotool("key Print");
      std::this_thread::sleep_for(150ms);
      while (std::filesystem::exists("screenshot-" + std::to_string(taken + 1) + ".png")) ++taken;
      // Until the first file appears, taken is 0 and there is nothing to read, so the loop presses
      // again.
      const auto shot = read_indexed_png("screenshot-" + std::to_string(taken) + ".png");
      if (!shot) continue;
      // The palette has to match too: the right pixels under other colours do not count as the
      // screen.
      if (shot->width == expected.width && shot->height == expected.height &&
          shot->pixels == expected.pixels && shot->palette == expected.palette) {
        return ::testing::AssertionSuccess();
      }
      last = "screenshot-" + std::to_string(taken) + ".png is " + std::to_string(shot->width) +
             "x" + std::to_string(shot->height) + " and differs";
    }
    return ::testing::AssertionFailure() << last;
  }

  // The newest screenshot against a golden page, but for the cursor.
  ::testing::AssertionResult golden_but_cursor(const std::string& name) const {
    // Takes no screenshot itself but reads the one that shows() counted last, so it has to follow
    // a successful shows().
    const auto shot = read_indexed_png("screenshot-" + std::to_string(taken) + ".png");
    if (!shot) return ::testing::AssertionFailure() << "cannot read screenshot-" << taken;
    return kx::test::golden_but_cursor(*shot, name);
  }

  std::unique_ptr<XServer> x;
  int taken = 0;
};

TEST_F(RealKeys, ArrowsPageDownAndF10AsTypedOnAKeyboard) {
  const KeyStroke down = KeyStroke::grey(scan::down), up = KeyStroke::grey(scan::up);
  const KeyStroke page_down = KeyStroke::grey(scan::page_down);
  // One batch for each wait: the first is typed on page 1 and ends on page 2, the second goes back
  // up to page 1, the third is F10. The screens at these waits are what the window must show.
  const InProcessRun expected = run_in_process({
      keys::script({keys::type("Night Owl"), {down}, keys::type("Pat Sample"), {page_down}}),
      keys::script({keys::type("The Roost"), {up}}),
      {KeyStroke::extended(scan::f10)},
  });
  // The indices 0 to 2 are used below.
  ASSERT_EQ(expected.waits.size(), 3u);

  x = std::make_unique<XServer>();
  ASSERT_TRUE(x->running());
  ChildProcess app({.env = {{"DISPLAY", x->display()}, {"SDL_VIDEODRIVER", ""}},
                    .input = std::filesystem::path("/dev/null"),
                    .directory = dir.path()});
  // With --sync the search blocks until the window is visible; it prints one window id per line,
  // of which the first is used.
  const auto window = x->xdotool("search --sync --onlyvisible --name 'Kestrix application'");
  ASSERT_TRUE(window) << app.errors();
  // Typed keys go to the window with the focus, and no window manager runs on this server to give
  // it.
  x->xdotool("windowfocus " + window->substr(0, window->find('\n')));

  ASSERT_TRUE(shows(expected.waits[0], 40s)) << "page 1, after the intro";
  EXPECT_TRUE(golden_but_cursor("page_1.png"));
  x->xdotool("type --delay 20 'Night Owl'");
  x->xdotool("key Down");
  x->xdotool("type --delay 20 'Pat Sample'");
  x->xdotool("key Page_Down");
  // Also keeps the two runs in step: the in-process run gets its second batch only when it waits
  // on page 2, so the real keys are held back until that screen is up.
  ASSERT_TRUE(shows(expected.waits[1], 20s)) << "page 2";
  EXPECT_TRUE(golden_but_cursor("page_2.png"));
  x->xdotool("type --delay 20 'The Roost'");
  x->xdotool("key Up");
  ASSERT_TRUE(shows(expected.waits[2], 20s)) << "page 1 again, with its answers";
  x->xdotool("key F10");
  ASSERT_TRUE(shows(expected.last, 20s)) << "the closing instructions";
  // Read while the program is still open, so the application must be on disk before the closing
  // key is pressed.
  EXPECT_EQ(file_content("kestrix.app"), expected.application);
  EXPECT_TRUE(app.running()) << "the closing instructions stay until a key";
  x->xdotool("key space");
  EXPECT_EQ(app.wait(10s), 0) << app.errors();
  EXPECT_EQ(app.output(), expected.console);
}

// --skip-intro in the window: page 1 at once (the intro alone takes 12 s), under
// the whole title picture, as the run with the intro shows it when it waits for a key.
TEST_F(RealKeys, SkipIntroOpensOnPageOneAsAfterTheIntro) {
  // With no steps, the first wait is page 1 with nothing typed.
  const InProcessRun expected = run_in_process({});
  ASSERT_FALSE(expected.waits.empty());
  x = std::make_unique<XServer>();
  ASSERT_TRUE(x->running());
  ChildProcess app({.args = {"--skip-intro"},
                    .env = {{"DISPLAY", x->display()}, {"SDL_VIDEODRIVER", ""}},
                    .input = std::filesystem::path("/dev/null"),
                    .directory = dir.path()});
  const auto window = x->xdotool("search --sync --onlyvisible --name 'Kestrix application'");
  ASSERT_TRUE(window) << app.errors();
  x->xdotool("windowfocus " + window->substr(0, window->find('\n')));
  // The limit is shorter than the intro, so a program that played it would fail here.
  EXPECT_TRUE(shows(expected.waits[0], 8s));
  app.signal(SIGTERM);
  EXPECT_EQ(app.wait(10s), 0) << app.errors();
}

// The window's size on opening: 4:3 times the scale, or 320x200 times it with square pixels.
TEST_F(RealKeys, WindowSizeFollowsScaleAndShape) {
  x = std::make_unique<XServer>();
  ASSERT_TRUE(x->running());
  // The default scale is 3: 320 * 3 = 960 across, and 720 down at 4:3 or 200 * 3 = 600 with square
  // pixels. Scale 2 gives 640x480.
  const struct {
    std::vector<std::string> args;
    std::string size;
  } cases[] = {
      {{}, "960x720"},
      {{"--scale", "2"}, "640x480"},
      {{"--square-pixels"}, "960x600"},
      {{"--scale=1", "--square-pixels"}, "320x200"},
  };
  // All cases share one server, and each program is stopped before the next starts, so the search
  // by name cannot find an earlier window.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ChildProcess app({.args = c.args,
                      .env = {{"DISPLAY", x->display()}, {"SDL_VIDEODRIVER", ""}},
                      .input = std::filesystem::path("/dev/null"),
                      .directory = dir.path()});
    const auto window = x->xdotool("search --sync --onlyvisible --name 'Kestrix application'");
    ASSERT_TRUE(window) << app.errors();
    const auto geometry = x->xdotool("getwindowgeometry " + window->substr(0, window->find('\n')));
    ASSERT_TRUE(geometry);
    // The newline closes the number, so 320x200 would not be found in 320x2000.
    EXPECT_NE(geometry->find("Geometry: " + c.size + "\n"), std::string::npos) << *geometry;
    app.signal(SIGTERM);
    EXPECT_EQ(app.wait(10s), 0) << app.errors();
  }
}

}  // namespace
}  // namespace kx::test
