/*
 * Checks FrameOutput against a fake terminal that takes a limited number of bytes or has gone
 * away. The tests send frames, change the fake's room or its gone flag, and look at what was
 * shown, what still waits and whether a new frame may be sent.
 */
#include "hosts/terminal/frame_output.hpp"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

// A terminal that takes at most `room` bytes until the test gives it more.
struct SlowTerminal {
  std::string shown;
  std::size_t room = 0;
  bool gone = false;
  // The returned function points to this object, which must therefore outlive it. It answers with
  // the number of bytes taken, 0 when there is no room, and with no value once the terminal has
  // gone.
  FrameOutput::Write write() {
    return [this](std::string_view b) -> std::optional<std::size_t> {
      if (gone) return std::nullopt;
      const std::size_t n = std::min(room, b.size());
      shown.append(b.substr(0, n));
      room -= n;
      return n;
    };
  }
};

TEST(FrameOutput, AFrameTheTerminalCannotTakeWholeHoldsBackTheNextUntilItHasGone) {
  SlowTerminal t;
  t.room = 4;
  FrameOutput out(t.write());
  ASSERT_TRUE(out.ready());
  out.send("frame1");
  EXPECT_EQ(t.shown, "fram");
  EXPECT_EQ(out.waiting(), 2u);
  EXPECT_FALSE(out.ready()) << "the terminal reads no more yet: no new frame";
  t.room = 100;
  EXPECT_TRUE(out.ready()) << "the rest goes first";
  EXPECT_EQ(t.shown, "frame1");
  out.send("frame9");  // the newest state, not frames 2 to 8
  EXPECT_EQ(t.shown, "frame1frame9");
  EXPECT_TRUE(out.ready());
  EXPECT_FALSE(out.gone());
}

TEST(FrameOutput, ATerminalThatHasGoneTakesNothingMoreAndHoldsNothingBack) {
  SlowTerminal t;
  FrameOutput out(t.write());
  out.send("frame");
  EXPECT_EQ(out.waiting(), 5u);
  t.gone = true;
  EXPECT_TRUE(out.ready());
  EXPECT_TRUE(out.gone());
  out.send("more");
  EXPECT_EQ(t.shown, "");
  EXPECT_EQ(out.waiting(), 0u);
}

}  // namespace
}  // namespace kx::test
