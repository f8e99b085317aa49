// Time from start to the first intro frame in a window: starts the program on
// the X display and watches for its window, then for the red of the title
// picture's first band in the window's top part. Then ends it with SIGTERM.
// Usage: kestrix_window_start RUNS PROGRAM [ARGS...]. Prints "name value" lines.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "x_screen.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using kx::bench::Area;
using kx::bench::XScreen;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The first band's logo is drawn in reds; nothing else at the top is.
bool shows_red(const std::vector<std::uint32_t>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) {
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    return r > 96 && g < 32 && b < 32;
  });
}

struct Sample {
  double window_ms = -1, frame_ms = -1;
};

Sample one_run(XScreen& x, char** command) {
  const auto before = x.windows();
  const Clock::time_point started = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(command[0], command);
    std::_Exit(127);
  }
  Sample s;
  const Clock::time_point give_up = started + std::chrono::seconds(10);
  while (Clock::now() < give_up) {
    const auto w = x.largest_window(before);
    if (!w) continue;
    if (s.window_ms < 0) s.window_ms = ms_since(started);
    Area top = x.area_of(*w);
    top.height /= 4;
    if (top.width > 0 && top.height > 0 && shows_red(x.grab(top))) {
      s.frame_ms = ms_since(started);
      break;
    }
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kestrix_window_start RUNS PROGRAM [ARGS...]\n");
    return 2;
  }
  XScreen x;
  std::vector<double> windows, frames;
  for (int i = 0, runs = std::max(1, std::atoi(argv[1])); i < runs; ++i) {
    const Sample s = one_run(x, argv + 2);
    if (s.window_ms >= 0) windows.push_back(s.window_ms);
    if (s.frame_ms >= 0) frames.push_back(s.frame_ms);
  }
  std::printf("window_median_ms %.1f\n", median(windows));
  std::printf("first_frame_median_ms %.1f\n", median(frames));
  std::printf("first_frame_max_ms %.1f\n",
              frames.empty() ? -1 : *std::max_element(frames.begin(), frames.end()));
  return 0;
}
