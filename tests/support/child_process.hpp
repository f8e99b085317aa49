#pragma once
// A program as a child process, as a user or a script starts it: arguments,
// changes to the environment, a working directory, standard input from a pipe
// that the test writes, from a file or none at all; its standard output and
// error collected as they come, its end waited for with a time limit.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace kx::test {

// The program under test, as the build made it.
std::string appgen_path();

// Standard input is a pipe: write_input fills it, close_input (or the end) closes it.
struct InputPipe {};
// Standard input is not open at all, as from a desktop launcher.
struct NoInput {};

// A path: standard input is read from that file.
using ChildInput = std::variant<InputPipe, std::filesystem::path, NoInput>;

struct ChildSetup {
  std::string program = appgen_path();       // a name without a slash is looked for on the PATH
  std::vector<std::string> args{};           // after the program's name
  std::map<std::string, std::string> env{};  // set for the child, or removed when empty
  ChildInput input{};
  std::filesystem::path directory = ".";
  bool errors_into_output = false;  // standard error goes with standard output (2>&1)
};

struct ChildResult {
  bool exited = false;  // false: ended by a signal
  int status = -1;      // exit status
  int signal = 0;
  std::string output;  // standard output (and error, when it goes there)
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildSetup& setup);
  ~ChildProcess();  // kills it if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  void signal(int sig);

  // Writes all of it, unless the child has stopped reading.
  void write_input(std::string_view bytes);
  void close_input();

  // Closes the input and waits for the end, at most `time`: the exit status, or
  // nothing when a signal ended it or it still runs.
  std::optional<int> wait(std::chrono::milliseconds time);
  // Closes the input, waits for the end (killing it once `time` is over) and
  // tells how it ended, with all it wrote.
  ChildResult finish(std::chrono::milliseconds time = std::chrono::minutes(2));

  std::string output() const;  // standard output so far
  std::string errors() const;  // standard error so far

 private:
  void collect();
  void reap(int wait_status);
  void kill_now();  // unless it has ended

  pid_t pid_ = -1;
  int input_ = -1;
  int output_fd_ = -1, errors_fd_ = -1;
  std::optional<int> wait_status_;
  mutable std::mutex mutex_;  // the collected output, written by the reader
  std::string output_, errors_;
  std::thread reader_;
};

}  // namespace kx::test
