#include "hosts/common/quit_signals.hpp"

#include <csignal>

namespace kx {

namespace {
volatile std::sig_atomic_t received = 0;
extern "C" void on_quit_signal(int) {
  received = 1;
}
}  // namespace

void install_quit_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_quit_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

bool quit_signal_received() {
  return received != 0;
}

}  // namespace kx
