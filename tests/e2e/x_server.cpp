#include "x_server.hpp"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace kx::test {

using namespace std::chrono_literals;

namespace {
constexpr auto start_timeout = 10s;
constexpr auto xdotool_timeout = 30s;
}  // namespace

bool on_path(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

XServer::XServer(const std::string& screen) {
  // Xvfb picks a free display itself and writes its number, then a newline, to
  // the descriptor we give it: its standard output. It keeps what a test sets on
  // the root window when that client goes, as a desktop's server does.
  try {
    server_ = std::make_unique<ChildProcess>(ChildSetup{
        .program = "Xvfb",
        .args = {"-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp", "-noreset"},
        .input = std::filesystem::path("/dev/null")});
  } catch (const std::runtime_error&) {
    return;
  }
  const auto end = std::chrono::steady_clock::now() + start_timeout;
  while (std::chrono::steady_clock::now() < end && server_->running()) {
    const std::string out = server_->output();
    if (const auto newline = out.find('\n'); newline != std::string::npos) {
      if (newline > 0) display_ = ":" + out.substr(0, newline);
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
}

XServer::~XServer() {
  if (server_) {
    server_->signal(SIGTERM);
    server_->wait(start_timeout);
  }
}

std::optional<std::string> XServer::xdotool(const std::string& args) const {
  // The shell splits the arguments, so callers can quote a text with blanks; exec then puts
  // xdotool in the shell's place.
  ChildProcess x({.program = "/bin/sh",
                  .args = {"-c", "exec xdotool " + args},
                  .env = {{"DISPLAY", display_}},
                  .input = NoInput{}});
  const ChildResult r = x.finish(xdotool_timeout);
  if (!r.exited || r.status != 0) return std::nullopt;
  return r.output;
}

}  // namespace kx::test
