#include "screen/screenshot.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ostream>

#include "screen/png_writer.hpp"

// Only Windows tells a binary file from a text file, and only POSIX has close-on-exec.
#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace kx {

namespace {
constexpr int max_screenshots = 100000;
}

std::optional<std::string> save_screenshot(const ScreenImage& image, const std::string& directory) {
  for (int n = 1; n <= max_screenshots; ++n) {
    const std::string path = directory + "/screenshot-" + std::to_string(n) + ".png";
    // Claiming the name with O_EXCL keeps two screenshots (or two programs) apart.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
      ::close(fd);
      ::unlink(path.c_str());
      return std::nullopt;
    }
    const bool written = write_png(file, image);
    if (std::fclose(file) != 0 || !written) {
      ::unlink(path.c_str());
      return std::nullopt;
    }
    return path;
  }
  return std::nullopt;
}

void save_screenshot_and_say(const ScreenImage& image, std::ostream& out) {
  if (auto path = save_screenshot(image)) {
    out << "kestrix-appgen: saved " << path->substr(2) << '\n';
  } else {
    out << "kestrix-appgen: could not save a screenshot in the current directory\n";
  }
}

}  // namespace kx
