// Key-to-screen latency of the largest window on the X display: types keys
// through XTEST at random gaps and times each from the moment it is sent until
// the pixels that show it change in the X server's frame buffer.
// The window must be waiting for keys with the cursor in a field: "w" then
// BackSpace, over and over, shows a letter and takes it away again, so that
// every key changes the same few cells.
// Usage: kestrix_key_latency KEYS [SEED]. Prints "name value" lines.

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "x_screen.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using kx::bench::Area;
using kx::bench::XScreen;

void send_key(Display* d, KeySym sym) {
  const KeyCode code = XKeysymToKeycode(d, sym);
  XTestFakeKeyEvent(d, code, True, 0);
  XTestFakeKeyEvent(d, code, False, 0);
  XFlush(d);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
  std::uniform_int_distribution<int> gap_ms(100, 300);

  XScreen x;
  Display* d = x.display();
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event_base, &error_base, &major, &minor)) {
    std::fprintf(stderr, "key_latency: the X server has no XTEST\n");
    return 2;
  }
  const auto target = x.largest_window();
  if (!target) {
    std::fprintf(stderr, "key_latency: no window on the display\n");
    return 2;
  }
  const Area window = x.area_of(*target);
  XWarpPointer(d, None, *target, 0, 0, 0, 0, window.width / 2, window.height / 2);
  XSetInputFocus(d, *target, RevertToParent, CurrentTime);
  XSync(d, False);

  // Where a key shows: the cells that change for the first one.
  const auto whole_before = x.grab(window);
  send_key(d, XK_w);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Area cells = kx::bench::changed_area(window, whole_before, x.grab(window));
  if (cells.width == 0) {
    std::fprintf(stderr, "key_latency: a key changed nothing in the window\n");
    return 1;
  }
  KeySym next = XK_BackSpace;

  std::vector<double> latencies;
  int lost = 0;
  long grabs = 0;
  Clock::duration grabbing{0};
  std::vector<std::uint32_t> shown = x.grab(cells);
  for (int i = 0; i < keys; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms(random)));
    shown = x.grab(cells);  // what the last key left, once it has all arrived
    const Clock::time_point sent = Clock::now();
    send_key(d, next);
    next = next == XK_w ? XK_BackSpace : XK_w;
    const Clock::time_point give_up = sent + std::chrono::seconds(1);
    for (;;) {
      const Clock::time_point before = Clock::now();
      const std::vector<std::uint32_t> now_shown = x.grab(cells);
      const Clock::time_point after = Clock::now();
      grabbing += after - before, ++grabs;
      if (now_shown != shown) {
        latencies.push_back(std::chrono::duration<double, std::milli>(after - sent).count());
        break;
      }
      if (after > give_up) {
        ++lost;
        break;
      }
    }
  }
  if (latencies.empty()) {
    std::fprintf(stderr, "key_latency: no key showed\n");
    return 1;
  }
  std::printf("window_size %dx%d\n", window.width, window.height);
  std::printf("key_p50_ms %.2f\n", percentile(latencies, 0.50));
  std::printf("key_p99_ms %.2f\n", percentile(latencies, 0.99));
  std::printf("key_max_ms %.2f\n", percentile(latencies, 1.0));
  std::printf("keys_lost %d\n", lost);
  std::printf("grab_us %.0f\n", std::chrono::duration<double, std::micro>(grabbing).count() /
                                    static_cast<double>(grabs));
  return 0;
}
