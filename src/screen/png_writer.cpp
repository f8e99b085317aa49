/*
 * Checks an image's sizes, then hands its samples to the PNG backend, which relies on those
 * checks. The two path functions open the file through write_file and run the matching stream
 * function inside it, so both kinds of PNG share one rule for closing and removing.
 */
#include "screen/png_writer.hpp"

#include <array>
#include <memory>

#include "screen/png_encoder.hpp"
#include "screen/rgb8.hpp"

namespace kx {

namespace {

template <typename Write>
bool write_file(const std::string& path, Write write) {
  // Closes the file if write throws; otherwise release() below takes it back, so it is closed just
  // once.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  const bool written = write(file.get());
  // The close stands first in the test, so that it happens even after a failed write and before
  // the removal.
  if (std::fclose(file.release()) == 0 && written) return true;
  std::remove(path.c_str());  // no half-written file is left behind
  return false;
}

}  // namespace

bool write_png(std::FILE* file, const ScreenImage& image) {
  // The cast makes the product a std::size_t; a 320x200 image needs exactly 64000 indices.
  if (image.width <= 0 || image.height <= 0 || image.colours < 1 || image.colours > 256 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return false;
  }
  std::array<Rgb8, 256> colours{};
  for (int i = 0; i < image.colours; ++i) colours[i] = to_rgb8(image.palette[i]);
  return png::encode_indexed(file, image.width, image.height,
                             std::span(colours.data(), static_cast<std::size_t>(image.colours)),
                             image.pixels);
}

bool write_rgba_png(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    return false;
  }
  return png::encode_rgba(file, width, height, rgba);
}

bool write_png_file(const std::string& path, const ScreenImage& image) {
  return write_file(path, [&](std::FILE* f) { return write_png(f, image); });
}

bool write_rgba_png_file(const std::string& path, int width, int height,
                         std::span<const std::uint8_t> rgba) {
  return write_file(path, [&](std::FILE* f) { return write_rgba_png(f, width, height, rgba); });
}

}  // namespace kx
