// The window host under SDL's dummy video driver: a real window host with
// nothing on a screen, fed with synthetic SDL events.
#include "hosts/window/window_host.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <sstream>

#include "form/program.hpp"
#include "support/bare_machine.hpp"
#include "support/png_image.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

struct VideoDriver {
  explicit VideoDriver(const char* name) { ::setenv("SDL_VIDEODRIVER", name, 1); }
};

// A machine on a window host, in the temporary directory of the test.
struct DummyWindow {
  explicit DummyWindow(int input_fd = -1, int refresh_rate = 0, const char* driver = "dummy")
      : driver(driver), host(options(input_fd, refresh_rate)), pc(host, config()) {}

  WindowHost::Options options(int input_fd, int refresh_rate) {
    WindowHost::Options o;
    o.input_fd = input_fd;
    o.refresh_rate = refresh_rate;
    return o;
  }
  MachineConfig config() {
    MachineConfig c;
    c.keys_redirected = host.keys_redirected();
    host.set_console(&console);
    return c;
  }

  VideoDriver driver;
  std::ostringstream console;
  WindowHost host;
  Machine pc;
};

void push_key(SDL_Keycode key, Uint16 modifiers = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

void push_text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void push_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

std::string read_codes(Machine& pc) {
  std::string codes;
  for (KeyCode k = pc.read_key(); !k.empty(); k = pc.read_key()) codes += k.bytes();
  return codes;
}

using WindowHostTest = InTempDir;

// Key presses and typed text reach the PC's queue in the order they came; the text that a
// press with Alt brings is not typed as well.
TEST_F(WindowHostTest, KeysAndTextReachTheQueueInOrder) {
  DummyWindow w;
  ASSERT_FALSE(w.host.display_fault()) << *w.host.display_fault();
  push_key(SDLK_DOWN);
  push_key(SDLK_e);
  push_text("\xc3\xa9");
  push_key(SDLK_x, KMOD_LALT);
  push_text("x");
  push_key(SDLK_c, KMOD_LCTRL);
  push_key(SDLK_y);
  push_text("y");
  push_key(SDLK_F10);
  push_key(SDLK_BACKSPACE);
  push_key(SDLK_BACKSPACE, 0, true);  // held: the key repeats
  EXPECT_EQ(read_codes(w.pc), "\0P\x82\0\x2d\x03y\0D\b\b"s);
}

// PrintScreen saves the picture in the window, not what the machine holds since, and
// leaves the keyboard queue alone, as Alt+Enter does.
TEST_F(WindowHostTest, PrintScreenSavesWhatTheWindowShowsAndTypesNothing) {
  DummyWindow w;
  w.pc.set_graphics_mode();
  w.pc.fill_rectangle(0, 92, 319, 190, 9);
  const ScreenImage shown = screen_image(w.pc);
  w.host.present(w.pc);
  w.pc.fill_rectangle(0, 0, 319, 199, 4);  // not shown yet
  push_key(SDLK_PRINTSCREEN);
  push_key(SDLK_RETURN, KMOD_LALT);  // full screen and back: the window's, not the PC's
  push_key(SDLK_RETURN, KMOD_LALT);
  EXPECT_EQ(read_codes(w.pc), "");
  const auto saved = read_indexed_png("screenshot-1.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->pixels, shown.pixels);
  EXPECT_EQ(saved->palette, shown.palette);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheProgramAsEscapeDoes) {
  DummyWindow w;
  w.pc.set_graphics_mode();
  push_quit();
  EXPECT_EQ(ending_status([&] { w.pc.wait_key(); }), 0);
  EXPECT_EQ(w.pc.end_reason(), EndReason::closed);
  EXPECT_TRUE(w.pc.text_screen().blank());
}

// One frame per change, four sharing a refresh: each of the fade's 64 steps is
// shown, in 16 refreshes (the upper bound leaves room for a loaded machine).
TEST_F(WindowHostTest, EachFadeStepIsAFrameAndTheFadeTakesSixteenRefreshes) {
  // Slow refreshes, so that drawing 64 frames on a slow machine (an emulated
  // one, a loaded one) stays far from the bound of 40 refreshes.
  constexpr int rate = 20;
  DummyWindow w(-1, rate);
  w.pc.set_graphics_mode();
  w.host.present(w.pc);
  w.host.present(w.pc);
  const auto frames = w.host.frames_shown();
  const auto start = std::chrono::steady_clock::now();
  fade_in_form_colour(w.pc);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(w.host.frames_shown() - frames, 64u);
  EXPECT_GE(took, 15 * std::chrono::microseconds(1000000 / rate));
  EXPECT_LT(took, 40 * std::chrono::microseconds(1000000 / rate));
  EXPECT_EQ(w.host.display()->shown().palette[255], (Rgb{63, 63, 63}));
}

// Runs the host's finish on a thread; gives whether it returned within the time.
bool finishes_within(DummyWindow& w, std::chrono::milliseconds time) {
  auto done = std::async(std::launch::async, [&] { w.host.finish(w.pc); });
  if (done.wait_for(time) == std::future_status::ready) return true;
  push_quit();  // let it go, so that the test can end
  done.wait();
  return false;
}

TEST_F(WindowHostTest, ClosingInstructionsStayUntilAKey) {
  DummyWindow w;
  w.pc.set_text_mode();
  w.pc.set_text_width(80);
  w.pc.print_line("Thank You For Applying For Kestrix!");
  ASSERT_EQ(ending_status([&] { w.pc.end_program(); }), 0);
  auto done = std::async(std::launch::async, [&] { w.host.finish(w.pc); });
  EXPECT_EQ(done.wait_for(500ms), std::future_status::timeout);
  push_key(SDLK_LSHIFT, KMOD_LSHIFT);  // a modifier alone is no key
  EXPECT_EQ(done.wait_for(300ms), std::future_status::timeout);
  push_key(SDLK_SPACE);
  push_text(" ");
  EXPECT_EQ(done.wait_for(5s), std::future_status::ready);
  if (done.wait_for(0s) != std::future_status::ready) push_quit();
}

TEST_F(WindowHostTest, EscapesBlankScreenClosesAtOnce) {
  DummyWindow w;
  w.pc.set_graphics_mode();
  w.pc.set_text_mode();
  ASSERT_EQ(ending_status([&] { w.pc.end_program(); }), 0);
  EXPECT_TRUE(finishes_within(w, 2000ms));
}

// Keys from a pipe come whenever they are written, while the window stays open.
TEST_F(WindowHostTest, KeysFromAPipeArriveWhileTheWindowWaits) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  DummyWindow w(fds[0]);
  ASSERT_TRUE(w.host.keys_redirected());
  auto writer = std::async(std::launch::async, [&] {
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(::write(fds[1], "ab", 2), 2);
    std::this_thread::sleep_for(200ms);
    ::close(fds[1]);
  });
  EXPECT_EQ(w.pc.wait_key(), KeyCode::character('a'));
  EXPECT_EQ(w.pc.wait_key(), KeyCode::character('b'));
  EXPECT_EQ(ending_status([&] { w.pc.wait_key(); }), 0);
  EXPECT_EQ(w.pc.end_reason(), EndReason::end_of_input);
  writer.wait();
  ::close(fds[0]);
}

// Without a display the graphics mode fails as on a PC without VGA, with the reason and a way
// out; the report does not wait for a key that no window could take.
TEST_F(WindowHostTest, WithoutADisplayTheProgramEndsWithIllegalFunctionCall) {
  DummyWindow w(-1, 0, "no-such-driver");
  ASSERT_TRUE(w.host.display_fault());
  EXPECT_NE(w.host.display_fault()->find("--headless"), std::string::npos);
  Program program(w.pc);
  EXPECT_EQ(program.run(), 5);
  EXPECT_NE(w.console.str().find("Illegal function call\n"), std::string::npos);
  EXPECT_NE(w.console.str().find("--headless"), std::string::npos);
  EXPECT_TRUE(finishes_within(w, 2000ms));
}

}  // namespace
}  // namespace kx::test
