#pragma once
// A program as a child process, as a user or a script starts it: arguments,
// changes to the environment, a working directory, standard input from a pipe
// that the test writes, from a file or none at all, or standard input and
// output on a pseudo-terminal of the test's own as a person's terminal runs it;
// its standard output and error collected as they come, its end waited for
// with a time limit. The one way the tests and benchmarks start a program.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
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

// Standard input and output (and error, with errors_into_output) on a
// pseudo-terminal of this size, which write_input types into.
struct PseudoTerminal {
  int columns = 80, rows = 24;
  int x_pixels = 0, y_pixels = 0;  // the window's size in pixels, as the terminal driver has it
  // The child leads a session with the terminal as its controlling terminal, as
  // a terminal window's shell does: when the terminal goes, it gets SIGHUP.
  // Otherwise it only reads and writes it, and a terminal that goes gives EIO.
  bool session_leader = true;
};

struct ChildSetup {
  std::string program = appgen_path();       // a name without a slash is looked for on the PATH
  std::vector<std::string> args{};           // after the program's name
  std::map<std::string, std::string> env{};  // set for the child, or removed when empty
  ChildInput input{};
  std::filesystem::path directory = ".";
  bool errors_into_output = false;           // standard error goes with standard output (2>&1)
  std::optional<PseudoTerminal> terminal{};  // in place of `input` and the output pipe
};

// A command line (the program first) on a terminal, as a person's terminal runs
// it, with `env` set on top of the test's environment; standard error there too.
ChildSetup on_terminal(const std::vector<std::string>& command,
                       const std::map<std::string, std::string>& env, PseudoTerminal terminal = {});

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

  // Writes all of it, unless the child has stopped reading; on a terminal, types it.
  void write_input(std::string_view bytes);
  // Writes `first`, then `again` over and over as fast as the child takes it,
  // until the input is closed or the child has ended (wait, finish): a
  // terminal that never stops sending, also while the program ends.
  void write_without_end(const std::string& first, char again);
  void close_input();
  // Takes the terminal away, as when its window is closed: its other side is
  // closed and nothing more of the output is read.
  void close_terminal();

  // Until the output (from the start of the run) contains `text`; false when
  // `time` passes or the child's output ends first.
  bool wait_for(std::string_view text, std::chrono::milliseconds time);
  // Until the output is longer than `bytes`; false after `time`.
  bool wait_for_more(std::size_t bytes, std::chrono::milliseconds time);
  // Until nothing has come for `quiet`; false when that does not happen within `time`.
  bool wait_quiet(std::chrono::milliseconds quiet, std::chrono::milliseconds time);

  // Closes the input (once the child has ended, where write_without_end writes
  // to it) and waits for the end, at most `time`: the exit status, or nothing
  // when a signal ended it or it still runs.
  std::optional<int> wait(std::chrono::milliseconds time);
  // Closes the input, waits for the end (killing it once `time` is over) and
  // tells how it ended, with all it wrote.
  ChildResult finish(std::chrono::milliseconds time = std::chrono::minutes(2));

  std::string output() const;  // standard output so far
  std::string errors() const;  // standard error so far

  // On a terminal: reads its output no faster than this, as a slow link does
  // (0: reads nothing, as a stalled link or a paused pane); nothing: at once.
  void read_at_most(std::optional<std::size_t> bytes_per_second);
  // On a terminal: answers each status request (CSI 5 n) as a terminal does,
  // when it reads the request, that is, once it has read all that came before;
  // with false, from now on ignores them, as a terminal that stops answering.
  void answer_status_requests(bool answer = true) { answer_status_ = answer; }
  // On a terminal: answers the primary and secondary device attributes queries
  // (CSI c, CSI > c) in the same way, as a terminal of VT220 features and ANSI
  // colours does (with tmux's type, 41).
  void answer_device_attributes(bool answer = true) { answer_attributes_ = answer; }
  // On a terminal: whether it echoes and edits lines, as the program left it
  // (its modes as they were when the child ended, once it has).
  bool echoes_and_edits_lines() const;

 private:
  void collect();
  void answer_requests(const std::string& output, std::size_t old);
  void stop_reading();
  void reap(int wait_status);
  void kill_now();      // unless it has ended
  void stop_writing();  // ends write_without_end's writer

  pid_t pid_ = -1;
  int input_ = -1;
  int output_fd_ = -1, errors_fd_ = -1;
  int stop_[2] = {-1, -1};  // written to end the reader before the output ends
  bool terminal_ = false;
  std::optional<int> wait_status_;
  mutable std::mutex mutex_;  // the collected output, written by the reader
  std::condition_variable output_changed_;
  std::string output_, errors_;
  bool reading_ = true;
  // The reading rate, and what has been read since it was set.
  std::optional<std::size_t> rate_;
  std::chrono::steady_clock::time_point rate_since_;
  std::size_t read_since_ = 0;
  std::atomic<bool> answer_status_ = false, answer_attributes_ = false;
  std::optional<bool> ended_echoing_;
  std::thread reader_;
  pid_t writer_ = -1;  // write_without_end's
};

}  // namespace kx::test
