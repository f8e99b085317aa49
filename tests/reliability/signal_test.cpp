// SIGTERM and SIGINT sent to the real program at any moment, above all while
// it saves: kestrix.app is afterwards either the earlier file or the whole new
// one, never a part, and no temporary file is left. SIGKILL around the save:
// the same for kestrix.app, and whatever a killed save left goes with the next
// save. Many runs at once; the moment of each comes from watching the
// directory for the save's own steps.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "os/file_system.hpp"
#include "output/application_file.hpp"
#include "platform/output_file.hpp"
#include "reliability/harness/form_model.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

const std::string earlier = "An earlier application\r\n";
const std::string script = " \x7f";  // saves the empty form

// When the signals go: at a step of the save, or at a random moment of the run.
enum class Moment {
  temporary_opened,   // the file without a name (or the named one) is made
  data_written,       // the first bytes are in it
  temporary_created,  // it has a name beside kestrix.app
  temporary_closed,   // closed, its rename being done or to come
  replaced,           // kestrix.app is the new file
  any_time,
};
constexpr std::array<Moment, 4> moments{Moment::temporary_created, Moment::data_written,
                                        Moment::temporary_closed, Moment::any_time};
constexpr std::array<Moment, 5> kill_moments{Moment::temporary_opened, Moment::data_written,
                                             Moment::temporary_created, Moment::temporary_closed,
                                             Moment::replaced};

struct Outcome {
  std::string fault;  // empty when the run left what it may
  bool saved = false;
  bool moment_seen = false;
  bool left_behind = false;  // a file beside kestrix.app before the next save
};

std::uint32_t event_of(Moment m) {
  switch (m) {
    case Moment::temporary_opened:
      return IN_OPEN;
    case Moment::data_written:
      return IN_MODIFY;
    case Moment::temporary_created:
      return IN_CREATE;
    case Moment::temporary_closed:
      return IN_CLOSE_WRITE;
    case Moment::replaced:
      return IN_MOVED_TO;
    case Moment::any_time:
      break;
  }
  return 0;
}

// Blocks until the save reaches the step, or the deadline passes. A file that
// has no name shows as "#" and its number.
bool wait_for_step(int watch, Moment m, std::chrono::steady_clock::time_point deadline) {
  const std::uint32_t mask = event_of(m);
  alignas(inotify_event) char buf[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{watch, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(watch, buf, sizeof buf);
    for (ssize_t off = 0; off < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + off);
      if ((e->mask & mask) != 0 && e->len > 0 &&
          (m == Moment::replaced) == (std::string_view(e->name) == "kestrix.app")) {
        return true;
      }
      off += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  return false;
}

// A folder of its own with the earlier kestrix.app in it, watched for the events.
struct WatchedFolder {
  explicit WatchedFolder(std::uint32_t events) {
    write_file(dir.path() / "kestrix.app", earlier);
    ::inotify_add_watch(watch, dir.path().c_str(), events);
  }
  ~WatchedFolder() { ::close(watch); }

  const TempDir dir{TempDir::Enter::no};
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
};

Outcome signal_one_run(Moment moment, unsigned seed, const std::string& expected) {
  std::mt19937 rng(seed);
  Outcome out;
  const WatchedFolder folder(IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE);
  const TempDir& dir = folder.dir;
  const int watch = folder.watch;
  {
    ChildProcess child(
        {.args = {"--headless"}, .directory = dir.path(), .errors_into_output = true});
    child.write_input(script);
    const auto start = std::chrono::steady_clock::now();
    if (moment == Moment::any_time) {
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 13'000'000));
      out.moment_seen = true;
    } else {
      out.moment_seen = wait_for_step(watch, moment, start + 60s);
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
    }
    const int signals = 1 + static_cast<int>(rng() % 3);  // an impatient user presses again
    for (int i = 0; i < signals; ++i) ::kill(child.pid(), rng() % 2 ? SIGTERM : SIGINT);
    const ChildResult r = child.finish();
    const std::string now = file_content(dir.path() / "kestrix.app").value_or("");
    out.saved = now == expected;
    const bool closing = r.output.find("Thank You For Applying") != std::string::npos;
    if (!out.saved && now != earlier) {
      out.fault = "kestrix.app is neither the earlier nor the new file";
    } else if (dir.entries() != std::vector<std::string>{"kestrix.app"}) {
      out.fault = "a file is left beside kestrix.app";
    } else if (closing != out.saved) {
      out.fault = "the closing screen does not go with the file";
    } else if (r.exited ? r.status != 0 : out.saved) {
      out.fault =
          "ended with status " + std::to_string(r.status) + ", signal " + std::to_string(r.signal);
    }
  }
  return out;
}

// The runs, each in a thread of its own, at most `at_once` of them at a time (a
// run under the sanitizers takes some 20 MiB), each given its number and the new file.
template <class OneRun>
std::vector<Outcome> side_by_side(int runs, int at_once, OneRun one_run) {
  const std::string expected = reliability::FormModel().file();
  std::vector<Outcome> outcomes(static_cast<std::size_t>(runs));
  for (int first = 0; first < runs; first += at_once) {
    std::vector<std::thread> threads;
    for (int i = first; i < std::min(runs, first + at_once); ++i) {
      threads.emplace_back(
          [&, i] { outcomes[static_cast<std::size_t>(i)] = one_run(i, expected); });
    }
    for (auto& t : threads) t.join();
  }
  return outcomes;
}

TEST(Signals, NeverLeaveAHalfWrittenFile) {
  constexpr int runs = 48;
  const std::vector<Outcome> outcomes =
      side_by_side(runs, runs, [](int i, const std::string& expected) {
        return signal_one_run(moments[i % moments.size()], 1000 + i, expected);
      });
  int at_a_step = 0, saved = 0;
  for (int i = 0; i < runs; ++i) {
    EXPECT_EQ(outcomes[i].fault, "") << "run " << i;
    at_a_step += outcomes[i].moment_seen && moments[i % moments.size()] != Moment::any_time;
    saved += outcomes[i].saved;
  }
  // Most signals must really have come during a save, or the test shows nothing.
  EXPECT_EQ(at_a_step, runs / 4 * 3);
  RecordProperty("signalled_during_a_save", at_a_step);
  RecordProperty("runs_that_saved", saved);
}

// One run killed at the moment, then a save of the next run in the same place.
Outcome kill_one_run(Moment moment, unsigned seed, const std::string& expected) {
  std::mt19937 rng(seed);
  Outcome out;
  const WatchedFolder folder(event_of(moment));
  const TempDir& dir = folder.dir;
  const int watch = folder.watch;
  {
    ChildProcess child(
        {.args = {"--headless"}, .directory = dir.path(), .errors_into_output = true});
    child.write_input(script);
    out.moment_seen = wait_for_step(watch, moment, std::chrono::steady_clock::now() + 60s);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
    child.signal(SIGKILL);
    const ChildResult r = child.finish();
    if (!out.moment_seen) {
      std::string names;
      for (const std::string& name : dir.entries()) names += " " + name;
      out.fault = "the step " + std::to_string(static_cast<int>(moment)) + " never came; " +
                  (r.exited ? "exited with " + std::to_string(r.status)
                            : "ended by signal " + std::to_string(r.signal)) +
                  "; in the folder:" + names + "; output: " + r.output;
      return out;
    }
  }
  const std::string now = file_content(dir.path() / "kestrix.app").value_or("");
  out.saved = now == expected;
  out.left_behind = dir.entries() != std::vector<std::string>{"kestrix.app"};
  OutputFile next(os::system_file_system());
  const std::string target = (dir.path() / "kestrix.app").string();
  if (!out.saved && now != earlier) {
    out.fault = "kestrix.app is neither the earlier nor the new file";
  } else if (next.open(target) != 0 || next.write_line("next") != 0 || next.close() != 0) {
    out.fault = "the next save failed";
  } else if (dir.entries() != std::vector<std::string>{"kestrix.app"}) {
    out.fault = "a file is left beside kestrix.app after the next save";
  }
  return out;
}

TEST(Kills, AroundTheSaveLeaveTheFileWholeAndNothingAfterTheNextSave) {
  constexpr int runs = 200;
  const std::vector<Outcome> outcomes =
      side_by_side(runs, runs / 2, [](int i, const std::string& expected) {
        return kill_one_run(kill_moments[i % kill_moments.size()], 2000 + i, expected);
      });
  int seen = 0, saved = 0, left = 0;
  for (int i = 0; i < runs; ++i) {
    EXPECT_EQ(outcomes[i].fault, "") << "run " << i;
    seen += outcomes[i].moment_seen;
    saved += outcomes[i].saved;
    left += outcomes[i].left_behind;
  }
  EXPECT_EQ(seen, runs);  // every kill came at its step of the save
  RecordProperty("runs_that_saved", saved);
  RecordProperty("runs_that_left_a_file_until_the_next_save", left);
}

}  // namespace
}  // namespace kx::test
