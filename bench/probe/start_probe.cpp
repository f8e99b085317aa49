// Time from start to the first intro frame of a process without a display:
// starts the program with a silent pipe on standard input and watches
// /proc/PID/syscall until the process first sleeps, which it does first in
// the wait for the tick after its first frame. Then ends it with
// SIGTERM, as a quit request, and reports the peak resident memory so far.
// Usage: kestrix_start_probe RUNS PROGRAM [ARGS...]. Prints "name value" lines.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Syscalls that sleep, with the index of the argument that holds the timeout,
// where a value of 0 means a look that does not sleep.
struct Sleeper {
  long number;
  int timeout_arg;
};
constexpr Sleeper sleepers[] = {
    {7, 2},    // poll: milliseconds
    {271, 2},  // ppoll: timespec pointer
    {35, 0},   // nanosleep
    {230, 2},  // clock_nanosleep
    {23, 4},   // select
    {270, 4},  // pselect6
    {232, 3},  // epoll_wait
    {281, 3},  // epoll_pwait
};

bool sleeping(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
  std::string first;
  if (!(f >> first) || first == "running") return false;
  const long number = std::strtol(first.c_str(), nullptr, 10);
  for (const Sleeper& s : sleepers) {
    if (s.number != number) continue;
    std::string arg;
    for (int i = 0; i <= s.timeout_arg; ++i) f >> arg;
    return std::strtoll(arg.c_str(), nullptr, 16) != 0;
  }
  return false;
}

long peak_rss_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

struct Sample {
  double ms;
  long rss_kib;
};

Sample one_run(char** command) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) std::exit(2);
  const Clock::time_point started = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_fds[0], STDIN_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    ::execv(command[0], command);
    std::_Exit(127);
  }
  ::close(pipe_fds[0]);
  const Clock::time_point give_up = started + std::chrono::seconds(5);
  while (!sleeping(pid) && Clock::now() < give_up) {
  }
  const Sample s{std::chrono::duration<double, std::milli>(Clock::now() - started).count(),
                 peak_rss_kib(pid)};
  ::kill(pid, SIGTERM);
  ::close(pipe_fds[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kestrix_start_probe RUNS PROGRAM [ARGS...]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> times;
  long rss = 0;
  for (int i = 0; i < runs; ++i) {
    const Sample s = one_run(argv + 2);
    times.push_back(s.ms);
    rss = std::max(rss, s.rss_kib);
  }
  std::sort(times.begin(), times.end());
  std::printf("start_median_ms %.2f\n", times[times.size() / 2]);
  std::printf("start_max_ms %.2f\n", times.back());
  std::printf("start_peak_rss_kib %ld\n", rss);
  return 0;
}
