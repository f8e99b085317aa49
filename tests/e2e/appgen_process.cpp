/*
 * Starts the executable with posix_spawn and follows it to its end. The constructor prepares
 * arguments, environment and descriptors; running() collects the exit status as soon as there is
 * one, and wait() only polls it. Once ended_ is set the child has been reaped and its pid may
 * belong to another process, so neither signal() nor the destructor uses it any more.
 */
#include "appgen_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "support/temp_dir.hpp"

extern char** environ;

namespace kx::test {

namespace {
constexpr const char* output_name = "appgen-stdout.txt";
constexpr const char* errors_name = "appgen-stderr.txt";

std::vector<std::string> child_environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // An inherited entry is dropped if its name is among the changes, so no name appears twice.
    if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

// The pointers lead into the strings passed in, which must stay alive and unchanged until the
// spawn; the closing null marks the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}
}  // namespace

AppgenProcess::AppgenProcess(const ProcessSetup& setup) : directory_(setup.directory) {
  std::vector<std::string> argv{KESTRIX_APPGEN};
  argv.insert(argv.end(), setup.args.begin(), setup.args.end());
  std::vector<std::string> env = child_environment(setup.env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they were added, so the relative names opened below are looked
  // up in the new directory.
  posix_spawn_file_actions_addchdir_np(&actions, setup.directory.c_str());
  if (setup.input_file) {
    posix_spawn_file_actions_addopen(&actions, 0, setup.input_file->c_str(), O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_addclose(&actions, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, output_name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errors_name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  auto args = pointers(argv);
  auto envp = pointers(env);
  const int rc = ::posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Throwing from the constructor means the destructor does not run, so no kill is sent for a
  // child that never started.
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

AppgenProcess::~AppgenProcess() {
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool AppgenProcess::running() {
  if (ended_) return false;
  int st = 0;
  if (::waitpid(pid_, &st, WNOHANG) == pid_) {
    ended_ = true;
    // After death by a signal status_ stays empty, which wait() passes on as nothing.
    if (WIFEXITED(st)) status_ = WEXITSTATUS(st);
    return false;
  }
  return true;
}

std::optional<int> AppgenProcess::wait(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (running()) {
    if (std::chrono::steady_clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

void AppgenProcess::signal(int sig) {
  if (!ended_) ::kill(pid_, sig);
}

std::string AppgenProcess::output() const {
  return file_content(directory_ + "/" + output_name).value_or("");
}

std::string AppgenProcess::errors() const {
  return file_content(directory_ + "/" + errors_name).value_or("");
}

}  // namespace kx::test
