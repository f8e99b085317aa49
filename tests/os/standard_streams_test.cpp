// A standard stream closed at the start: its number stays taken, so that no file
// the program opens gets it, and writing to standard output still fails as on
// a closed descriptor, which the program then says on standard error.
#include "os/standard_streams.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace kx::test {
namespace {

// In a child of its own, which may close its standard streams: its exit status
// is 0 when all went as it should, otherwise the number of the check that failed.
int in_a_child(int (*checks)()) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(checks());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(StandardStreams, AClosedOneKeepsItsNumberAndFailsAsClosed) {
  EXPECT_EQ(in_a_child([] {
              ::close(0);
              ::close(1);
              os::keep_standard_streams();
              const int file = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
              if (file <= 2) return 1;  // a file took a standard stream's number
              char c = 0;
              if (::write(1, "x", 1) != -1 || errno != EBADF) return 2;
              if (::read(0, &c, 1) != -1 || errno != EBADF) return 3;
              if (::write(2, "", 0) != 0) return 4;  // standard error, open, is left alone
              return 0;
            }),
            0);
}

}  // namespace
}  // namespace kx::test
