#pragma once
// The real executable (or a shell around it) as a child process: its standard
// input a pipe that the test writes, its output collected as it comes.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kx::test {

struct ChildResult {
  bool exited = false;  // false: ended by a signal
  int status = -1;      // exit status
  int signal = 0;
  std::string output;  // standard output and standard error
};

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::string& cwd);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Writes all of it, unless the child has stopped reading.
  void write_input(std::string_view bytes);
  void close_input();
  ChildResult wait();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string collected_;
  std::thread reader_;
  bool waited_ = false;
};

// The program under test, as the build made it.
std::string appgen_path();

}  // namespace kx::test
