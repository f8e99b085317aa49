// What os/quit_requests.hpp and os/wake.hpp promise, on a page: a page gets no
// quit requests (closing its tab ends everything at once) and has no standard
// input, so a wait is a wait until the timeout or the page's next event, with
// the page's thread given back meanwhile. (Its files are the page's downloads,
// page_file_system.cpp; the rest of a page's operating system is emscripten's
// POSIX layer: src/os/CMakeLists.txt.)
#include <cmath>

#include "hosts/browser/page_bridge.hpp"
#include "os/quit_requests.hpp"
#include "os/wake.hpp"

namespace kx::os {

void watch_quit_requests() {}

bool quit_requested() {
  return false;
}

void wait_for_wake(const WakeSources& /*sources*/,
                   std::optional<std::chrono::nanoseconds> timeout) {
  kx_page_wait_for_event(
      timeout ? std::ceil(std::chrono::duration<double, std::milli>(*timeout).count()) : -1.0);
}

}  // namespace kx::os
