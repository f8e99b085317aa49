/*
 * Runs a program on the far side of a pseudo-terminal and drives it through the master end. What
 * is read goes through read_some into output_, which is never cleared, so a wait for text also
 * finds what arrived before it was called. reap records the program's end in ended_; from then on
 * pid_ is neither signalled nor waited for, since the system may give the number to another
 * process. The timed waits work in short slices, so that they notice the deadline, and some of
 * them the program's end, between reads.
 */
#include "pty_process.hpp"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace kx::test {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Clamped at zero because a negative timeout would make poll wait without limit.
milliseconds left_until(Clock::time_point end) {
  return std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(end - Clock::now()));
}
}  // namespace

PtyProcess::PtyProcess(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& env, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  std::vector<char*> args;
  // The pointers lead into argv's own strings, which must stay alive until the exec.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Returns in both processes: the child gets 0 and has the new terminal, already sized, as its
  // standard streams.
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
}

PtyProcess::~PtyProcess() {
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
}

void PtyProcess::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // Any failure but an interruption drops the remaining bytes without telling the caller.
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyProcess::read_some(milliseconds time, std::size_t most) {
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(time.count())) <= 0) return false;
  char buf[4096];
  const ssize_t n = ::read(master_, buf, std::min(most, sizeof buf));
  // On a closed terminal poll returns at once, so without the pause the callers' loops would spin.
  if (n <= 0) {
    // The terminal's other side is closed: nothing more will come.
    std::this_thread::sleep_for(std::min(time, milliseconds(10)));
    return false;
  }
  output_.append(buf, static_cast<std::size_t>(n));
  return true;
}

bool PtyProcess::wait_for(std::string_view text, milliseconds time) {
  const auto end = Clock::now() + time;
  while (output_.find(text) == std::string::npos) {
    if (Clock::now() >= end) return false;
    // The end is looked for only when a read brought nothing, so output still queued is taken
    // first.
    if (!read_some(std::min(left_until(end), milliseconds(50))) && reap(false)) {
      return output_.find(text) != std::string::npos;  // it has ended
    }
  }
  return true;
}

bool PtyProcess::wait_for_more(std::size_t bytes, milliseconds time) {
  const auto end = Clock::now() + time;
  while (output_.size() <= bytes) {
    if (Clock::now() >= end) return false;
    read_some(std::min(left_until(end), milliseconds(50)));
  }
  return true;
}

bool PtyProcess::wait_quiet(milliseconds quiet, milliseconds time) {
  const auto end = Clock::now() + time;
  while (Clock::now() < end) {
    // A closed terminal counts as quiet too, since read_some then returns false.
    if (!read_some(std::min(quiet, left_until(end)))) return Clock::now() < end;
  }
  return false;
}

bool PtyProcess::reap(bool block) {
  if (ended_) return true;
  int st = 0;
  // With WNOHANG, waitpid gives 0 while the program runs. After a death by signal status_ stays
  // empty.
  if (::waitpid(pid_, &st, block ? 0 : WNOHANG) != pid_) return false;
  ended_ = true;
  if (WIFEXITED(st)) status_ = WEXITSTATUS(st);
  return true;
}

std::optional<int> PtyProcess::wait(milliseconds time) {
  const auto end = Clock::now() + time;
  while (!reap(false)) {
    if (Clock::now() >= end) return std::nullopt;
    read_some(std::min(left_until(end), milliseconds(20)));
  }
  // The program's last words may still be in the terminal's buffer after it was reaped.
  while (read_some(milliseconds(0))) {
  }
  return status_;
}

bool PtyProcess::wait_for_slowly(std::string_view text, std::size_t bytes_per_second,
                                 milliseconds time) {
  const auto start = Clock::now(), end = start + time;
  const std::size_t before = output_.size();
  while (output_.find(text) == std::string::npos) {
    if (Clock::now() >= end || reap(false)) return false;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // At 1000 bytes a second, 0.5 s allows 500 bytes; with 300 taken, the next read asks for at
    // most 200.
    const auto allowed = static_cast<std::size_t>(seconds * static_cast<double>(bytes_per_second));
    const std::size_t taken = output_.size() - before;
    if (taken >= allowed) {
      std::this_thread::sleep_for(milliseconds(5));
    } else {
      read_some(milliseconds(5), std::min<std::size_t>(allowed - taken, 512));
    }
  }
  return true;
}

std::optional<int> PtyProcess::wait_unread(milliseconds time) {
  const auto end = Clock::now() + time;
  // A program that fills the terminal's buffer blocks in its write here, as nothing empties it.
  while (!reap(false)) {
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return status_;
}

bool PtyProcess::echoes_and_edits_lines() const {
  termios t{};
  if (::tcgetattr(master_, &t) != 0) return false;
  return (t.c_lflag & ECHO) && (t.c_lflag & ICANON);
}

void PtyProcess::signal(int sig) {
  if (!ended_) ::kill(pid_, sig);
}

}  // namespace kx::test
