/*
 * Writes a screen image as a palette PNG under the first free numbered name in a directory.
 * save_screenshot claims the name and owns the file; write_png only fills the stream it is given.
 * A file that could not be completed is unlinked, so a returned path names a fully written image.
 */
#include "hosts/window/screenshot.hpp"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csetjmp>

namespace kx {

namespace {
constexpr int max_screenshots = 100000;
}

bool write_png(std::FILE* file, const ScreenImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so a failure in any later png call also ends in
  // this clean-up.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 256> colours{};
  // An image may have at most 256 colours, the size of this array and the limit of 8-bit indices.
  for (int i = 0; i < image.colours; ++i) {
    const Rgb& c = image.palette[i];
    colours[i] = {dac_to_8bit(c.red), dac_to_8bit(c.green), dac_to_8bit(c.blue)};
  }
  png_set_PLTE(png, info, colours.data(), image.colours);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing brings out write errors that stdio's buffer would still hide.
  return std::fflush(file) == 0;
}

std::optional<std::string> save_screenshot(const ScreenImage& image, const std::string& directory) {
  for (int n = 1; n <= max_screenshots; ++n) {
    const std::string path = directory + "/screenshot-" + std::to_string(n) + ".png";
    // Claiming the name with O_EXCL keeps two screenshots (or two programs) apart.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    // On success the stream owns the descriptor, and fclose closes both.
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
      ::close(fd);
      ::unlink(path.c_str());
      return std::nullopt;
    }
    const bool written = write_png(file, image);
    // fclose stands first so that the file is closed even when writing failed.
    if (std::fclose(file) != 0 || !written) {
      ::unlink(path.c_str());
      return std::nullopt;
    }
    return path;
  }
  return std::nullopt;
}

}  // namespace kx
