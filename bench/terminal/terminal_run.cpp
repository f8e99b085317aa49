// The program in its terminal mode, in a pseudo-terminal of 80x24 that says it
// has 24-bit colour, as a person's terminal runs it: counts the bytes it sends
// for each step of a session, times keys to the screen and a lone Escape to the
// end of the run, measures the CPU it uses while it waits for a key, how late
// page 1 comes on a terminal that reads 7,000 bytes a second, and how soon
// SIGTERM ends the run while the terminal reads nothing.
//
// A step's bytes are all that comes from sending its keys until the program has
// been silent for a while (the fade sends a step every refresh, so a page change
// is silent only once it has faded in). The intro's bytes are those from the
// start to page 1 faded in, less those of showing page 1 again later (Page Up):
// what is left is the intro and the first drawing of the frame.
//
// With "sixel" the program draws the graphics screen as sixel images, as for a
// terminal of 10x20-pixel cells (the VT340's, since the pty reports no pixel
// size): scale 2 at 80x24. Page 1 then shows no text to wait for, so the wait is
// for the intro's 11.7 s and then for the fade's silence.
//
// Usage: kestrix_terminal_run APP [KEYS [text|sixel]]. Prints "name value" lines.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kx::test::ChildProcess;
using kx::test::on_terminal;

constexpr auto page_faded = 700ms, key_shown = 150ms;
constexpr auto to_first_page = 40s;
const std::map<std::string, std::string> env{{"TERM", "xterm-256color"},
                                             {"COLORTERM", "truecolor"}};

// The README's four pages, each typed once its page has faded in; F10 saves.
const std::vector<std::string> readme_pages{
    "Night Owl\rPat Sample\r555 0100\r31\r",
    "The Roost\r555 0188\r2\r14\rSpringfield, XX\r120\r250\r40\r",
    "None\rA 2400 modem\rYes\rYes\rYes\r",
    "The Den\r555 0177\rNone\r\rFriendly board, open to all\r\r\r",
};
constexpr const char* f10 = "\x1b[21~";
constexpr const char* page_down = "\x1b[6~";
constexpr const char* page_up = "\x1b[5~";

[[noreturn]] void fail(const std::string& what, const ChildProcess& p) {
  std::fprintf(stderr, "terminal_run: %s; the terminal got %zu bytes\n", what.c_str(),
               p.output().size());
  std::exit(1);
}

bool sixel = false;

std::vector<std::string> command(const char* app) {
  return {app, "--terminal", sixel ? "--terminal-graphics=sixel" : "--terminal-graphics=text"};
}

void to_page_one(ChildProcess& p) {
  if (sixel) {
    p.wait_for("no text comes", std::chrono::milliseconds(11700));
  } else if (!p.wait_for("Handle", to_first_page)) {
    fail("no page 1", p);
  }
  if (!p.wait_quiet(page_faded, 20s)) fail("page 1 does not fade in", p);
}

// The bytes sent for `keys`, up to the silence that ends the step.
std::size_t step(ChildProcess& p, const std::string& keys, std::chrono::milliseconds silence) {
  const std::size_t before = p.output().size();
  p.write_input(keys);
  if (!p.wait_quiet(silence, 20s)) fail("no end to the step after " + keys, p);
  return p.output().size() - before;
}

// The scheduler's account of the process and all its threads, to the nanosecond:
// time on a CPU, and time waiting for one.
struct Schedstat {
  double on_cpu = 0, waiting = 0;  // seconds
};
Schedstat schedstat(pid_t pid) {
  Schedstat sum;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream stat(task.path() / "schedstat");
    double on_cpu = 0, waiting = 0;
    if (stat >> on_cpu >> waiting) sum.on_cpu += on_cpu / 1e9, sum.waiting += waiting / 1e9;
  }
  return sum;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void print(const char* name, double value) {
  std::printf("%s %.3f\n", name, value);
}
void print(const char* name, std::size_t value) {
  std::printf("%s %zu\n", name, value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kestrix_terminal_run APP [KEYS [text|sixel]]\n");
    return 2;
  }
  const int keys = argc > 2 ? std::atoi(argv[2]) : 200;
  sixel = argc > 3 && std::string_view(argv[3]) == "sixel";

  // Steps of one session, and the CPU while it waits.
  {
    ChildProcess p(on_terminal(command(argv[1]), env));
    to_page_one(p);
    const std::size_t to_page = p.output().size();

    if (keys > 0) {  // KEYS 0: the bytes alone
      const double cpu0 = schedstat(p.pid()).on_cpu;
      const auto t0 = Clock::now();
      std::this_thread::sleep_for(10s);
      const double cpu = schedstat(p.pid()).on_cpu - cpu0;
      const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
      print("idle_cpu_percent", 100.0 * cpu / wall);
    }

    std::size_t typed_max = 0, typed_sum = 0;
    const std::string word = "Nightowl";
    for (char c : word) {
      const std::size_t n = step(p, std::string(1, c), key_shown);
      typed_max = std::max(typed_max, n), typed_sum += n;
    }
    print("typed_character_bytes_max", typed_max);
    print("typed_character_bytes_mean", static_cast<double>(typed_sum) / word.size());
    print("next_field_bytes", step(p, "\r", key_shown));
    print("page_change_bytes", step(p, page_down, page_faded));
    const std::size_t page_again = step(p, page_up, page_faded);
    print("page_one_again_bytes", page_again);
    print("start_to_page_one_bytes", to_page);
    print("intro_bytes", to_page - std::min(to_page, page_again));

    if (keys > 0) {
      // Key to screen: a letter, then Backspace (the terminal's DEL) to take it away.
      std::mt19937 random(1);
      std::uniform_int_distribution<int> gap_ms(50, 150);
      // Of each key's time, how long the program waited for a CPU (other work on the machine).
      std::vector<double> ms, waiting_ms;
      for (int i = 0; i < keys; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms(random)));
        const std::size_t before = p.output().size();
        const double waited = schedstat(p.pid()).waiting;
        const auto sent = Clock::now();
        p.write_input(i % 2 == 0 ? "w" : "\x7f");
        if (!p.wait_for_more(before, 2s)) fail("a key that shows nothing", p);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        waiting_ms.push_back(1e3 * (schedstat(p.pid()).waiting - waited));
      }
      print("key_p50_ms", percentile(ms, 0.5));
      print("key_p99_ms", percentile(ms, 0.99));
      print("key_max_ms", percentile(ms, 1.0));
      print("key_waiting_for_cpu_p99_ms", percentile(waiting_ms, 0.99));
      print("key_waiting_for_cpu_max_ms", percentile(waiting_ms, 1.0));
      print("keys", ms.size());
    }
    // A lone Escape waits for the rest of a sequence that may still come, then ends the run.
    const auto escape_sent = Clock::now();
    p.write_input("\x1b");
    if (p.wait(10s) != 0) fail("Escape does not end it with status 0", p);
    print("escape_to_end_ms",
          std::chrono::duration<double, std::milli>(Clock::now() - escape_sent).count());
  }

  // A terminal that reads 7,000 bytes a second (a slow link): how much later than
  // on one that reads at once page 1 is there, at 80x24 and at 200x60.
  if (!sixel) {
    for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{200, 60}}) {
      double seconds[2] = {0, 0};
      for (const bool slow : {false, true}) {
        ChildProcess p(on_terminal(command(argv[1]), env, {.columns = columns, .rows = rows}));
        p.answer_status_requests();  // as a terminal does
        const auto start = Clock::now();
        if (slow) p.read_at_most(7000);
        const bool shown = p.wait_for("Your Handle:", slow ? 60s : to_first_page);
        if (!shown) fail("no page 1 on a slow terminal", p);
        seconds[slow] = std::chrono::duration<double>(Clock::now() - start).count();
      }
      const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
      print(("slow_page_one_late_s_" + size).c_str(), seconds[1] - seconds[0]);
    }
  }

  // SIGTERM while the terminal reads nothing and the program's writes would
  // block: to the end of the run.
  {
    std::vector<std::string> args = command(argv[1]);
    args.push_back("--skip-intro");
    ChildProcess p(on_terminal(args, env));
    if (!p.wait_for("Handle", to_first_page) || !p.wait_quiet(page_faded, 20s)) {
      fail("no page 1", p);
    }
    p.read_at_most(0);
    for (int i = 0; i < 12; ++i) {  // whole repaints, until the terminal's buffer is full
      p.write_input("\x0c");
      std::this_thread::sleep_for(40ms);
    }
    std::this_thread::sleep_for(300ms);
    const auto sent = Clock::now();
    p.signal(SIGTERM);
    if (p.wait(10s) != 0) fail("SIGTERM does not end it while it cannot write", p);
    print("sigterm_output_blocked_ms",
          std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
  }

  // The README's whole run, from the start to the end after the closing instructions.
  {
    ChildProcess p(on_terminal(command(argv[1]), env));
    to_page_one(p);
    for (std::size_t i = 0; i < readme_pages.size(); ++i) {
      step(p, readme_pages[i], i + 1 < readme_pages.size() ? page_faded : key_shown);
    }
    p.write_input(f10);
    if (!p.wait_for("Thank You For Applying", 20s)) fail("no closing instructions", p);
    if (p.wait(10s) != 0) fail("the saved run does not end with status 0", p);
    print("readme_run_bytes", p.output().size());
  }
  return 0;
}
