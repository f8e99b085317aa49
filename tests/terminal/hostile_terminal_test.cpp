// The real executable on a pseudo-terminal that answers as no real terminal
// does: sizes of a million pixels, a pseudo-terminal of 10000x10000 cells or
// more, a reply of a megabyte, a reply that does not end. The program still
// draws within its bounds, takes none of it as keys, keeps its memory small,
// and a quit request in any way and at any moment ends it within a second with
// the terminal's modes put back.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <future>
#include <thread>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

const std::map<std::string, std::string> xterm{
    {"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"LC_ALL", "C.UTF-8"}};
constexpr std::string_view queries_end = "\x1b[c";  // the last of the start-up queries
// The answers of a terminal that claims a cell of a million pixels and lists sixels.
constexpr std::string_view hostile_answers = "\x1b[6;999999;999999t\x1b[?62;4c";
constexpr auto quit_within = 1s;
// Resident memory at most; the address sanitizer's own bookkeeping takes more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long most_memory_kib = 512 * 1024;
#else
constexpr long most_memory_kib = 64 * 1024;
#endif

ChildSetup on(PseudoTerminal terminal, const std::string& graphics = "auto") {
  return on_terminal(
      {appgen_path(), "--terminal", "--terminal-graphics=" + graphics, "--skip-intro"}, xterm,
      terminal);
}

// The most resident memory the process has had, in KiB (0 when it has gone).
long peak_memory_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

// The ways a user or the system asks the program to end.
enum class Quit { sigterm, sighup, sigint, ctrl_c };
constexpr Quit every_quit[] = {Quit::sigterm, Quit::sighup, Quit::sigint, Quit::ctrl_c};

const char* name_of(Quit q) {
  constexpr const char* names[] = {"SIGTERM", "SIGHUP", "SIGINT", "Ctrl+C"};
  return names[static_cast<int>(q)];
}

// Asks for the end in that way; whether the run ended, as Escape ends it, within
// the second and with the terminal's modes back.
::testing::AssertionResult quits_in_time(ChildProcess& term, Quit q) {
  constexpr int signals[] = {SIGTERM, SIGHUP, SIGINT};
  const auto asked = std::chrono::steady_clock::now();
  if (q == Quit::ctrl_c) {
    term.write_input("\x03");
  } else {
    term.signal(signals[static_cast<int>(q)]);
  }
  if (term.wait(quit_within + 4s) != 0) {
    return ::testing::AssertionFailure() << name_of(q) << " did not end the run";
  }
  const auto took = std::chrono::steady_clock::now() - asked;
  if (took > quit_within) {
    return ::testing::AssertionFailure()
           << name_of(q) << " took " << std::chrono::duration_cast<std::chrono::milliseconds>(took)
           << " to end the run";
  }
  if (!term.echoes_and_edits_lines()) {
    return ::testing::AssertionFailure() << name_of(q) << ": the terminal's modes not put back";
  }
  return ::testing::AssertionSuccess();
}

// What the terminal shows as text: its output without the control sequences.
std::string shown_text(std::string_view out) {
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\x1b') {
      text += out[i];
      continue;
    }
    if (i + 1 < out.size() && out[i + 1] == '[') {
      i += 2;
      while (i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E)) ++i;
    }
  }
  return text;
}

class HostileTerminal : public InTempDir {};

// Each size where it enters: beyond a real display's it is as if not given, and
// what is drawn stays within bounds. A 4096x4096 pseudo-terminal is drawn on in
// part; the picture never exceeds 3840x2400 pixels.
TEST_F(HostileTerminal, SizesOfNoRealDisplayKeepMemorySmallAndTheRunAnswering) {
  const struct Case {
    const char* what;
    PseudoTerminal terminal;
    std::string graphics;
    std::string_view answers;
  } cases[] = {
      {"a cell of a million pixels", {}, "auto", hostile_answers},
      {"that, on a pseudo-terminal of 10000x10000",
       {.columns = 10000, .rows = 10000},
       "auto",
       hostile_answers},
      {"65535x65535 cells of 65535x65535 pixels",
       {.columns = 65535, .rows = 65535, .x_pixels = 65535, .y_pixels = 65535},
       "auto",
       hostile_answers},
      {"4096x4096 cells in sixels", {.columns = 4096, .rows = 4096}, "sixel", "\x1b[?62;4c"},
      {"4096x4096 cells as text", {.columns = 4096, .rows = 4096}, "text", "\x1b[?62c"},
  };
  auto run = [](const Case& c, Quit q) {
    SCOPED_TRACE(c.what);
    ChildProcess term(on(c.terminal, c.graphics));
    EXPECT_TRUE(term.wait_for(queries_end, 10s));
    term.write_input(c.answers);
    // Page 1 drawn: its picture and text, then nothing more for a while (the fade).
    EXPECT_TRUE(term.wait_for_more(4000, 10s));
    EXPECT_TRUE(term.wait_quiet(700ms, 20s));
    const long kib = peak_memory_kib(term.pid());
    EXPECT_GT(kib, 0);
    EXPECT_LT(kib, most_memory_kib) << "resident memory";
    const std::string out = term.output();
    for (std::size_t at = out.find("\"1;1;"); at != std::string::npos;
         at = out.find("\"1;1;", at + 1)) {
      const int width = std::stoi(out.substr(at + 5));
      const int height = std::stoi(out.substr(out.find(';', at + 5) + 1));
      EXPECT_LE(width, 3840) << "a sixel image's width";
      EXPECT_LE(height, 2400) << "a sixel image's height";
    }
    EXPECT_TRUE(quits_in_time(term, q));
  };
  std::vector<std::future<void>> runs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    runs.push_back(std::async(std::launch::async, run, cases[i], every_quit[i % 4]));
  }
  for (auto& r : runs) r.get();
}

// A quit request while the program waits for the terminal's answers, just
// after hostile ones came (the first picture being planned and drawn), and
// while the terminal sends without end, also while the program ends (its way
// out reads the answers still due, and stops).
TEST_F(HostileTerminal, AQuitRequestIsHeardAtAnyMomentWithinASecond) {
  enum class Sent { nothing, hostile_answers, without_end };
  static constexpr const char* sent_names[] = {"unanswered", "just after the answers",
                                               "while the terminal sends without end"};
  auto run = [](Quit q, Sent sent) {
    SCOPED_TRACE(std::string(name_of(q)) + ", " + sent_names[static_cast<int>(sent)]);
    ChildProcess term(on({.columns = 10000, .rows = 10000}));
    ASSERT_TRUE(term.wait_for(queries_end, 10s));
    if (sent == Sent::hostile_answers) term.write_input(hostile_answers);
    if (sent == Sent::without_end) {
      term.write_without_end("\x1b[?62;", '1');
      std::this_thread::sleep_for(300ms);  // past the start-up's wait, into the run
    }
    EXPECT_TRUE(quits_in_time(term, q));
  };
  std::vector<std::future<void>> runs;
  for (const Quit q : every_quit) {
    for (const Sent sent : {Sent::nothing, Sent::hostile_answers, Sent::without_end}) {
      runs.push_back(std::async(std::launch::async, run, q, sent));
    }
  }
  for (auto& r : runs) r.get();
}

// A megabyte's reply to the device attributes, and a reply that does not end
// while page 1 comes: the start-up wait ends at its deadline whatever arrives,
// page 1 comes at once, and none of the reply is typed into the form.
TEST_F(HostileTerminal, AMegabyteReplyOrOneWithoutEndIsNoKeysAndDelaysNothing) {
  for (const bool endless : {false, true}) {
    SCOPED_TRACE(endless ? "without end" : "a megabyte");
    ChildProcess term(on({}, "text"));
    ASSERT_TRUE(term.wait_for(queries_end, 10s));
    const auto asked = std::chrono::steady_clock::now();
    std::atomic<bool> stop = false;
    std::thread terminal([&] {
      term.write_input("\x1b[?62;");
      const std::string ones(4096, '1');
      for (std::size_t sent = 0; endless ? !stop : sent < (1 << 20); sent += ones.size()) {
        term.write_input(ones);
      }
      term.write_input("c");
    });
    EXPECT_TRUE(term.wait_for("Your Handle:", 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 3s) << "page 1 came late";
    if (!endless) terminal.join();
    ASSERT_TRUE(term.wait_quiet(700ms, 20s));
    stop = true;
    if (endless) terminal.join();
    term.write_input("x");
    ASSERT_TRUE(term.wait_quiet(300ms, 10s));
    const std::string text = shown_text(term.output());
    const std::size_t page = text.find("Your Handle:");
    // The page's own text has no two digits together; the field would be full of them.
    EXPECT_EQ(text.find("11", page), std::string::npos)
        << "the reply's digits were typed: " << text.substr(page);
    EXPECT_NE(text.find('x', page), std::string::npos) << "a key after it";
    EXPECT_TRUE(quits_in_time(term, Quit::ctrl_c));
  }
}

}  // namespace
}  // namespace kx::test
