/*
 * Tries numbered names in turn until one can be created, then writes the PNG there; a failed write
 * or close removes the file, so its number is free again.
 */
#include "screen/screenshot.hpp"

#include <cstdio>
#include <ostream>

#include "os/new_file.hpp"
#include "screen/png_writer.hpp"

namespace kx {

namespace {
constexpr int max_screenshots = 100000;
}

std::optional<std::string> save_screenshot(const ScreenImage& image, const std::string& directory) {
  for (int n = 1; n <= max_screenshots; ++n) {
    const std::string path = directory + "/screenshot-" + std::to_string(n) + ".png";
    // The name claimed as the file is made keeps two screenshots (or two programs) apart.
    bool taken = false;
    std::FILE* file = os::create_new_file(path, taken);
    if (!file) {
      // Only a name in use moves on to the next number; another failure, such as a missing
      // directory, would just repeat.
      if (taken) continue;
      return std::nullopt;
    }
    const bool written = write_png(file, image);
    if (std::fclose(file) != 0 || !written) {
      std::remove(path.c_str());
      return std::nullopt;
    }
    return path;
  }
  return std::nullopt;
}

void save_screenshot_and_say(const ScreenImage& image, std::ostream& out) {
  if (auto path = save_screenshot(image)) {
    // The default directory makes the path ./screenshot-1.png; the first two characters are
    // dropped.
    out << "kestrix-appgen: saved " << path->substr(2) << '\n';
  } else {
    out << "kestrix-appgen: could not save a screenshot in the current directory\n";
  }
}

}  // namespace kx
