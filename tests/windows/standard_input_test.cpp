// Standard input on Windows: what kind each source is, and its bytes through
// the reading thread exactly as they were sent, waking the wait as they come.
#include "os/standard_input.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "os/wake.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// A pipe whose read end is a C runtime descriptor, as a redirected standard input is.
struct Pipe {
  Pipe() {
    HANDLE read_end = nullptr;
    EXPECT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(read_end), _O_RDONLY | _O_BINARY);
  }
  ~Pipe() {
    close_writer();
    _close(descriptor);
  }
  void send(const std::string& bytes) {
    DWORD n = 0;
    WriteFile(write_end, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  }
  void close_writer() {
    if (write_end) CloseHandle(write_end);
    write_end = nullptr;
  }
  HANDLE write_end = nullptr;
  int descriptor = -1;
};

// Everything until the end, waiting between reads; gives up after many wakes.
std::string read_to_end(os::StandardInput& input) {
  std::string got;
  for (int wakes = 0; !input.ended() && wakes < 1000; ++wakes) {
    os::wait_for_wake({.input = &input}, 5s);
    char buf[64];
    while (const std::size_t n = input.read_now(buf)) got.append(buf, n);
  }
  return got;
}

TEST(WindowsStandardInput, KindsOfInput) {
  Pipe pipe;
  EXPECT_EQ(os::input_kind(pipe.descriptor), os::InputKind::pipe_or_file);

  TempDir dir;
  write_file("keys.txt", "abc");
  const int file = _open("keys.txt", _O_RDONLY | _O_BINARY);
  EXPECT_EQ(os::input_kind(file), os::InputKind::pipe_or_file);
  _close(file);

  // The null device is a character device, as a console is; _isatty says yes to both.
  const int null = _open("NUL", _O_RDONLY);
  EXPECT_EQ(os::input_kind(null), os::InputKind::none);
  _close(null);

  EXPECT_EQ(os::input_kind(-1), os::InputKind::none);
}

TEST(WindowsStandardInput, BytesArriveAsSentCrAndCtrlZIncluded) {
  Pipe pipe;
  // More than a pipe holds: the writer waits for the reading thread.
  const std::string sent = std::string("a\r\nb\x1a") + '\0' + "\xff\x7f" + std::string(70000, 'x');
  std::thread writer([&] {
    pipe.send(sent);
    pipe.close_writer();
  });
  os::StandardInput input(pipe.descriptor);
  EXPECT_EQ(read_to_end(input), sent);
  writer.join();
  EXPECT_TRUE(input.ended());
}

TEST(WindowsStandardInput, BytesSentLaterWakeAWaitWithNoTimeout) {
  Pipe pipe;
  os::StandardInput input(pipe.descriptor);
  char buf[8];
  EXPECT_EQ(input.read_now(buf), 0u);  // nothing yet, and no end
  EXPECT_FALSE(input.ended());
  std::thread writer([&] {
    std::this_thread::sleep_for(50ms);
    pipe.send("k");
  });
  std::size_t n = 0;
  while (n == 0) {
    os::wait_for_wake({.input = &input}, std::nullopt);
    n = input.read_now(buf);
  }
  writer.join();
  EXPECT_EQ(std::string(buf, n), "k");
  pipe.close_writer();
  EXPECT_EQ(read_to_end(input), "");
  EXPECT_TRUE(input.ended());
}

// The relay that wakes an event loop of its own: once a watch, when bytes come.
TEST(WindowsStandardInput, BytesWakeTheRelayOnceAWatch) {
  Pipe pipe;
  os::StandardInput input(pipe.descriptor);
  std::mutex mutex;
  std::condition_variable changed;
  int wakes = 0;
  const auto reach = [&](int n, std::chrono::milliseconds time) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, time, [&] { return wakes >= n; });
  };
  os::WakeRelay relay([&] {
    std::lock_guard lock(mutex);
    ++wakes;
    changed.notify_all();
  });
  relay.watch(&input);
  EXPECT_FALSE(reach(1, 100ms));
  pipe.send("k");
  EXPECT_TRUE(reach(1, 5s));
  EXPECT_FALSE(reach(2, 100ms)) << "once a watch";
}

TEST(WindowsStandardInput, TheNullDeviceHasEndedFromTheStart) {
  const int null = _open("NUL", _O_RDONLY);
  os::StandardInput input(null);
  EXPECT_TRUE(input.ended());
  os::wait_for_wake({.input = &input}, 0ns);  // only looks
  _close(null);
}

}  // namespace
}  // namespace kx::test
