#pragma once
// The installed-style executable as a child process, as a user or a script
// starts it: a chosen standard input, extra environment, a working directory,
// and its standard output and error caught in files there.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kx::test {

struct ProcessSetup {
  std::vector<std::string> args;           // after the program's name
  std::map<std::string, std::string> env;  // set (or, when empty, removed) for the child
  std::optional<std::string> input_file;   // standard input from this file; none: closed
  std::string directory = ".";
};

class AppgenProcess {
 public:
  explicit AppgenProcess(const ProcessSetup& setup);
  ~AppgenProcess();  // kills it if it still runs
  AppgenProcess(const AppgenProcess&) = delete;
  AppgenProcess& operator=(const AppgenProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Waits for the end; the exit status, or nothing when it was killed or ran over the time.
  std::optional<int> wait(std::chrono::milliseconds time);
  void signal(int sig);

  std::string output() const;  // standard output
  std::string errors() const;  // standard error

 private:
  pid_t pid_ = -1;
  std::string directory_;
  std::optional<int> status_;
  bool ended_ = false;
};

}  // namespace kx::test
