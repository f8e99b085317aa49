// What hosts/common/quit_signals.hpp promises, on a page: a page gets no
// signals (closing its tab ends everything at once) and has no standard input,
// so a sleep until input is a sleep until the timeout or the page's next event,
// with the page's thread given back meanwhile.
#include <cmath>

#include "hosts/browser/page_bridge.hpp"
#include "hosts/common/quit_signals.hpp"

namespace kx {

void install_quit_signals() {}

bool quit_signal_received() {
  return false;
}

void sleep_until_input(int /*fd*/, std::optional<std::chrono::nanoseconds> timeout) {
  kx_page_wait_for_event(
      timeout ? std::ceil(std::chrono::duration<double, std::milli>(*timeout).count()) : -1.0);
}

}  // namespace kx
