#include "support/png_image.hpp"

#include <png.h>

#include <cstdio>
#include <memory>

namespace kx::test {

namespace {
std::uint8_t to8(std::uint8_t v6) {
  return static_cast<std::uint8_t>((v6 << 2) | (v6 >> 4));
}
std::uint8_t to6(std::uint8_t v8) {
  return static_cast<std::uint8_t>(v8 >> 2);
}
}  // namespace

bool write_indexed_png(const std::string& path, const IndexedImage& image) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    colours[i] = {to8(image.palette[i].red), to8(image.palette[i].green),
                  to8(image.palette[i].blue)};
  }
  png_set_PLTE(png, info, colours.data(), 256);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::optional<IndexedImage> read_indexed_png(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  IndexedImage image;
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_colorp colours = nullptr;
  int n = 0;
  png_get_PLTE(png, info, &colours, &n);
  for (int i = 0; i < n && i < 256; ++i) {
    image.palette[i] = {to6(colours[i].red), to6(colours[i].green), to6(colours[i].blue)};
  }
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

IndexedImage screen_image(const Machine& pc) {
  IndexedImage image;
  image.width = Machine::screen_width;
  image.height = Machine::screen_height;
  image.pixels.assign(pc.frame_buffer().begin(), pc.frame_buffer().end());
  image.palette = pc.palette();
  return image;
}

}  // namespace kx::test
