#pragma once
// What the program shows when it runs in-process on the headless host with the
// same keys: the screens that the real executable's window must show too.

#include <string>
#include <string_view>
#include <vector>

#include "hosts/window/screen_image.hpp"
#include "platform/key_code.hpp"

namespace kx::test {

using Keys = std::vector<KeyStroke>;

// The keystrokes that typing the text gives.
Keys typed(std::string_view text);
Keys operator+(Keys a, const Keys& b);

struct InProcessRun {
  // The screen at each wait for a key; at wait i the keys of step i are typed.
  std::vector<ScreenImage> waits;
  ScreenImage last;         // the screen at the end
  std::string application;  // kestrix.app, empty when none was written
  std::string console;      // standard output
};

InProcessRun run_in_process(const std::vector<Keys>& steps);

}  // namespace kx::test
