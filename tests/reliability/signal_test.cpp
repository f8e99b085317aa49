// SIGTERM and SIGINT sent to the real program at any moment, above all while
// it saves: kestrix.app is afterwards either the earlier file or the whole new
// one, never a part, and no temporary file is left. Many runs at once; the
// moment of each comes from watching the directory for the save's own steps.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "output/application_file.hpp"
#include "reliability/harness/form_model.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

const std::string earlier = "An earlier application\r\n";
const std::string script = " \x7f";  // saves the empty form

// When the signals go: at a step of the save, or at a random moment of the run.
enum class Moment { temporary_created, data_written, temporary_closed, any_time };
constexpr std::array<Moment, 4> moments{Moment::temporary_created, Moment::data_written,
                                        Moment::temporary_closed, Moment::any_time};

struct Outcome {
  std::string fault;  // empty when the run left what it may
  bool saved = false;
  bool moment_seen = false;
};

// Blocks until the save reaches the step, or the deadline passes.
bool wait_for_step(int watch, Moment m, std::chrono::steady_clock::time_point deadline) {
  const std::uint32_t mask = m == Moment::temporary_created ? IN_CREATE
                             : m == Moment::data_written    ? IN_MODIFY
                                                            : IN_CLOSE_WRITE;
  alignas(inotify_event) char buf[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{watch, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(watch, buf, sizeof buf);
    for (ssize_t off = 0; off < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + off);
      if ((e->mask & mask) != 0 && e->len > 0 && std::string_view(e->name) != "kestrix.app") {
        return true;
      }
      off += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  return false;
}

Outcome signal_one_run(Moment moment, unsigned seed, const std::string& expected) {
  std::mt19937 rng(seed);
  Outcome out;
  const TempDir dir(TempDir::Enter::no);
  write_file(dir.path() / "kestrix.app", earlier);
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE);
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
  ::close(watch);
  return out;
}

TEST(Signals, NeverLeaveAHalfWrittenFile) {
  constexpr int runs = 48;
  const std::string expected = reliability::FormModel().file();
  std::vector<Outcome> outcomes(runs);
  std::vector<std::thread> threads;
  for (int i = 0; i < runs; ++i) {
    threads.emplace_back(
        [&, i] { outcomes[i] = signal_one_run(moments[i % moments.size()], 1000 + i, expected); });
  }
  for (auto& t : threads) t.join();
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

}  // namespace
}  // namespace kx::test
