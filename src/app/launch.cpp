/*
 * Starts a run in one of two ways: on a headless host in this process, or by replacing the process
 * with the window's executable. launch picks the way; the headless one installs the quit signals,
 * sets up host and settings and passes them to run_on, which runs the program and then lets the
 * host finish. A build without KESTRIX_WINDOW_EXECUTABLE has the headless way alone.
 */
#include "app/launch.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "form/program.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/headless/headless_host.hpp"

namespace kx {

namespace {

int launch_headless() {
  HeadlessHost::Options o;
  o.virtual_clock = false;
  o.input_fd = STDIN_FILENO;
  o.console = &std::cout;
  HeadlessHost host(o);
  MachineConfig config;
  config.keys_redirected = true;  // no keyboard but standard input
  config.console_redirected = !::isatty(STDOUT_FILENO);
  return run_on(host, config);
}

#ifdef KESTRIX_WINDOW_EXECUTABLE
// Beside this executable in the build tree; in the libexec folder once installed.
std::filesystem::path window_executable() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto dir = ec ? std::filesystem::path(".") : self.parent_path();
  for (const auto& candidate : {dir / KESTRIX_WINDOW_EXECUTABLE,
                                dir / KESTRIX_LIBEXEC_FROM_BIN / KESTRIX_WINDOW_EXECUTABLE}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  // With no executable candidate the installed path is returned all the same, so that the failed
  // start has a path to name in its message.
  return dir / KESTRIX_LIBEXEC_FROM_BIN / KESTRIX_WINDOW_EXECUTABLE;
}

int launch_window(const std::vector<std::string>& argv) {
  const std::filesystem::path exe = window_executable();
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execv needs a null pointer after the last argument. The strings still belong to argv, which
  // outlives the call.
  args.push_back(nullptr);
  ::execv(exe.c_str(), args.data());
  // execv returns only when it fails, so a window that starts never gets here.
  std::cerr << "kestrix-appgen: cannot start the window (" << exe.string() << ": "
            << std::strerror(errno) << ")\nRun it with --headless to do without one.\n";
  return error::illegal_function_call;
}
#endif

}  // namespace

int run_on(Host& host, MachineConfig config) {
  Machine pc(host, config);
  Program program(pc);
  const int status = program.run();
  host.finish(pc);
  return status;
}

int launch(const CommandLine& options, const std::vector<std::string>& argv) {
#ifdef KESTRIX_WINDOW_EXECUTABLE
  if (!options.headless) return launch_window(argv);
#else
  (void)options;  // built without the window: headless is all there is
  (void)argv;
#endif
  install_quit_signals();
  return launch_headless();
}

}  // namespace kx
