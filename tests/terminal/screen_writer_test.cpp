#include "hosts/terminal/screen_writer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kx::test {
namespace {

constexpr TerminalColour white = 0xFFFFFF, blue = 0x5555FF, black = 0;

CellGrid blank_grid() {
  return CellGrid(80, 24, {U' ', white, black});
}

// What the writer sends to go from `before` to `after`, once it has shown `before`.
std::string change(const CellGrid& before, const CellGrid& after) {
  ScreenWriter w(ColourMode::truecolor);
  std::string first;
  w.update(before, first);
  std::string out;
  w.update(after, out);
  return out;
}

TEST(ScreenWriter, SendsOnlyWhatChangedWithTheFewestMovesAndColourChanges) {
  const CellGrid base = blank_grid();
  struct Case {
    const char* what;
    void (*edit)(CellGrid&);
    std::string bytes;
  } cases[] = {
      {"nothing changed", [](CellGrid&) {}, ""},
      {"one character",
       [](CellGrid& g) {
         g.at(2, 20) = {U'N', blue, black};
       },
       "\x1b[3;21H\x1b[38;2;85;85;255mN"},
      {"a run in one colour takes one colour change",
       [](CellGrid& g) {
         for (int c = 0; c < 3; ++c) g.at(0, c) = {U"Owl"[c], blue, black};
       },
       "\x1b[1H\x1b[38;2;85;85;255mOwl"},
      {"a short gap is sent again rather than jumped",
       [](CellGrid& g) {
         g.at(5, 10) = {U'a', white, black};
         g.at(5, 13) = {U'b', white, black};
       },
       "\x1b[6;11H\x1b[38;2;255;255;255ma  b"},
      {"a long gap is jumped",
       [](CellGrid& g) {
         g.at(5, 10) = {U'a', white, black};
         g.at(5, 30) = {U'b', white, black};
       },
       "\x1b[6;11H\x1b[38;2;255;255;255ma\x1b[19Cb"},
      {"a blank needs no foreground",
       [](CellGrid& g) {
         g.at(1, 1) = {U' ', blue, black};
       },
       ""},
      {"the background alone",
       [](CellGrid& g) {
         g.at(1, 1) = {U' ', white, blue};
       },
       "\x1b[2;2H\x1b[48;2;85;85;255m "},
      {"a block in UTF-8",
       [](CellGrid& g) {
         g.at(0, 79) = {U'\u2588', white, black};
       },
       "\x1b[1;80H\x1b[38;2;255;255;255m\xe2\x96\x88"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellGrid after = base;
    c.edit(after);
    EXPECT_EQ(change(base, after), c.bytes);
  }
}

TEST(ScreenWriter, TheFirstUpdateAndOneAfterResetClearAndWriteEveryCell) {
  ScreenWriter w(ColourMode::ansi16);
  CellGrid g(4, 2, {U'x', 15, 0});
  std::string out;
  w.update(g, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1H\x1b[97;40mxxxx\x1b[2Hxxxx");
  out.clear();
  w.update(g, out);
  EXPECT_EQ(out, "");
  w.reset();
  w.update(g, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1H\x1b[97;40mxxxx\x1b[2Hxxxx");
  // Another size: the whole screen again.
  out.clear();
  w.update(CellGrid(2, 1, {U'x', 15, 0}), out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1H\x1b[97;40mxx");
}

TEST(ScreenWriter, WithoutColoursSendsNoColourAtAll) {
  ScreenWriter w(ColourMode::none);
  std::string out;
  w.update(CellGrid(3, 1, {U'a', 0, 0}), out);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1Haaa");
}

TEST(TerminalColours, NearestMatchesAndTheEnvironment) {
  EXPECT_EQ(nearest_256({255, 0, 0}), 196);
  EXPECT_EQ(nearest_256({0, 0, 0}), 16);
  EXPECT_EQ(nearest_256({128, 128, 128}), 244);  // the grey ramp is nearer than the cube
  EXPECT_EQ(nearest_16({85, 85, 255}), 12);      // light blue
  EXPECT_EQ(nearest_16({255, 255, 255}), 15);
  EXPECT_EQ(nearest_16({170, 85, 0}), 3);  // brown
  struct Env {
    const char *no_color, *colorterm, *term;
    ColourMode mode;
  } cases[] = {
      {nullptr, "truecolor", "xterm", ColourMode::truecolor},
      {nullptr, "24bit", "xterm", ColourMode::truecolor},
      {nullptr, nullptr, "tmux-256color", ColourMode::palette256},
      {nullptr, nullptr, "linux", ColourMode::ansi16},
      {"1", "truecolor", "xterm-256color", ColourMode::none},
      {"", "truecolor", "xterm", ColourMode::truecolor},  // an empty NO_COLOR does not count
  };
  for (const Env& e : cases) {
    for (auto [name, value] : {std::pair{"NO_COLOR", e.no_color},
                               std::pair{"COLORTERM", e.colorterm}, std::pair{"TERM", e.term}}) {
      if (value) {
        ::setenv(name, value, 1);
      } else {
        ::unsetenv(name);
      }
    }
    EXPECT_EQ(colour_mode_from_environment(), e.mode) << e.colorterm << " " << e.term;
  }
  ::unsetenv("NO_COLOR");
}

}  // namespace
}  // namespace kx::test
