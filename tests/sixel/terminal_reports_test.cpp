// The terminal's answers to the size and device-attribute queries, picked out
// of the bytes it sends, with the keys typed meanwhile left in order.
#include "hosts/terminal/terminal_reports.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "hosts/common/terminal_key_decoder.hpp"

namespace kx::test {
namespace {

TEST(TerminalReports, AnswersAndKeysInAnyPieces) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<CellSize> cell, area;
    bool answered, sixel;
    std::string typed;
    bool kitty = false;
    std::optional<int> type{};
    bool status = false;
  };
  const Case cases[] = {
      {"VT340 mode", "\x1b[6;13;6t\x1b[4;312;480t\x1b[?63;1;2;4;6;9;15;22c", CellSize{6, 13},
       CellSize{480, 312}, true, true, ""},
      {"no sixel", "\x1b[?62;1;6;9;22c", {}, {}, true, false, ""},
      {"4 last", "\x1b[?63;1;2;6;4c", {}, {}, true, true, ""},
      {"14 and 22 are not 4", "\x1b[?64;14;22c", {}, {}, true, false, ""},
      {"a VT100 whose 2 is not 4", "\x1b[?1;2c", {}, {}, true, false, ""},
      {"4 as the class is not sixel", "\x1b[?4;6c", {}, {}, true, false, ""},
      {"keys around the answers",
       "a\x1b[A\x1b[6;20;10tb\x1b[?64;4c\x1b[21~",
       CellSize{10, 20},
       {},
       true,
       true,
       "a\x1b[Ab\x1b[21~"},
      {"a lone Escape and a half answer", "x\x1b", {}, {}, false, false, "x"},
      {"window reports of other kinds",
       "\x1b[8;24;80t\x1b[6;0;0t",
       {},
       {},
       false,
       false,
       "\x1b[8;24;80t"},
      {"the kitty keyboard protocol's flags", "\x1b[?0u\x1b[?62c", {}, {}, true, false, "", true},
      // A key as that protocol sends it is a key, not its report.
      {"Escape as the kitty protocol sends it",
       "\x1b[27u\x1b[?62c",
       {},
       {},
       true,
       false,
       "\x1b[27u"},
      {"GNU screen's secondary attributes",
       "\x1b[>83;40900;0c\x1b[?1;2c",
       {},
       {},
       true,
       false,
       "",
       false,
       'S'},
      {"tmux's", "\x1b[>84;0;0c\x1b[?1;2;4c", {}, {}, true, true, "", false, 'T'},
      {"the status report", "\x1b[0n\x1b[?62c", {}, {}, true, false, "", false, {}, true},
      // Only "ready" says that the terminal answers it; other answers are not taken.
      {"a status report of a fault", "\x1b[3n\x1b[?62c", {}, {}, true, false, "\x1b[3n"},
      // Sizes that no real display has are not taken: as if not reported.
      {"a cell of a million pixels", "\x1b[6;999999;999999t\x1b[?62;4c", {}, {}, true, true, ""},
      {"a cell just over 256", "\x1b[6;257;10t\x1b[?62c", {}, {}, true, false, ""},
      {"a cell of 256", "\x1b[6;256;256t\x1b[?62c", CellSize{256, 256}, {}, true, false, ""},
      {"a text area over 32767", "\x1b[4;40000;800t\x1b[?62c", {}, {}, true, false, ""},
      // A reply longer than any report is dropped whole, up to its last byte; the
      // keys around it are kept, the report after it read.
      {"a reply longer than any",
       "a\x1b[?62;4" + std::string(10000, ';') + "1cb\x1b[?62c",
       {},
       {},
       true,
       false,
       "ab"},
  };
  for (const Case& c : cases) {
    // Whole, and a byte at a time: a report may come cut in pieces.
    for (const bool bytewise : {false, true}) {
      TerminalReports r;
      ReportsPending pending;
      std::string typed;
      if (bytewise) {
        for (char b : c.bytes) typed += take_reports(std::string_view(&b, 1), pending, r);
      } else {
        typed = take_reports(c.bytes, pending, r);
      }
      const std::string what = std::string(c.name) + (bytewise ? ", bytewise" : "");
      EXPECT_EQ(typed, c.typed) << what;
      EXPECT_EQ(r.answered, c.answered) << what;
      EXPECT_EQ(r.sixel, c.sixel) << what;
      EXPECT_EQ(r.kitty_keys, c.kitty) << what;
      EXPECT_EQ(r.terminal_type, c.type) << what;
      EXPECT_EQ(r.status, c.status) << what;
      EXPECT_EQ(r.cell.has_value(), c.cell.has_value()) << what;
      if (r.cell && c.cell) {
        EXPECT_EQ(r.cell->height, c.cell->height) << what;
        EXPECT_EQ(r.cell->width, c.cell->width) << what;
      }
      EXPECT_EQ(r.text_area.has_value(), c.area.has_value()) << what;
    }
  }
}

TEST(TerminalReports, CellSizeFromTheTextAreaWhenNotReported) {
  TerminalReports r;
  EXPECT_FALSE(r.cell_size(80, 24));
  r.text_area = CellSize{800, 480};
  ASSERT_TRUE(r.cell_size(80, 24));
  EXPECT_EQ(r.cell_size(80, 24)->width, 10);
  EXPECT_EQ(r.cell_size(80, 24)->height, 20);
  r.cell = CellSize{6, 13};
  EXPECT_EQ(r.cell_size(80, 24)->height, 13);
}

// A reply of a megabyte that never ends, read as it comes: in time in proportion
// to it, holding no more than one report's length, none of it typed; and the
// keys read after it drop its rest there.
TEST(TerminalReports, AMegabyteReplyIsReadInOnePassAndDropped) {
  const std::string reply = "\x1b[?62;" + std::string(1 << 20, '1');
  TerminalReports r;
  ReportsPending pending;
  std::string typed;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at < reply.size(); at += 64) {
    typed += take_reports(std::string_view(reply).substr(at, 64), pending, r);
    ASSERT_LE(pending.cut_off.size(), longest_control_sequence);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(typed, "");
  EXPECT_FALSE(r.answered);
  TerminalKeyDecoder keys;
  std::vector<TerminalInput> out;
  keys.feed(pending.rest() + "111;4cx", {}, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(std::get<TypedCharacter>(out[0]).cp437, 'x');
}

// Through a pty: the queries go out, the answer comes back, and a terminal that
// never answers costs only the timeout.
TEST(TerminalReports, AsksThroughATerminalAndGivesUpInTime) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);

  std::thread terminal([master] {
    std::string asked;
    char buf[64];
    while (asked.find("\x1b[c") == std::string::npos) {
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) return;
      asked.append(buf, static_cast<std::size_t>(n));
    }
    const std::string answer = "k\x1b[6;16;8t\x1b[?63;4c";
    (void)!::write(master, answer.data(), answer.size());
  });
  std::string typed;
  os::StandardInput in(slave);
  TerminalReports r = ask_terminal(in, slave, std::chrono::seconds(10), typed);
  terminal.join();
  EXPECT_TRUE(r.answered);
  EXPECT_TRUE(r.sixel);
  ASSERT_TRUE(r.cell);
  EXPECT_EQ(r.cell->width, 8);
  EXPECT_EQ(typed, "k");

  // Nobody answers now: the queries are left unread on the master side.
  const auto start = std::chrono::steady_clock::now();
  r = ask_terminal(in, slave, std::chrono::milliseconds(100), typed);
  EXPECT_FALSE(r.answered);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ::close(master);
  ::close(slave);
}

// A terminal that sends more than can be read before the deadline (answers
// without end, or keys) is read for no longer than the deadline from the start
// of the wait, and what it typed meanwhile is kept to a bounded amount: the rest
// stays unread, for the key reader. A file of 32 MB stands for it, since a file
// always has more to read.
TEST(TerminalReports, TheWaitEndsAtItsDeadlineHoweverManyBytesCome) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kestrix-flood-" + std::to_string(::getpid()));
  for (const std::string_view sent : {"\x1b[0n", "x"}) {
    const std::size_t size = std::size_t{32} << 20;
    {
      std::string chunk;
      while (chunk.size() < 65536) chunk += sent;
      std::ofstream f(file, std::ios::binary);
      for (std::size_t n = 0; n < size; n += chunk.size()) f << chunk;
    }
    const int fd = ::open(file.c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    std::string typed;
    {
      os::StandardInput in(fd);
      ask_terminal(in, out, std::chrono::milliseconds(20), typed);
    }
    const off_t read = ::lseek(fd, 0, SEEK_CUR);
    ::close(fd);
    ::close(out);
    EXPECT_LT(read, static_cast<off_t>(size) / 2) << sent;
    EXPECT_LE(typed.size(), 68u * 1024) << sent;
  }
  std::filesystem::remove(file);
}

// Input that ends (a terminal that hung up) ends the wait at once, not at its deadline.
TEST(TerminalReports, InputThatEndsEndsTheWait) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  (void)!::write(p[1], "k\x1b[6;16;8t", 10);
  ::close(p[1]);
  const int out = ::open("/dev/null", O_WRONLY);
  std::string typed;
  const auto start = std::chrono::steady_clock::now();
  {
    os::StandardInput in(p[0]);
    const TerminalReports r = ask_terminal(in, out, std::chrono::seconds(10), typed);
    EXPECT_TRUE(r.cell);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(typed, "k");
  ::close(p[0]);
  ::close(out);
}

}  // namespace
}  // namespace kx::test
