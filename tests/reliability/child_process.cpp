/*
 * Runs a program through fork and exec, writes its standard input through one pipe and gathers its
 * output from another. A reader thread drains the output from the start, so a talkative child
 * cannot block on a full pipe while the test is still writing.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace kx::test {

std::string appgen_path() {
  return KESTRIX_APPGEN;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& cwd) {
  std::signal(SIGPIPE, SIG_IGN);  // a child that stops reading is no failure of the test
  // Built before the fork, because allocating memory in the child is not safe there; the pointers
  // borrow from argv.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int in[2], out[2];
  // Exec closes these ends in the child, while the copies made by dup2 stay open. Otherwise the
  // child would hold the write end of its own input and never see it end.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Only calls that are safe after fork until exec.
    ::signal(SIGPIPE, SIG_DFL);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  input_ = in[1];
  output_ = out[0];
  reader_ = std::thread([this] {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(output_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      collected_.append(buf, static_cast<std::size_t>(n));
    }
  });
}

ChildProcess::~ChildProcess() {
  if (!waited_) {
    ::kill(pid_, SIGKILL);
    wait();
  }
}

void ChildProcess::write_input(std::string_view bytes) {
  while (!bytes.empty() && input_ >= 0) {
    const ssize_t n = ::write(input_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ChildProcess::close_input() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

ChildResult ChildProcess::wait() {
  ChildResult r;
  close_input();
  int st = 0;
  while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
  }
  waited_ = true;
  // The thread stops at the end of the output; only after the join may collected_ be read without
  // a lock.
  if (reader_.joinable()) reader_.join();
  ::close(output_);
  r.exited = WIFEXITED(st);
  r.status = r.exited ? WEXITSTATUS(st) : -1;
  r.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
  r.output = collected_;
  return r;
}

}  // namespace kx::test
