// The Windows executable in its window under Wine, typed at with real key events
// and read back from the X server: what Windows users get, as far as Wine shows it.
#include <gtest/gtest.h>

#include "support/golden.hpp"
#include "support/in_process_run.hpp"
#include "support/png_image.hpp"
#include "support/temp_dir.hpp"
#include "wine_window.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// The README's four pages, as the headless run takes them: one spare byte before
// each page's answers, byte 127 for F10.
constexpr std::string_view readme_pages[] = {
    " Night Owl\rPat Sample\r555 0100\r31\r",
    " The Roost\r555 0188\r2\r14\rSpringfield, XX\r120\r250\r40\r",
    " None\rA 2400 modem\rYes\rYes\rYes\r",
    " The Den\r555 0177\rNone\r\rFriendly board, open to all\r\r\r",
};

// The README's script as bytes, and what the Linux headless run saves from it.
std::string readme_script() {
  std::string script;
  for (std::string_view page : readme_pages) script += page;
  return script + '\x7f';
}

std::optional<std::string> headless_saves(const std::string& script) {
  TempDir headless_dir(TempDir::Enter::no);
  ChildProcess headless({.args = {"--headless"}, .directory = headless_dir.path()});
  headless.write_input(script);
  if (headless.wait(30s) != 0) return std::nullopt;
  return file_content(headless_dir.path() / "kestrix.app");
}

class WineWindowTest : public InTempDir {
 protected:
  void SetUp() override {
    if (const auto missing = wine_window_missing()) GTEST_SKIP() << *missing;
  }

  // Starts the program and waits for its first page.
  WineWindow& start(const std::vector<std::string>& args = {}) {
    std::vector<std::string> all{"--skip-intro"};
    all.insert(all.end(), args.begin(), args.end());
    window = std::make_unique<WineWindow>(all, dir.path());
    EXPECT_TRUE(window->opened()) << window->app().errors();
    return *window;
  }

  std::unique_ptr<WineWindow> window;
};

InProcessRun page_1_then(std::vector<std::vector<KeyStroke>> steps,
                         const std::function<void()>& before = {}) {
  return run_in_process(steps, {.skip_intro = true}, before);
}

// Page 1 fills the client area at the window's scale, pixel for pixel; PrintScreen
// saves it at the screen's own size; Escape ends the run with nothing written.
TEST_F(WineWindowTest, PageOneAtItsScalePrintScreenAndEscape) {
  const InProcessRun expected = page_1_then({{keys::escape}});
  ASSERT_TRUE(golden_but_cursor(expected.waits.at(0), "page_1.png"));
  WineWindow& w = start();
  ASSERT_TRUE(w.shows(window_frame(expected.waits[0], 960, 720), 30s));
  // The client area is the whole of the window but Wine's frame: its three sides alike.
  const WindowPlace p = w.place();
  EXPECT_EQ(p.width - 960, 2 * w.client_x());
  EXPECT_EQ(p.height - 720 - w.client_x(), w.client_y());

  w.xdotool("key Print");
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!std::filesystem::exists("screenshot-1.png") && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(50ms);
  }
  std::this_thread::sleep_for(200ms);
  const auto shot = read_indexed_png("screenshot-1.png");
  ASSERT_TRUE(shot) << w.app().errors();
  EXPECT_TRUE(*shot == expected.waits[0]);
  EXPECT_TRUE(golden_but_cursor(*shot, "page_1.png"));

  w.xdotool("key Escape");
  EXPECT_EQ(w.app().wait(20s), 0) << w.app().errors();
  EXPECT_EQ(list_dir("."), std::vector<std::string>{"screenshot-1.png"});
}

// The README's script typed at the window saves byte for byte what the Linux
// headless run saves from it; the closing instructions stay until a key.
TEST_F(WineWindowTest, TheReadmeScriptSavesWhatTheHeadlessRunSaves) {
  const auto saved = headless_saves(readme_script());
  ASSERT_TRUE(saved) << "the headless run";

  // A window's page takes no spare key: each page's answers are typed once it is shown.
  std::vector<std::vector<KeyStroke>> steps;
  for (std::string_view page : readme_pages) {
    std::vector<KeyStroke> step;
    for (char c : page.substr(1)) step.push_back(c == '\r' ? keys::enter : KeyStroke::of_char(c));
    steps.push_back(step);
  }
  steps.back().push_back(keys::f10);
  const InProcessRun expected = page_1_then(steps);
  ASSERT_EQ(expected.application, *saved) << "the same keys in-process";
  ASSERT_EQ(expected.waits.size(), 4u);

  WineWindow& w = start();
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(w.shows(window_frame(expected.waits[i], 960, 720), 30s)) << "page " << i + 1;
    w.type(readme_pages[i].substr(1));
  }
  w.xdotool("key F10");
  ASSERT_TRUE(w.shows(window_frame(expected.last, 960, 720), 30s)) << "the closing instructions";
  EXPECT_EQ(file_content("kestrix.app"), *saved);
  EXPECT_TRUE(w.app().running()) << "the closing instructions stay until a key";
  w.xdotool("key space");
  EXPECT_EQ(w.app().wait(20s), 0) << w.app().errors();
}

// With keys from a file on standard input the window shows the run and closes by
// itself at the end of the input, as the Linux window does: the same file is saved.
TEST_F(WineWindowTest, KeysFromAFileOnStandardInput) {
  const auto saved = headless_saves(readme_script());
  ASSERT_TRUE(saved) << "the headless run";
  write_file(dir.path() / "keys.txt", readme_script());

  window = std::make_unique<WineWindow>(std::vector<std::string>{"--skip-intro"}, dir.path(),
                                        dir.path() / "keys.txt");
  EXPECT_TRUE(window->opened()) << "the window shows the run";
  EXPECT_EQ(window->app().wait(60s), 0) << window->app().errors();
  EXPECT_EQ(file_content("kestrix.app"), saved);
}

// Backspace deletes the character before the cursor and is never taken for F10;
// Ctrl+Backspace saves as F10 does, although Wine's WM_CHAR for it is Backspace's.
TEST_F(WineWindowTest, BackspaceDeletesAndCtrlBackspaceSaves) {
  const InProcessRun expected = page_1_then(
      {keys::script({keys::type("Night Owlx"), {keys::backspace}}), {keys::ctrl_backspace}});
  ASSERT_FALSE(expected.application.empty());
  WineWindow& w = start();
  ASSERT_TRUE(w.shows(window_frame(expected.waits.at(0), 960, 720), 30s));
  w.type("Night Owlx");
  w.xdotool("key BackSpace");
  ASSERT_TRUE(w.shows(window_frame(expected.waits.at(1), 960, 720), 10s)) << "x deleted";
  EXPECT_FALSE(std::filesystem::exists("kestrix.app"));
  w.xdotool("key ctrl+BackSpace");
  ASSERT_TRUE(w.shows(window_frame(expected.last, 960, 720), 10s)) << "the closing instructions";
  EXPECT_EQ(file_content("kestrix.app"), expected.application);
  w.xdotool("key space");
  EXPECT_EQ(w.app().wait(20s), 0) << w.app().errors();
}

// Closing the window (Alt+F4) ends the run as Escape does: status 0, nothing written.
TEST_F(WineWindowTest, AltF4EndsAsEscape) {
  const InProcessRun expected = page_1_then({keys::type("Night Owl"), {keys::escape}});
  WineWindow& w = start();
  ASSERT_TRUE(w.shows(window_frame(expected.waits.at(0), 960, 720), 30s));
  w.type("Night Owl");
  ASSERT_TRUE(w.shows(window_frame(expected.waits.at(1), 960, 720), 10s));
  w.xdotool("key alt+F4");
  EXPECT_EQ(w.app().wait(20s), 0) << w.app().errors();
  EXPECT_EQ(w.app().output(), expected.console);
  EXPECT_TRUE(list_dir(".").empty());
}

// A save where kestrix.app is a folder fails with 75 after its report has waited
// for a key, and leaves nothing behind: no file, no temporary one.
TEST_F(WineWindowTest, SavingOverAFolderGives75AndLeavesNothing) {
  const auto folder_in_the_way = [] { std::filesystem::create_directory("kestrix.app"); };
  folder_in_the_way();
  const InProcessRun expected =
      page_1_then({keys::script({keys::type("Night Owl"), {keys::f10}})}, folder_in_the_way);
  ASSERT_EQ(expected.status, 75);
  WineWindow& w = start();
  ASSERT_TRUE(w.shows(window_frame(expected.waits.at(0), 960, 720), 30s));
  w.type("Night Owl");
  w.xdotool("key F10");
  // The report is on the screen over the page, and the program waits for a key.
  EXPECT_FALSE(w.app().wait(2s)) << "the report waits for a key";
  w.xdotool("key space");
  EXPECT_EQ(w.app().wait(20s), 75) << w.app().errors();
  EXPECT_EQ(list_dir("."), std::vector<std::string>{"kestrix.app"});
  EXPECT_TRUE(list_dir("kestrix.app").empty());
}

// A resize (Wine's own frame dragged by its corner) keeps the picture's shape, with
// black bars on the two other sides.
TEST_F(WineWindowTest, AResizeKeepsTheShapeWithBlackBars) {
  const InProcessRun expected = page_1_then({{keys::escape}});
  WineWindow& w = start();
  ASSERT_TRUE(w.shows(window_frame(expected.waits.at(0), 960, 720), 30s));
  const WindowPlace before = w.place();
  const int border = w.client_x(), top = w.client_y();
  const int corner_x = before.x + before.width - 2, corner_y = before.y + before.height - 2;
  w.xdotool("mousemove " + std::to_string(corner_x) + " " + std::to_string(corner_y) +
            " sleep 0.2 mousedown 1 sleep 0.2 mousemove 1000 700 sleep 0.2 mousemove " +
            std::to_string(corner_x + 140) + " " + std::to_string(corner_y - 180) +
            " sleep 0.3 mouseup 1");
  const WindowPlace after = w.place();
  ASSERT_NE(after.width, before.width);
  const int width = after.width - 2 * border, height = after.height - top - border;
  EXPECT_TRUE(w.shows(window_frame(expected.waits[0], width, height), 10s))
      << "the page letterboxed in " << width << "x" << height;
  w.xdotool("key Escape");
  EXPECT_EQ(w.app().wait(20s), 0);
}

// The client area's size from the options, the full screen from --fullscreen and
// Alt+Enter: the picture keeps its shape, with black bars.
TEST_F(WineWindowTest, SizesFullScreenAndAltEnter) {
  const InProcessRun expected = page_1_then({{keys::escape}});
  const ScreenImage& page = expected.waits.at(0);
  const struct {
    std::vector<std::string> args;
    int width, height;
    Aspect aspect;
  } cases[] = {
      {{"--scale", "2"}, 640, 480, vga_monitor},
      {{"--square-pixels"}, 960, 600, square_pixels},
      {{"--scale", "1", "--square-pixels"}, 320, 200, square_pixels},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    WineWindow& w = start(c.args);
    EXPECT_TRUE(w.shows(window_frame(page, c.width, c.height, c.aspect), 30s));
    w.xdotool("key Escape");
    EXPECT_EQ(w.app().wait(20s), 0);
  }

  WineWindow& w = start({"--fullscreen"});
  ASSERT_TRUE(w.shows(window_frame(page, 1280, 1024), 30s))
      << "the whole monitor, bars above and below";
  const WindowPlace full = w.place();
  EXPECT_EQ(full.x, 0);
  EXPECT_EQ(full.y, 0);
  EXPECT_EQ(full.width, 1280);
  EXPECT_EQ(full.height, 1024);
  w.xdotool("key alt+Return");
  EXPECT_TRUE(w.shows(window_frame(page, 960, 720), 20s)) << "Alt+Enter: back in its window";
  w.xdotool("key alt+Return");
  EXPECT_TRUE(w.shows(window_frame(page, 1280, 1024), 20s)) << "and full again";
  w.xdotool("key Escape");
  EXPECT_EQ(w.app().wait(20s), 0);
}

// At 150 % (144 DPI in Windows' display setting) the window has half as many
// pixels again and draws the page at that size pixel for pixel, so that on
// Windows it looks as large as at 96 DPI without being stretched. (Wine
// stretches no program, aware of the DPI or not: the manifest that tells
// Windows not to is checked in the executables' own test.)
TEST_F(WineWindowTest, AtAnotherDpiTheWindowIsSizedForItPixelForPixel) {
  const InProcessRun expected = page_1_then({{keys::escape}});
  const WineDpi at_150_percent(144);
  WineWindow& w = start({"--scale", "2"});
  ASSERT_TRUE(w.shows(window_frame(expected.waits.at(0), 960, 720), 30s)) << "2 x 320x240 at 150 %";
  const WindowPlace p = w.place();
  EXPECT_EQ(p.width - 960, 2 * w.client_x()) << "a client area no wider";
  EXPECT_EQ(p.height - 720 - w.client_x(), w.client_y()) << "and no higher";
  w.xdotool("key Escape");
  EXPECT_EQ(w.app().wait(20s), 0);
}

}  // namespace
}  // namespace kx::test
