#pragma once
// A program in a pseudo-terminal of the test's own, as a person's terminal runs
// it: the test types into it and reads what it sends to the screen. Every wait
// is bounded.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::test {

class PtyProcess {
 public:
  // Runs argv[0] (found on the PATH) with `env` set on top of the test's environment,
  // in a terminal of `columns` x `rows`.
  PtyProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             int columns = 80, int rows = 24);
  ~PtyProcess();  // kills it if it still runs
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }
  void type(std::string_view bytes);
  // Reads until what it sent contains `text` (from the start of the run); false after `time`.
  bool wait_for(std::string_view text, std::chrono::milliseconds time);
  // Reads until it has sent more than `bytes` in all; false after `time`.
  bool wait_for_more(std::size_t bytes, std::chrono::milliseconds time);
  // Reads until it has sent nothing for `quiet`; false when that does not happen within `time`.
  bool wait_quiet(std::chrono::milliseconds quiet, std::chrono::milliseconds time);
  // Waits for its end, reading what it sends; the exit status, or nothing when it was
  // killed by a signal or did not end in time.
  std::optional<int> wait(std::chrono::milliseconds time);
  void signal(int sig);
  const std::string& output() const { return output_; }

  // As a slow terminal reads: until what it sent contains `text`, taking at most
  // `bytes_per_second`; false after `time`.
  bool wait_for_slowly(std::string_view text, std::size_t bytes_per_second,
                       std::chrono::milliseconds time);
  // As a terminal that reads nothing (a stalled link, a paused pane): waits for
  // its end without reading; the exit status, or nothing.
  std::optional<int> wait_unread(std::chrono::milliseconds time);
  // The terminal's modes now, as the program left them.
  bool echoes_and_edits_lines() const;

 private:
  // Reads what is there within `time`, at most `most` bytes; false when nothing came.
  bool read_some(std::chrono::milliseconds time, std::size_t most = 4096);
  bool reap(bool block);

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
  bool ended_ = false;
  std::optional<int> status_;
};

}  // namespace kx::test
