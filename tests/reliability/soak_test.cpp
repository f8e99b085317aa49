// A million keys into one run: the heap stays flat, and the screen and the
// saved file are what a plain model of the form predicts.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "allocation_count.hpp"
#include "reliability/harness/driver.hpp"

namespace kx::test {
namespace {

using namespace kx::reliability;

// Keys a long session at the keyboard is made of; none of them ends the run.
KeyStroke random_key(std::mt19937& rng) {
  // Backspace is listed four times to raise its odds to 4 in 22, which is about 5.5% of all keys.
  // Escape, 127 and F10 are left out because they would end the run.
  static constexpr std::array<KeyStroke, 22> others{KeyStroke::of_char(8),
                                                    KeyStroke::of_char(8),
                                                    KeyStroke::of_char(8),
                                                    KeyStroke::of_char(8),
                                                    KeyStroke::of_char(13),
                                                    KeyStroke::extended(scan::up),
                                                    KeyStroke::extended(scan::down),
                                                    KeyStroke::extended(scan::page_up),
                                                    KeyStroke::extended(scan::page_down),
                                                    KeyStroke::extended(scan::del),
                                                    KeyStroke::extended(scan::left),
                                                    KeyStroke::extended(scan::home),
                                                    KeyStroke::extended(scan::f1),
                                                    KeyStroke::extended(scan::f12),
                                                    KeyStroke::extended(30),
                                                    KeyStroke::grey(scan::up),
                                                    KeyStroke::ctrl_break(),
                                                    KeyStroke::extended(99),
                                                    KeyStroke::of_char(3),
                                                    KeyStroke::of_char(9),
                                                    KeyStroke::of_char(0xDB),
                                                    KeyStroke::of_char(0xFF)};
  const unsigned r = rng() % 100;
  // 32 plus 0 to 94 gives 32 to 126, so this can't produce 127, the save code.
  if (r < 70) return KeyStroke::of_char(static_cast<std::uint8_t>(' ' + rng() % 95));
  return others[rng() % others.size()];
}

// Each idle call first checks the state left by the earlier keys and then types one more. The
// fixed seed makes a failure repeatable.
TEST(Soak, MillionKeysKeepMemoryFlatAndMatchTheModel) {
  constexpr long keys = 1'000'000, warm_up = 100'000, sample_every = 1000;
  MemoryFileSystem files;
  ProgramRun run({.keys_redirected = false, .file_system = &files});
  Driver driver(run, files);
  FreshPaint paint;
  std::mt19937 rng(20261223);
  long typed = 0;
  unsigned pages_seen = 0;
  std::size_t baseline = 0, highest = 0, at_end = 0;
  std::string fault;
  run.host.on_idle = [&](Machine&) {
    // Typing stops at the first mismatch, so typed in the message below tells how many keys led to
    // it.
    if (!fault.empty()) return;  // nothing more: the input ends
    if (typed % sample_every == 0) {
      fault = compare_with_model(run.program->state(), driver.model());
      // Taken after 100,000 keys, so that memory claimed while the session settles doesn't count
      // as growth.
      if (typed == warm_up) baseline = live_heap_bytes();
      if (typed > warm_up) highest = std::max(highest, live_heap_bytes());
    }
    // The dearer check runs at every hundredth sample, and only if the state comparison found
    // nothing.
    if (typed % 100'000 == 0 && fault.empty()) fault = driver.check(paint);
    if (typed == keys) {
      // Measured before F10 is typed, so the work of saving stays out of the figure.
      at_end = live_heap_bytes();
      const KeyStroke f10 = KeyStroke::extended(scan::f10);
      driver.type({&f10, 1});
      return;
    }
    const KeyStroke k = random_key(rng);
    driver.type({&k, 1});
    // Page 1 sets bit 1 and page 4 sets bit 4. Bit 0 stays clear, hence the 0b11110 expected at
    // the end.
    pages_seen |= 1u << driver.model().page();
    ++typed;
  };
  run.run();
  ASSERT_EQ(fault, "") << "after " << typed << " keys";
  EXPECT_EQ(typed, keys);
  EXPECT_EQ(driver.check_end(""), "");
  // A leak of one byte per key would add 900,000 bytes after the baseline and break both limits.
  // The peak gets the wider margin because a sample may catch short-lived allocations.
  EXPECT_LE(at_end, baseline + 4096) << "heap at " << warm_up << " keys: " << baseline;
  EXPECT_LE(highest, baseline + 64 * 1024) << "heap at " << warm_up << " keys: " << baseline;
  // The run must have gone through every page and left answers, or it proves little.
  EXPECT_EQ(pages_seen, 0b11110u);
  // An untouched model gives the file of an empty form, so a difference shows that some answer was
  // still filled in at the end.
  EXPECT_NE(driver.model().file(), FormModel().file());
}

}  // namespace
}  // namespace kx::test
