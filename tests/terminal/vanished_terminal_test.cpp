// A terminal that goes away under the program (its other side closed, as when a
// terminal window is closed without a hang-up signal): reads and writes fail with
// EIO, and the run ends as Escape ends it, with nothing written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

class VanishedTerminal : public InTempDir {};

TEST_F(VanishedTerminal, EndsTheRunAsEscapeDoes) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 24;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  const std::string program = appgen_path();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Not the terminal's session leader: closing its other side sends no SIGHUP.
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::close(master);  // or the terminal's other side would stay open in here
    ::close(slave);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::execl(program.c_str(), program.c_str(), "--terminal", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(slave);
  // Reads what the program draws until page 1 shows, then takes the terminal away.
  std::string shown;
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (shown.find("Your Handle:") == std::string::npos &&
         std::chrono::steady_clock::now() < end) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    shown.append(buf, static_cast<std::size_t>(n));
  }
  ASSERT_NE(shown.find("Your Handle:"), std::string::npos);
  ASSERT_EQ(::write(master, "Owl", 3), 3);
  ::usleep(300'000);
  ::close(master);

  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 100 && done == 0; ++i) {
    done = ::waitpid(pid, &status, WNOHANG);
    if (done == 0) ::usleep(50'000);
  }
  if (done == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "the program did not end when its terminal went away";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(file_content("kestrix.app"));
}

}  // namespace
}  // namespace kx::test
