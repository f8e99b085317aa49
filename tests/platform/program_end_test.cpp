/*
 * Checks how a program run ends: its status and reason, the display it leaves and what the console
 * receives. end_program() is the normal end and fatal_error() the end with an error code; both run
 * inside ending_status(), which hands back the status. A fatal report may wait for a key, and the
 * tests answer it from the host's on_idle callback. NoDisplayHost stands in for the host where the
 * failure comes from the display itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

// want_mode equals start in each case, so text_kept is what tells whether the display was selected
// again.
struct EndCase {
  const char* name;
  DisplayMode start;
  bool widen_to_80;  // set_text_width(80) after set_text_mode
  DisplayMode want_mode;
  bool text_kept;
};

// end_program selects the start-up display again only when it differs, which blanks it.
TEST(EndProgram, RestoresTheStartUpDisplayOnlyWhenItDiffers) {
  // Leaving graphics gives 40 columns unless the width is then set to 80. A start at 80 that is
  // left at 40 must therefore switch back and lose its text, while a start at 40 keeps it.
  const EndCase cases[] = {
      {.name = "80 columns, left at 80",
       .start = DisplayMode::text80,
       .widen_to_80 = true,
       .want_mode = DisplayMode::text80,
       .text_kept = true},
      {.name = "80 columns, left at 40",
       .start = DisplayMode::text80,
       .widen_to_80 = false,
       .want_mode = DisplayMode::text80,
       .text_kept = false},
      {.name = "40 columns, left at 40",
       .start = DisplayMode::text40,
       .widen_to_80 = false,
       .want_mode = DisplayMode::text40,
       .text_kept = true},
      {.name = "40 columns, left at 80",
       .start = DisplayMode::text40,
       .widen_to_80 = true,
       .want_mode = DisplayMode::text40,
       .text_kept = false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    MachineConfig config = BareMachine::redirected();
    config.start_display = c.start;
    BareMachine m(config);
    m.pc.set_graphics_mode();
    m.pc.set_text_mode();
    if (c.widen_to_80) m.pc.set_text_width(80);
    // Puts something on the screen, as blanking an empty one could not be noticed.
    m.pc.print_line("closing text");
    EXPECT_EQ(ending_status([&] { m.pc.end_program(); }), 0);
    EXPECT_EQ(m.pc.end_reason(), EndReason::ended);
    EXPECT_EQ(m.pc.display_mode(), c.want_mode);
    EXPECT_EQ(m.pc.text_screen().blank(), !c.text_kept);
  }
}

TEST(FatalError, ReportsTheMessageAndEndsWithItsCode) {
  // The number passed to fatal_error() selects the message and is also the exit status.
  const std::pair<int, const char*> table[] = {
      {5, "Illegal function call"},
      {52, "Bad file name or number"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {67, "Too many files"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {75, "Path/File access error"},
      {76, "Path not found"},
  };
  for (const auto& [code, message] : table) {
    BareMachine m;
    // Starts from graphics to show that a fatal end returns to the text display as well.
    m.pc.set_graphics_mode();
    EXPECT_EQ(ending_status([&] { m.pc.fatal_error(code); }), code);
    EXPECT_EQ(m.pc.exit_status(), code);
    EXPECT_EQ(m.pc.end_reason(), EndReason::fatal);
    EXPECT_EQ(m.console.str(), std::string("\n") + message + "\n");
    EXPECT_EQ(m.pc.display_mode(), DisplayMode::text80);
  }
}

// The report waits for a key only when someone can see it and answer it.
TEST(FatalError, WaitsForAFreshKeyOnlyWhenNothingIsRedirected) {
  struct {
    bool keys_redirected, console_redirected, waits;
  } const cases[] = {
      {.keys_redirected = false, .console_redirected = false, .waits = true},
      {.keys_redirected = true, .console_redirected = false, .waits = false},
      {.keys_redirected = false, .console_redirected = true, .waits = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys_redirected << c.console_redirected);
    MachineConfig config;
    config.keys_redirected = c.keys_redirected;
    config.console_redirected = c.console_redirected;
    BareMachine m(config);
    m.pc.type_key(KeyStroke::of_char('a'));  // typed before the failure: emptied, not the answer
    int idle_calls = 0;
    // Called while the machine waits, this types the answer, so a wait takes exactly one call. If
    // the earlier 'a' were taken as the answer, the count would be 0.
    m.host.on_idle = [&](Machine& pc) {
      ++idle_calls;
      pc.type_key(KeyStroke::of_char('k'));
    };
    m.pc.set_graphics_mode();
    EXPECT_EQ(ending_status([&] { m.pc.fatal_error(61); }), 61);
    EXPECT_EQ(idle_calls, c.waits ? 1 : 0);
    // The prompt for a key appears only when the report waits for one.
    EXPECT_EQ(m.console.str(),
              c.waits ? "\nDisk full\n\nHit any key to return to system\n" : "\nDisk full\n");
  }
}

TEST(FatalError, ShowsTheReportOnTheDisplayInForce) {
  BareMachine text_mode;
  EXPECT_EQ(ending_status([&] { text_mode.pc.fatal_error(61); }), 61);
  const TextScreen& t = text_mode.pc.text_screen();
  std::string line2;
  for (int c = 1; c <= 9; ++c) line2.push_back(static_cast<char>(t.cell(2, c).character));
  EXPECT_EQ(line2, "Disk full");

  // In the graphics mode it is drawn on the screen, seen while the report waits for a key.
  MachineConfig config;
  BareMachine graphics(config);
  graphics.pc.set_graphics_mode();
  // Stays at -1 if the callback never runs, so the last check fails both when the report does not
  // wait and when nothing is drawn.
  int lit = -1;
  graphics.host.on_idle = [&](Machine& pc) {
    // The mode and the pixels have to be looked at here, during the wait, because ending the
    // program changes the display.
    EXPECT_EQ(pc.display_mode(), DisplayMode::graphics);
    // Counts pixels of colour 15 in the top 16 rows of 320.
    lit = static_cast<int>(
        std::count(pc.frame_buffer().begin(), pc.frame_buffer().begin() + 16 * 320, 15));
    pc.type_key(KeyStroke::of_char('k'));
  };
  EXPECT_EQ(ending_status([&] { graphics.pc.fatal_error(61); }), 61);
  EXPECT_GT(lit, 0);
}

// A host whose machine has no graphics adapter.
class NoDisplayHost final : public Host {
 public:
  Duration now() override { return {}; }
  Duration time_of_day_at_start() override { return {}; }
  void present(const Machine&) override {}
  void poll(Machine&) override {}
  void wait(Machine&, std::optional<Duration>) override {}
  void console_write(std::string_view text) override { console << text; }
  // A text here means that graphics cannot be shown; the report repeats it as its last line.
  std::optional<std::string> display_fault() const override { return "no display here"; }
  std::ostringstream console;
};

TEST(FatalError, GraphicsModeWithoutAnAdapterIsAnIllegalFunctionCall) {
  NoDisplayHost host;
  // Redirected, so that the fatal report does not wait for a key: poll() and wait() of this host
  // never supply one.
  Machine pc(host, BareMachine::redirected());
  EXPECT_EQ(ending_status([&] { pc.set_graphics_mode(); }), 5);
  EXPECT_EQ(host.console.str(), "\nIllegal function call\nno display here\n");
  // The refused call leaves the machine in the text display.
  EXPECT_EQ(pc.display_mode(), DisplayMode::text80);
}

}  // namespace
}  // namespace kx::test
