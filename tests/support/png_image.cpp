/*
 * Reads PNG files through libpng in two ways. The indexed reader uses the row-by-row interface and
 * keeps palette indices as pixels, while the RGBA reader uses the simplified interface, which
 * converts the file to 4 bytes a pixel. Both report failure through the return value, and the RGBA
 * reader sets the sizes only after the pixels have been read.
 */
#include "support/png_image.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "screen/rgb8.hpp"

namespace kx::test {

std::optional<ScreenImage> read_indexed_png(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a read error by jumping back to this point, so the structs are freed here and
  // the result is empty.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  ScreenImage image;
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  // Other kinds of PNG are refused, not converted: each byte of a row must be the palette index
  // itself.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_colorp colours = nullptr;
  int n = 0;
  png_get_PLTE(png, info, &colours, &n);
  for (int i = 0; i < n && i < 256; ++i) {
    image.palette[i] = {dac_from_8bit(colours[i].red), dac_from_8bit(colours[i].green),
                        dac_from_8bit(colours[i].blue)};
  }
  image.colours = n;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::vector<std::uint8_t> read_rgba_png(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, which is what PNG_IMAGE_SIZE allows for.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

}  // namespace kx::test
