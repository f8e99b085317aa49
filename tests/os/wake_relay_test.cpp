// The wake relay, which wakes an event loop of its own (the SDL window's) for
// standard input and quit requests: once a watch, only for what it watches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <mutex>

#include "os/quit_requests.hpp"
#include "os/standard_input.hpp"
#include "os/wake.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// Counts the relay's wakes, for a test to wait on.
struct Wakes {
  bool reach(int n, std::chrono::milliseconds time) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, time, [&] { return count >= n; });
  }
  void add() {
    std::lock_guard lock(mutex);
    ++count;
    changed.notify_all();
  }
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;
};

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  void send(const char* byte) { EXPECT_EQ(::write(fds[1], byte, 1), 1); }
  int fds[2];
};

TEST(WakeRelay, WakesOnceAWatchForTheInputItWatches) {
  Pipe a, b;
  os::StandardInput first(a.fds[0]), second(b.fds[0]);
  Wakes wakes;
  os::WakeRelay relay([&] { wakes.add(); });
  relay.watch(&first);
  EXPECT_FALSE(wakes.reach(1, 100ms)) << "nothing has come";
  relay.watch(&second);  // while it waits on the first
  a.send("x");
  EXPECT_FALSE(wakes.reach(1, 100ms)) << "the first is no longer watched";
  b.send("y");
  EXPECT_TRUE(wakes.reach(1, 5s));
  EXPECT_FALSE(wakes.reach(2, 100ms)) << "once a watch, though the byte is still unread";
  relay.watch(&second);
  EXPECT_TRUE(wakes.reach(2, 5s)) << "watched again: the unread byte";
}

// Run alone (CTest runs each test in a process of its own): the request stays.
TEST(WakeRelay, AQuitRequestWakesIt) {
  os::watch_quit_requests();
  Wakes wakes;
  os::WakeRelay relay([&] { wakes.add(); });
  relay.watch(nullptr);
  EXPECT_FALSE(wakes.reach(1, 100ms));
  std::raise(SIGTERM);
  EXPECT_TRUE(wakes.reach(1, 5s));
}

}  // namespace
}  // namespace kx::test
