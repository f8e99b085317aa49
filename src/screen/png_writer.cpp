#include "screen/png_writer.hpp"

#include <png.h>

#include <array>
#include <csetjmp>
#include <memory>

#include "screen/rgb8.hpp"

namespace kx {

namespace {

// One PNG of 8-bit samples: colour_type and, for a palette image, its entries;
// rows holds height rows of bytes_per_row bytes each.
bool write_rows(std::FILE* file, int width, int height, int colour_type,
                std::span<const png_color> palette, const std::uint8_t* rows,
                std::size_t bytes_per_row) {
  if (width <= 0 || height <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rows + static_cast<std::size_t>(y) * bytes_per_row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file) == 0;
}

template <typename Write>
bool write_file(const std::string& path, Write write) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  const bool written = write(file.get());
  if (std::fclose(file.release()) == 0 && written) return true;
  std::remove(path.c_str());  // no half-written file is left behind
  return false;
}

}  // namespace

bool write_png(std::FILE* file, const ScreenImage& image) {
  if (image.colours < 1 || image.colours > 256 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return false;
  }
  std::array<png_color, 256> colours{};
  for (int i = 0; i < image.colours; ++i) {
    const Rgb8 c = to_rgb8(image.palette[i]);
    colours[i] = {c.red, c.green, c.blue};
  }
  return write_rows(file, image.width, image.height, PNG_COLOR_TYPE_PALETTE,
                    std::span(colours.data(), static_cast<std::size_t>(image.colours)),
                    image.pixels.data(), static_cast<std::size_t>(image.width));
}

bool write_rgba_png(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    return false;
  }
  return write_rows(file, width, height, PNG_COLOR_TYPE_RGBA, {}, rgba.data(),
                    static_cast<std::size_t>(width) * 4);
}

bool write_png_file(const std::string& path, const ScreenImage& image) {
  return write_file(path, [&](std::FILE* f) { return write_png(f, image); });
}

bool write_rgba_png_file(const std::string& path, int width, int height,
                         std::span<const std::uint8_t> rgba) {
  return write_file(path, [&](std::FILE* f) { return write_rgba_png(f, width, height, rgba); });
}

}  // namespace kx
