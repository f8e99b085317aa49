// The real executable in a window on a virtual X server, typed at with real key
// events (XTEST, through xdotool), its screens taken with its own PrintScreen.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "form/form_colours.hpp"
#include "screen/screen_image.hpp"
#include "screen/window_size.hpp"
#include "support/child_process.hpp"
#include "support/golden.hpp"
#include "support/in_process_run.hpp"
#include "support/png_image.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"
#include "support/x_frame.hpp"
#include "x_server.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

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

  // The program in a window on the X server, keys from the window alone.
  ChildSetup in_window(std::vector<std::string> args) const {
    return {.args = std::move(args),
            .env = {{"DISPLAY", x->display()}, {"SDL_VIDEODRIVER", ""}},
            .input = std::filesystem::path("/dev/null"),
            .directory = dir.path()};
  }

  // Whether that rectangle of the X server's screen shows the frame, within 20 s.
  ::testing::AssertionResult shows_at(const WindowPlace& p, const RgbFrame& frame) const {
    for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
      const auto shot = grab_x(x->display(), p);
      if (shot && shot->pixels == frame.pixels) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not shown at " << p.width << "x" << p.height;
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
  const InProcessRun expected = run_in_process({});
  ASSERT_FALSE(expected.waits.empty());
  x = std::make_unique<XServer>();
  ASSERT_TRUE(x->running());
  ChildProcess app(in_window({"--skip-intro"}));
  const auto window = x->xdotool("search --sync --onlyvisible --name 'Kestrix application'");
  ASSERT_TRUE(window) << app.errors();
  x->xdotool("windowfocus " + window->substr(0, window->find('\n')));
  EXPECT_TRUE(shows(expected.waits[0], 8s));
  app.signal(SIGTERM);
  EXPECT_EQ(app.wait(10s), 0) << app.errors();
}

// The window's size on opening: 4:3 times the scale, or 320x200 times it with square
// pixels, where that fits the screen; on a small screen, and on one whose panels (as
// the desktop announces them, in the root window's work area) take rows above and
// below, the largest size of its shape that fits the usable area. Centred in it,
// with page 1 drawn at that size; a --scale too large says so.
TEST_F(RealKeys, TheWindowFitsTheScreensUsableArea) {
  const InProcessRun expected = run_in_process({}, {.skip_intro = true});
  const ScreenImage& page = expected.waits.at(0);
  ASSERT_TRUE(kx::test::golden_but_cursor(page, "page_1.png"));
  const struct {
    std::string screen, work_area;  // the work area as x, y, width, height; none: the screen
    std::vector<std::string> args;
    WindowPlace usable, window;
    Aspect aspect;
    bool said;  // a line says that the scale did not fit
  } cases[] = {
      {"1280x1024", "", {}, {0, 0, 1280, 1024}, {160, 152, 960, 720}, vga_monitor, false},
      {"1280x1024",
       "",
       {"--scale", "2"},
       {0, 0, 1280, 1024},
       {320, 272, 640, 480},
       vga_monitor,
       false},
      {"1280x1024",
       "",
       {"--square-pixels"},
       {0, 0, 1280, 1024},
       {160, 212, 960, 600},
       square_pixels,
       false},
      {"1280x1024",
       "",
       {"--scale=1", "--square-pixels"},
       {0, 0, 1280, 1024},
       {480, 412, 320, 200},
       square_pixels,
       false},
      {"1024x600", "", {}, {0, 0, 1024, 600}, {112, 0, 800, 600}, vga_monitor, false},
      {"1024x600",
       "",
       {"--square-pixels"},
       {0, 0, 1024, 600},
       {32, 0, 960, 600},
       square_pixels,
       false},
      {"1366x768",
       "0, 28, 1366, 700",
       {},
       {0, 28, 1366, 700},
       {217, 28, 932, 699},
       vga_monitor,
       false},
      {"1366x768",
       "0, 28, 1366, 700",
       {"--scale", "4"},
       {0, 28, 1366, 700},
       {217, 28, 932, 699},
       vga_monitor,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen + (c.args.empty() ? "" : " " + c.args.front()));
    x = std::make_unique<XServer>(c.screen);
    ASSERT_TRUE(x->running());
    if (!c.work_area.empty()) {
      ChildProcess xprop({.program = "xprop",
                          .args = {"-root", "-format", "_NET_WORKAREA", "32c", "-set",
                                   "_NET_WORKAREA", c.work_area},
                          .env = {{"DISPLAY", x->display()}},
                          .input = NoInput{}});
      ASSERT_EQ(xprop.wait(10s), 0) << xprop.errors();
    }
    std::vector<std::string> args{"--skip-intro"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildProcess app({.args = args,
                      .env = {{"DISPLAY", x->display()}, {"SDL_VIDEODRIVER", ""}},
                      .input = std::filesystem::path("/dev/null"),
                      .directory = dir.path()});
    const auto window = x->xdotool("search --sync --onlyvisible --name 'Kestrix application'");
    ASSERT_TRUE(window) << app.errors();
    const auto geometry = x->xdotool("getwindowgeometry " + window->substr(0, window->find('\n')));
    ASSERT_TRUE(geometry);
    const WindowPlace p = place_from_geometry(*geometry);
    EXPECT_GE(p.x, c.usable.x);
    EXPECT_GE(p.y, c.usable.y);
    EXPECT_LE(p.x + p.width, c.usable.x + c.usable.width);
    EXPECT_LE(p.y + p.height, c.usable.y + c.usable.height);
    EXPECT_EQ(std::vector({p.x, p.y, p.width, p.height}),
              std::vector({c.window.x, c.window.y, c.window.width, c.window.height}));
    // Page 1 at that size, pixel for pixel.
    EXPECT_TRUE(shows_at(p, window_frame(page, p.width, p.height, c.aspect)));
    app.signal(SIGTERM);
    EXPECT_EQ(app.wait(10s), 0) << app.errors();
    EXPECT_EQ(app.errors().find("--scale 4 does not fit the screen") != std::string::npos, c.said)
        << app.errors();
    x.reset();
  }
}

// Under a window manager, whose frame the window learns of only once it is
// framed: the whole frame, title bar and all, lies in the 1024x600 screen, and
// page 1 is drawn at the client size that leaves room for it.
TEST_F(RealKeys, UnderAWindowManagerTheFrameTooFitsTheScreen) {
  if (!on_path("openbox")) GTEST_SKIP() << "no openbox (scripts/install-deps test installs it)";
  const InProcessRun expected = run_in_process({}, {.skip_intro = true});
  x = std::make_unique<XServer>("1024x600");
  ASSERT_TRUE(x->running());
  ChildProcess manager(
      {.program = "openbox", .env = {{"DISPLAY", x->display()}}, .input = NoInput{}});
  const auto xprop = [&](const std::vector<std::string>& args) {
    ChildProcess p(
        {.program = "xprop", .args = args, .env = {{"DISPLAY", x->display()}}, .input = NoInput{}});
    const ChildResult r = p.finish(10s);
    return r.exited && r.status == 0 ? r.output : std::string();
  };
  bool managed = false;
  for (auto end = std::chrono::steady_clock::now() + 10s;
       !managed && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms)) {
    managed = xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
  }
  ASSERT_TRUE(managed) << "openbox did not start";
  ChildProcess app(in_window({"--skip-intro"}));
  std::optional<std::string> window;
  for (auto end = std::chrono::steady_clock::now() + 60s;
       !window && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(200ms)) {
    window = x->xdotool("search --onlyvisible --name 'Kestrix application'");
  }
  // On a freshly made Debian root, the first openbox ever started there has
  // been seen to leave a new window unmapped for good, while every later one
  // (and every other machine) maps it within a second: that is openbox's, not
  // the window's, and no measure of the fit.
  if (!window) GTEST_SKIP() << "openbox never mapped the window: " << app.errors();
  const std::string id = window->substr(0, window->find('\n'));
  // The client area where X has it, and what the frame adds on each side.
  const auto client = [&] {
    ChildProcess info({.program = "xwininfo",
                       .args = {"-id", id},
                       .env = {{"DISPLAY", x->display()}},
                       .input = NoInput{}});
    const std::string out = info.finish(10s).output;
    WindowPlace p;
    const auto number = [&](const std::string& key) {
      const auto at = out.find(key);
      return at == std::string::npos ? -1 : std::stoi(out.substr(at + key.size()));
    };
    p.x = number("Absolute upper-left X:");
    p.y = number("Absolute upper-left Y:");
    p.width = number("Width:");
    p.height = number("Height:");
    return p;
  };
  // Left, right, top, bottom.
  int frame[4] = {-1, -1, -1, -1};
  std::sscanf(xprop({"-id", id, "_NET_FRAME_EXTENTS"}).c_str(),
              "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &frame[0], &frame[1], &frame[2],
              &frame[3]);
  ASSERT_GT(frame[2], 0) << "no title bar: the window manager did not frame it";
  // The same rule as with no frame, the frame taken off the screen's size.
  const WindowSize fitted =
      window_size({.usable = {1024, 600}, .frame = {frame[0] + frame[1], frame[2] + frame[3]}});
  ASSERT_FALSE(fitted.as_asked);
  WindowPlace p;
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(100ms)) {
    p = client();
    if (p.width == fitted.client.width && p.height == fitted.client.height) break;
  }
  EXPECT_EQ(std::vector({p.width, p.height}),
            std::vector({fitted.client.width, fitted.client.height}));
  EXPECT_GE(p.x - frame[0], 0);
  EXPECT_GE(p.y - frame[2], 0);
  EXPECT_LE(p.x + p.width + frame[1], 1024);
  EXPECT_LE(p.y + p.height + frame[3], 600);
  EXPECT_TRUE(shows_at(p, window_frame(expected.waits.at(0), p.width, p.height)));
  app.signal(SIGTERM);
  EXPECT_EQ(app.wait(10s), 0) << app.errors();
}

}  // namespace
}  // namespace kx::test
