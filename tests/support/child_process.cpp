#include "support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

extern char** environ;

namespace kx::test {

std::string appgen_path() {
  return KESTRIX_APPGEN;
}

namespace {

// A descriptor above the standard ones, closed in children.
int above_standard(int fd) {
  // F_DUPFD_CLOEXEC gives the lowest free number from 3 up: a raw 0 becomes 3 or more, and the 0
  // is then closed.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  if (moved < 0) throw std::runtime_error("fcntl failed");
  return moved;
}

// A pipe whose ends are above the standard descriptors, which a test runner may
// have left closed: the child's descriptors 0-2 are then never one of them.
void make_pipe(int (&fds)[2]) {
  int raw[2];
  if (::pipe2(raw, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  for (int i = 0; i < 2; ++i) fds[i] = above_standard(raw[i]);
}

// The -1 makes a second call harmless, as when close_input is followed by the destructor.
void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::vector<std::string> child_environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // A changed name is dropped here whatever its new value, and the loop below adds back only the
    // non-empty ones: TERM="" removes TERM, TERM=dumb replaces it.
    if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

// The result points into the strings, so they must stay alive and unchanged until the spawn; the
// null ends the list, as exec requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// posix_spawnp, one start at a time, each seen to reach its exec. Under an
// emulator (the ARM builds' tests under qemu-user) a child of a process with many
// threads now and then hangs for good in the emulator's fork, before it runs the
// program, its signals still blocked: such a start is ended and made again. The
// exec closes a pipe that only this start's child holds, as no other start runs.
int spawn_running(pid_t& pid, const char* file, const posix_spawn_file_actions_t* actions,
                  const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
  static std::mutex one_at_a_time;
  const std::lock_guard lock(one_at_a_time);
  constexpr auto hung = std::chrono::seconds(20);
  for (int start = 1;; ++start) {
    int ran[2];
    make_pipe(ran);
    const int rc = ::posix_spawnp(&pid, file, actions, attributes, argv, envp);
    ::close(ran[1]);
    // Readable at its end: the child ran its exec, or died before it.
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + hung;
    while (rc == 0 && !ended && std::chrono::steady_clock::now() < deadline) {
      pollfd p{ran[0], POLLIN, 0};
      ended = ::poll(&p, 1, 1000) > 0;
    }
    ::close(ran[0]);
    if (rc != 0 || ended || start == 3) return rc;
    std::fprintf(stderr, "%s did not start within %lld s: started again\n", file,
                 static_cast<long long>(hung.count()));
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace

ChildSetup on_terminal(const std::vector<std::string>& command,
                       const std::map<std::string, std::string>& env, PseudoTerminal terminal) {
  // at(0) throws on an empty command, before begin() + 1 is formed.
  return {.program = command.at(0),
          .args = {command.begin() + 1, command.end()},
          .env = env,
          .errors_into_output = true,
          .terminal = terminal};
}

ChildProcess::ChildProcess(const ChildSetup& setup) {
  std::signal(SIGPIPE, SIG_IGN);  // a child that stops reading is no failure of the test
  std::vector<std::string> argv{setup.program};
  argv.insert(argv.end(), setup.args.begin(), setup.args.end());
  std::vector<std::string> env = child_environment(setup.env);
  const std::string directory = setup.directory.string();
  // Named from where the test stands, not from the child's directory.
  std::string input_file;
  if (const auto* path = std::get_if<std::filesystem::path>(&setup.input)) {
    input_file = std::filesystem::absolute(*path).string();
  }

  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  std::string terminal_name;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (setup.terminal) {
    // The test's side of the terminal is both the input and the output.
    terminal_ = true;
    winsize size{};
    size.ws_col = static_cast<unsigned short>(setup.terminal->columns);
    size.ws_row = static_cast<unsigned short>(setup.terminal->rows);
    size.ws_xpixel = static_cast<unsigned short>(setup.terminal->x_pixels);
    size.ws_ypixel = static_cast<unsigned short>(setup.terminal->y_pixels);
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      throw std::runtime_error("openpty failed");
    }
    out[0] = above_standard(master);
    out[1] = above_standard(slave);
    in[1] = ::fcntl(out[0], F_DUPFD_CLOEXEC, 3);
    char name[256];
    if (::ttyname_r(out[1], name, sizeof name) != 0) throw std::runtime_error("ttyname failed");
    terminal_name = name;
    if (setup.terminal->session_leader) {
      // A new session, and opening the terminal in it makes it the session's own.
      flags |= POSIX_SPAWN_SETSID;
      posix_spawn_file_actions_addopen(&actions, 0, terminal_name.c_str(), O_RDWR, 0);
    } else {
      posix_spawn_file_actions_adddup2(&actions, out[1], 0);
    }
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
  } else {
    if (std::holds_alternative<InputPipe>(setup.input)) make_pipe(in);
    make_pipe(out);
    if (in[0] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    } else if (!input_file.empty()) {
      posix_spawn_file_actions_addopen(&actions, 0, input_file.c_str(), O_RDONLY, 0);
    } else {
      posix_spawn_file_actions_addclose(&actions, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  }
  if (!setup.errors_into_output) make_pipe(err);
  make_pipe(stop_);

  if (setup.errors_into_output) {
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  } else {
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  }
  // The child starts with no signal blocked and SIGPIPE as a program expects it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, pipe_signal;
  sigemptyset(&none);
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
  posix_spawnattr_setflags(&attributes, flags);
  auto args = pointers(argv);
  auto envp = pointers(env);
  const int rc =
      spawn_running(pid_, argv[0].c_str(), &actions, &attributes, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close_fd(in[0]);
  close_fd(out[1]);
  close_fd(err[1]);
  input_ = in[1];
  output_fd_ = out[0];
  errors_fd_ = err[0];
  if (rc != 0) {
    close_fd(input_);
    close_fd(output_fd_);
    close_fd(errors_fd_);
    throw std::runtime_error("cannot start " + argv[0] + " in " + directory + ": " +
                             std::strerror(rc));
  }
  reader_ = std::thread([this] { collect(); });
}

ChildProcess::~ChildProcess() {
  kill_now();
  close_input();
  close_fd(stop_[0]);
  close_fd(stop_[1]);
}

void ChildProcess::kill_now() {
  if (wait_status_) return;
  ::kill(pid_, SIGKILL);
  int st = 0;
  while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
  }
  reap(st);
}

// Reads both streams until the child and all that share its descriptors have
// closed them, or until told to stop (a terminal stays open while anything
// holds it: then what is there is read, and no more).
void ChildProcess::collect() {
  pollfd streams[3] = {{output_fd_, POLLIN, 0}, {errors_fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  std::string* into[2] = {&output_, &errors_};
  char buf[4096];
  bool stopping = false;
  // Held to a rate: as much as it allows now.
  bool limited = false;
  const auto allowed_now = [&] {
    std::lock_guard lock(mutex_);
    limited = rate_.has_value();
    if (!rate_) return sizeof buf;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - rate_since_).count();
    const auto allowed = static_cast<std::size_t>(seconds * static_cast<double>(*rate_));
    return allowed > read_since_ ? std::min(sizeof buf, allowed - read_since_) : 0;
  };
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    // Or, when it allows nothing, a look for the stop a little later.
    std::size_t most = allowed_now();
    if (most == 0 && !stopping) {
      pollfd stop{stop_[0], POLLIN, 0};
      if (::poll(&stop, 1, 5) > 0) stopping = true;
      continue;
    }
    const int ready = ::poll(streams, stopping ? 2 : 3, stopping ? 0 : (limited ? 5 : -1));
    if (ready == 0 && !stopping) continue;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (!stopping && streams[2].revents != 0) stopping = true;
    // The rate may have been set while poll waited (a stall begun with nothing to read).
    if (!stopping && (most = allowed_now()) == 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      const ssize_t n = ::read(streams[i].fd, buf, most == 0 ? sizeof buf : most);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        streams[i].fd = -1;  // poll passes over negative descriptors; a terminal gives EIO
        continue;
      }
      std::lock_guard lock(mutex_);
      const std::size_t from = into[i]->size();
      into[i]->append(buf, static_cast<std::size_t>(n));
      read_since_ += static_cast<std::size_t>(n);
      if (i == 0 && terminal_) answer_requests(*into[i], from);
      output_changed_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  reading_ = false;
  output_changed_.notify_all();
}

// The requests of those it answers that end in what was read after the first
// `old` bytes, answered in the order in which they came, as a terminal answers them.
void ChildProcess::answer_requests(const std::string& output, std::size_t old) {
  struct Answer {
    std::string_view request, answer;
    const std::atomic<bool>& on;
  };
  const Answer answers[] = {{"\x1b[5n", "\x1b[0n", answer_status_},
                            {"\x1b[>c", "\x1b[>41;351;0c", answer_attributes_},
                            {"\x1b[c", "\x1b[?62;22c", answer_attributes_}};
  for (std::size_t from = 0;;) {
    const Answer* first = nullptr;
    std::size_t at = std::string::npos;
    for (const Answer& a : answers) {
      if (!a.on) continue;
      const std::size_t overlap = a.request.size() - 1;
      const std::size_t found =
          output.find(a.request, std::max(from, old > overlap ? old - overlap : 0));
      if (found < at) at = found, first = &a;
    }
    if (!first) return;
    [[maybe_unused]] const auto w = ::write(input_, first->answer.data(), first->answer.size());
    from = at + 1;
  }
}

void ChildProcess::stop_reading() {
  if (stop_[1] >= 0) {
    const char b = 0;
    [[maybe_unused]] ssize_t n = ::write(stop_[1], &b, 1);
  }
  // joinable allows repeated calls, as when close_terminal is followed by reap.
  if (reader_.joinable()) reader_.join();
}

void ChildProcess::reap(int wait_status) {
  wait_status_ = wait_status;
  // The modes must be read before output_fd_ is closed below; later questions get this stored
  // answer.
  if (terminal_) ended_echoing_ = echoes_and_edits_lines();
  if (terminal_) {
    stop_reading();
  } else if (reader_.joinable()) {
    // On pipes this lasts until the last holder of the writing ends has closed them, so the output
    // is complete.
    reader_.join();
  }
  close_fd(output_fd_);
  close_fd(errors_fd_);
}

bool ChildProcess::running() {
  if (wait_status_) return false;
  int st = 0;
  if (::waitpid(pid_, &st, WNOHANG) != pid_) return true;
  reap(st);
  return false;
}

void ChildProcess::signal(int sig) {
  // A reaped pid may already belong to another process.
  if (!wait_status_) ::kill(pid_, sig);
}

void ChildProcess::write_input(std::string_view bytes) {
  while (!bytes.empty() && input_ >= 0) {
    const ssize_t n = ::write(input_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// From a process of its own, which is killed wherever it is (a write to a raw
// terminal that nobody reads blocks, even once the child has gone).
void ChildProcess::write_without_end(const std::string& first, char again) {
  stop_writing();
  std::vector<std::string> argv{"sh", "-c",  "printf '%s' \"$1\"; exec tr '\\0' \"$2\" </dev/zero",
                                "sh", first, std::string(1, again)};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_, 1);
  auto args = pointers(argv);
  const int rc = spawn_running(writer_, "sh", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error(std::string("cannot start sh: ") + std::strerror(rc));
}

void ChildProcess::stop_writing() {
  if (writer_ < 0) return;
  ::kill(writer_, SIGKILL);
  while (::waitpid(writer_, nullptr, 0) < 0 && errno == EINTR) {
  }
  writer_ = -1;
}

void ChildProcess::close_input() {
  stop_writing();
  close_fd(input_);
}

void ChildProcess::close_terminal() {
  stop_reading();
  close_input();
  close_fd(output_fd_);
}

bool ChildProcess::wait_for(std::string_view text, std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  return output_changed_.wait_for(lock, time, [&] {
    return output_.find(text) != std::string::npos || !reading_;
  }) && output_.find(text) != std::string::npos;
}

bool ChildProcess::wait_for_more(std::size_t bytes, std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  // The end of the output does not cut this wait short.
  return output_changed_.wait_for(lock, time, [&] { return output_.size() > bytes; });
}

bool ChildProcess::wait_quiet(std::chrono::milliseconds quiet, std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  std::unique_lock lock(mutex_);
  for (;;) {
    const std::size_t size = output_.size();
    const auto quiet_until = std::chrono::steady_clock::now() + quiet;
    // Gives up as soon as the quiet span cannot fit: with quiet 200 ms and time 1000 ms, output at
    // 850 ms gives false at once.
    if (quiet_until > end) return false;
    if (!output_changed_.wait_until(lock, quiet_until, [&] { return output_.size() != size; })) {
      return true;
    }
  }
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds time) {
  // What is written without end goes on until the end, as such a terminal's does.
  if (writer_ < 0) close_input();
  const auto end = std::chrono::steady_clock::now() + time;
  while (running()) {
    if (std::chrono::steady_clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close_input();
  if (!WIFEXITED(*wait_status_)) return std::nullopt;
  return WEXITSTATUS(*wait_status_);
}

ChildResult ChildProcess::finish(std::chrono::milliseconds time) {
  wait(time);
  // Does nothing if the child has ended; otherwise it sets wait_status_, which the lines below
  // dereference. A child killed here gives status -1 and signal SIGKILL.
  kill_now();
  ChildResult r;
  r.exited = WIFEXITED(*wait_status_);
  r.status = r.exited ? WEXITSTATUS(*wait_status_) : -1;
  r.signal = WIFSIGNALED(*wait_status_) ? WTERMSIG(*wait_status_) : 0;
  r.output = output();
  return r;
}

std::string ChildProcess::output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

void ChildProcess::read_at_most(std::optional<std::size_t> bytes_per_second) {
  std::lock_guard lock(mutex_);
  rate_ = bytes_per_second;
  // Count and clock restart together, so no allowance carries over from an earlier rate.
  rate_since_ = std::chrono::steady_clock::now();
  read_since_ = 0;
}

bool ChildProcess::echoes_and_edits_lines() const {
  if (ended_echoing_) return *ended_echoing_;
  termios t{};
  if (output_fd_ < 0 || ::tcgetattr(output_fd_, &t) != 0) return false;
  return (t.c_lflag & ECHO) && (t.c_lflag & ICANON);
}

std::string ChildProcess::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

}  // namespace kx::test
