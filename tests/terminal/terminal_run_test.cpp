// The real executable on a real terminal (tmux): what each page shows equals
// what the headless host's screen reads back for the same keys, cell by cell;
// F10 writes the same file as the headless run; every way out leaves the
// terminal's settings as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "hosts/terminal/graphics_as_text.hpp"
#include "platform/cp437.hpp"
#include "support/child_process.hpp"
#include "support/run_fixture.hpp"
#include "support/screen_text.hpp"
#include "support/temp_dir.hpp"
#include "tmux_session.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr auto intro_time = 30s;  // the intro takes about 12 s; a loaded machine, longer
// A page fades in over 64 refreshes, about a second; a key typed sooner would cut
// it and be taken by it. The fade is over when the page's title is white.
bool faded_in(TmuxSession& term, std::u32string_view title) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    const auto text = term.screen();
    const auto colours = term.foregrounds();
    for (std::size_t r = 0; r < text.size() && r < colours.size(); ++r) {
      const std::size_t c = text[r].find(title);
      if (c != std::u32string::npos && c < colours[r].size() && colours[r][c] == 0xFFFFFF) {
        return true;
      }
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// A shell command that runs the program on the terminal and keeps, beside it,
// the terminal's settings before and after and, written last, the exit status
// (whole or not at all: a test that sees the file reads the status).
std::string terminal_run(const std::string& extra = {},
                         const std::string& colours = "COLORTERM=truecolor") {
  return "stty -g > stty-before; env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 " + colours +
         " " + appgen_path() + " --terminal" + extra +
         "; status=$?; stty -g > stty-after; echo $status > status.part; mv status.part status";
}

using Rows = std::vector<std::u32string>;

// Whether the terminal's screen shows these rows where the layout puts them.
bool shows(const Rows& screen, const Rows& expected, const GraphicsLayout& l) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::size_t row = static_cast<std::size_t>(l.text_top) + i;
    if (row >= screen.size()) return false;
    if (screen[row].substr(static_cast<std::size_t>(l.text_left), glyph_cell::columns) !=
        expected[i]) {
      return false;
    }
  }
  return true;
}

std::string describe(const Rows& rows) {
  std::string s;
  for (const auto& r : rows) {
    for (char32_t c : r) append_utf8(s, c);
    s += '\n';
  }
  return s;
}

// One step of a session: what tmux sends, and the keystrokes the PC gets for it.
struct Step {
  std::vector<std::string> tmux_keys;
  std::string text;  // typed as it stands, after the keys
  std::vector<KeyStroke> strokes;
  const char32_t* faded_title =
      nullptr;  // a page change: the new page's title, to wait for its fade
};

class TerminalRun : public ::testing::TestWithParam<TerminalSize> {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "no tmux (scripts/install-deps test installs it)";
  }
  // The rows the headless host shows after these keystrokes (and the fade's spare key).
  static Rows headless_rows(const std::vector<KeyStroke>& strokes, bool with_spare_row) {
    ProgramRun run({.keys_redirected = false});
    Rows last;
    run.on_present = [&](const Machine& pc) {
      if (pc.display_mode() == DisplayMode::graphics) last = form_rows_as_text(pc, with_spare_row);
    };
    run.run_keys(strokes);
    return last;
  }
};

TEST_P(TerminalRun, PagesTypingEditingAndF10AsTheHeadlessHostShowsThem) {
  const TerminalSize size = GetParam();
  const GraphicsLayout l = layout_graphics(size, form_screen_layout);
  const Step steps[] = {
      {{}, "Night Owl", keys::type("Night Owl")},
      {{"Enter"}, "Pat", keys::script({{keys::enter}, keys::type("Pat")})},
      // tmux's Backspace sends DEL (127); C-h sends ^H (8): both delete, neither saves.
      {{"BSpace", "C-h"}, "m", keys::script({{keys::backspace, keys::backspace}, keys::type("m")})},
      {{"Down", "Up", "Down", "Down"}, "", {keys::down, keys::up, keys::down, keys::down}},
      {{"NPage"}, "", {keys::page_down, keys::fade}, U"BBS Info"},
      {{}, "The Roost", keys::type("The Roost")},
      {{"PPage"}, "", {keys::page_up, keys::fade}, U"Your Info"},
      {{"End", "Home", "Left", "Right", "Delete", "Insert"}, "x", keys::type("x")},
  };

  std::vector<KeyStroke> strokes{keys::fade};
  std::optional<std::string> expected_file;
  {
    TempDir reference;
    std::vector<KeyStroke> all = strokes;
    for (const Step& s : steps) all.insert(all.end(), s.strokes.begin(), s.strokes.end());
    all.push_back(keys::f10);
    ProgramRun run({.keys_redirected = false});
    run.run_keys(all);
    expected_file = file_content("kestrix.app");
  }
  ASSERT_TRUE(expected_file);

  TempDir dir;
  TmuxSession term(size.columns, size.rows, terminal_run());
  ASSERT_TRUE(term.wait_for_text(U"Your Handle:", intro_time)) << describe(term.screen());
  ASSERT_TRUE(faded_in(term, U"Your Info"));
  for (const Step& s : steps) {
    term.keys(s.tmux_keys);
    if (!s.text.empty()) term.type(s.text);
    strokes.insert(strokes.end(), s.strokes.begin(), s.strokes.end());
    const Rows expected = headless_rows(strokes, l.with_spare_row);
    EXPECT_TRUE(term.wait_for([&](const Rows& screen) { return shows(screen, expected, l); }, 5s))
        << "expected:\n"
        << describe(expected) << "shown:\n"
        << describe(term.screen());
    if (s.faded_title) {
      EXPECT_TRUE(faded_in(term, s.faded_title));
    }
    // The terminal's cursor stands on the drawn cursor block, for screen readers.
    const auto screen = term.screen();
    std::pair<int, int> block{-1, -1};
    for (std::size_t r = 0; r < screen.size() && block.first < 0; ++r) {
      const std::size_t c = screen[r].find(U'\u2588', static_cast<std::size_t>(l.text_left));
      if (c != std::u32string::npos && r >= static_cast<std::size_t>(l.text_top)) {
        block = {static_cast<int>(c), static_cast<int>(r)};
      }
    }
    EXPECT_EQ(term.cursor(), block);
  }
  EXPECT_FALSE(file_content("kestrix.app")) << "only F10 saves";

  term.keys({"F10"});
  // The run ends at once, with no key to press.
  ASSERT_TRUE(term.wait_for([&](const Rows&) { return file_content("status").has_value(); }, 5s));
  EXPECT_EQ(file_content("status"), "0\n");
  EXPECT_EQ(file_content("kestrix.app"), expected_file);
  EXPECT_EQ(file_content("stty-before"), file_content("stty-after"));
  // Back on the normal screen, the instructions stay.
  EXPECT_TRUE(term.wait_for_text(U"Please Zip Your Application Up", 2s)) << describe(term.screen());
  EXPECT_TRUE(term.wait_for_text(U"Thank You For Applying For Kestrix!", 2s))
      << describe(term.screen());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalRun,
                         ::testing::Values(TerminalSize{80, 24}, TerminalSize{132, 43}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

class TerminalWayOut : public InTempDir {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "no tmux (scripts/install-deps test installs it)";
    InTempDir::SetUp();
  }
  // Page 1 with a handle typed: something that a wrong way out would save.
  void start(TmuxSession& term) {
    ASSERT_TRUE(term.wait_for_text(U"Your Handle:", intro_time)) << describe(term.screen());
    ASSERT_TRUE(faded_in(term, U"Your Info"));
    term.type("Owl");
    ASSERT_TRUE(term.wait_for_text(U"[Owl\u2588", 5s)) << describe(term.screen());
  }
  void ended_as_escape() {
    ASSERT_TRUE(wait_until([&] { return file_content("status").has_value(); }, 5s));
    EXPECT_EQ(file_content("status"), "0\n");
    EXPECT_FALSE(file_content("kestrix.app"));
    EXPECT_EQ(file_content("stty-before"), file_content("stty-after"));
  }
  // What is left of `time` since `since`.
  static std::chrono::milliseconds left_of(std::chrono::milliseconds time,
                                           std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        time - (std::chrono::steady_clock::now() - since));
  }
  static bool wait_until(const std::function<bool()>& f, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (!f()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }
};

// --skip-intro: page 1 comes at once (the intro alone takes 12 s) under the whole
// title picture, as the headless host shows it after the intro.
TEST_F(TerminalWayOut, SkipIntroStartsAtPageOneUnderTheWholePicture) {
  const TerminalSize size{80, 24};
  const GraphicsLayout l = layout_graphics(size, form_screen_layout);
  CellGrid g(size.columns, size.rows);
  FirstPage headless({}, {}, {.skip_intro = true});
  graphics_to_cells(*headless.pc, form_text_reader(), ColourMode::truecolor, l, g);
  Rows picture(static_cast<std::size_t>(l.text_top));
  for (int r = 0; r < l.text_top; ++r) {
    for (int c = 0; c < size.columns; ++c) picture[r].push_back(g.at(r, c).glyph);
  }

  TmuxSession term(size.columns, size.rows, terminal_run(" --skip-intro"));
  ASSERT_TRUE(term.wait_for_text(U"Your Handle:", 8s)) << describe(term.screen());
  ASSERT_TRUE(faded_in(term, U"Your Info"));
  EXPECT_TRUE(term.wait_for(
      [&](const Rows& screen) {
        return screen.size() >= picture.size() &&
               std::equal(picture.begin(), picture.end(), screen.begin());
      },
      5s))
      << "expected:\n"
      << describe(picture) << "shown:\n"
      << describe(term.screen());
  term.keys({"Escape"});
  ended_as_escape();
}

// --terminal-graphics=plain, as a screen reader reads it: line by line, words
// alone, the empty cells of a box as blanks, no block for the cursor but the
// terminal's own, shown, on the field's next cell; with colours and without.
// And the same keys save the same file.
TEST_F(TerminalWayOut, PlainGraphicsReadsBackLineByLineAndSavesTheSameFile) {
  std::optional<std::string> expected_file;
  {
    TempDir reference;
    ProgramRun run({.keys_redirected = false});
    run.run_keys(keys::script({{keys::fade}, keys::type("Owl."), {keys::f10}}));
    expected_file = file_content("kestrix.app");
  }
  ASSERT_TRUE(expected_file);
  const Rows expected{
      U"Kestrix",
      U"APPLICATION GENERATOR",
      U"Kestrix is the official network of Dravenhold",
      U"Page  1 of 4                               Your Info",
      U"Your Handle:  [Owl.                                ]",
      U"Your Real Name:  [                                 ]",
      U"Your Voice Phone #  [              ]",
      U"Your Age:  [   ]",
      U"Coding by Vix Ran/Jog       <ESC> Exits, <F10> Saves",
  };
  const auto lines = [](const Rows& screen) {
    Rows out;
    for (const std::u32string& row : screen) {
      const std::size_t first = row.find_first_not_of(U' ');
      if (first == std::u32string::npos) continue;
      out.push_back(row.substr(first, row.find_last_not_of(U' ') - first + 1));
    }
    return out;
  };
  for (const std::string colours : {"COLORTERM=truecolor", "NO_COLOR=1"}) {
    SCOPED_TRACE(colours);
    TempDir dir;
    TmuxSession term(80, 24, terminal_run(" --terminal-graphics=plain --skip-intro", colours));
    ASSERT_TRUE(term.wait_for_text(U"Your Handle:", 8s)) << describe(term.screen());
    // The page shows at once; the program's fade goes on for under a second, and a
    // key typed in it is taken by it.
    std::this_thread::sleep_for(2s);
    term.type("Owl.");
    EXPECT_TRUE(term.wait_for([&](const Rows& screen) { return lines(screen) == expected; }, 5s))
        << describe(term.screen());
    const Rows screen = term.screen();
    std::pair<int, int> next{-1, -1};
    for (std::size_t r = 0; r < screen.size() && next.first < 0; ++r) {
      if (const std::size_t c = screen[r].find(U"[Owl."); c != std::u32string::npos) {
        next = {static_cast<int>(c + 5), static_cast<int>(r)};
      }
    }
    EXPECT_EQ(term.cursor(), next);
    EXPECT_TRUE(term.cursor_shown());
    term.keys({"F10"});
    ASSERT_TRUE(term.wait_for([&](const Rows&) { return file_content("status").has_value(); }, 5s));
    EXPECT_EQ(file_content("status"), "0\n");
    EXPECT_EQ(file_content("kestrix.app"), expected_file);
    EXPECT_EQ(file_content("stty-before"), file_content("stty-after"));
  }
}

TEST_F(TerminalWayOut, ALoneEscapeLeavesButAnArrowInPiecesIsAnArrow) {
  TmuxSession term(80, 24, terminal_run(" --skip-intro"));
  start(term);
  // Down, its bytes 80 ms and then 200 ms apart, as a laggy link brings them.
  term.bytes({"\x1b"});
  std::this_thread::sleep_for(80ms);
  term.bytes({"["});
  std::this_thread::sleep_for(200ms);
  term.bytes({"B"});
  EXPECT_TRUE(term.wait_for_text(U"Your Real Name:  [\u2588", 5s)) << describe(term.screen());
  // A lone Escape waits its 250 ms for more before it counts.
  const auto sent = std::chrono::steady_clock::now();
  term.bytes({"\x1b"});
  EXPECT_FALSE(wait_until([&] { return file_content("status").has_value(); }, left_of(200ms, sent)))
      << "Escape ended the run before its wait";
  ended_as_escape();
}

TEST_F(TerminalWayOut, EscdelaySetsTheWaitOfALoneEscape) {
  TmuxSession term(80, 24, "export ESCDELAY=1500; " + terminal_run(" --skip-intro"));
  start(term);
  const auto sent = std::chrono::steady_clock::now();
  term.bytes({"\x1b"});
  EXPECT_FALSE(
      wait_until([&] { return file_content("status").has_value(); }, left_of(1200ms, sent)));
  // Bytes 1.2 s apart are still one key.
  term.bytes({"[B"});
  EXPECT_TRUE(term.wait_for_text(U"Your Real Name:  [\u2588", 5s)) << describe(term.screen());
  term.bytes({"\x1b"});
  ended_as_escape();
}

TEST_F(TerminalWayOut, ATerminalTooSmallShowsANoticeAndTheRunGoesOnWhenItGrows) {
  TmuxSession term(80, 24, terminal_run());
  start(term);
  term.resize(60, 20);
  EXPECT_TRUE(term.wait_for_text(U"The screen needs a terminal of 80x24.", 5s))
      << describe(term.screen());
  EXPECT_TRUE(term.wait_for_text(U"This one is 60x20: make it larger.", 5s));
  // Readable: the text screen's light grey on its black.
  const auto text = term.screen();
  const auto colours = term.foregrounds();
  for (std::size_t r = 0; r < text.size() && r < colours.size(); ++r) {
    const std::size_t c = text[r].find(U"This one is");
    if (c != std::u32string::npos) {
      EXPECT_EQ(colours[r].at(c), 0xAAAAAA) << "notice row " << r;
    }
  }
  term.type("l");  // typed while small, taken when the screen is back
  term.resize(100, 30);
  const GraphicsLayout l = layout_graphics({100, 30}, form_screen_layout);
  EXPECT_TRUE(term.wait_for(
      [&](const Rows& screen) {
        return screen.size() == 30 && screen[static_cast<std::size_t>(l.text_top + 2)].find(
                                          U"Your Handle:  [Owll\u2588") != std::u32string::npos;
      },
      5s))
      << describe(term.screen());
  term.keys({"Escape"});
  ended_as_escape();
}

// The program waits while the notice shows, but Escape still ends the run as it
// always does: nothing saved, the terminal as it was.
TEST_F(TerminalWayOut, EscapeWhileTheTerminalIsTooSmallEndsTheRunAsEscapeDoes) {
  TmuxSession term(80, 24, terminal_run());
  start(term);
  term.resize(60, 20);
  ASSERT_TRUE(term.wait_for_text(U"This one is 60x20: make it larger.", 5s))
      << describe(term.screen());
  term.keys({"Escape"});
  ended_as_escape();
}

TEST_F(TerminalWayOut, AFailedSaveShowsItsReportWaitsForAKeyAndLeavesItOnTheNormalScreen) {
  std::filesystem::create_directory("kestrix.app");  // a directory of that name: code 75
  TmuxSession term(80, 24, terminal_run());
  start(term);
  term.keys({"F10"});
  EXPECT_TRUE(term.wait_for_text(U"Path/File access error", 5s)) << describe(term.screen());
  EXPECT_TRUE(term.wait_for_text(U"Hit any key to return to system", 5s));
  // Keys during the report's short pause do not count: one is typed until one does.
  ASSERT_TRUE(wait_until(
      [&] {
        term.type("q");
        return file_content("status").has_value();
      },
      10s));
  EXPECT_EQ(file_content("status"), "75\n");
  EXPECT_EQ(file_content("stty-before"), file_content("stty-after"));
  EXPECT_TRUE(std::filesystem::is_directory("kestrix.app"));
  EXPECT_TRUE(term.wait_for_text(U"Path/File access error", 2s)) << describe(term.screen());
  // The file and the system's reason, under the PC's message.
  EXPECT_TRUE(term.wait_for_text(U"kestrix.app: Is a directory", 2s)) << describe(term.screen());
}

// --headless on a terminal: its keys are decoded too, so that Backspace deletes
// and an arrow moves instead of saving or leaving.
TEST_F(TerminalWayOut, HeadlessOnATerminalReadsBackspaceAndArrowsAsKeys) {
  TmuxSession term(
      80, 24, appgen_path() + " --headless > output; echo $? > status.part; mv status.part status");
  std::this_thread::sleep_for(1s);
  term.type(" Owlx");  // the first key is the fade's, whenever it comes
  term.keys({"BSpace", "Down", "Up", "Down"});
  term.type("Pat");
  term.keys({"F10"});
  ASSERT_TRUE(wait_until([&] { return file_content("status").has_value(); }, intro_time));
  EXPECT_EQ(file_content("status"), "0\n");
  const auto saved = file_content("kestrix.app");
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("Your Handle:\r\nOwl\r\nYour Real Name:\r\nPat\r\n"), std::string::npos)
      << *saved;
}

class TerminalSignal : public TerminalWayOut, public ::testing::WithParamInterface<int> {};

// SIGHUP is what a dropped connection sends.
TEST_P(TerminalSignal, EndsTheRunAsEscapeAndRestoresTheTerminal) {
  TmuxSession term(80, 24, terminal_run());
  start(term);
  const auto pid = term.child_pid();
  ASSERT_TRUE(pid);
  ::kill(*pid, GetParam());
  ended_as_escape();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace kx::test
