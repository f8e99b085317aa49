/*
 * Feeds 8-bit samples to libpng row by row on an open file. Both public functions only arrange
 * their input, a palette copied into libpng's colour type or a row length of four bytes a pixel,
 * and leave the rest to write_rows. There the calls must keep libpng's order: header, palette,
 * info, rows, end.
 */
#include <png.h>

#include <array>
#include <csetjmp>

#include "screen/png_encoder.hpp"

namespace kx::png {

namespace {

// One PNG of 8-bit samples: colour_type and, for a palette image, its entries;
// rows holds height rows of bytes_per_row bytes each.
bool write_rows(std::FILE* file, int width, int height, int colour_type,
                std::span<const png_color> palette, const std::uint8_t* rows,
                std::size_t bytes_per_row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, where setjmp then gives a nonzero value. No
  // local with a destructor may live below, as the jump would skip it.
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

}  // namespace

bool encode_indexed(std::FILE* file, int width, int height, std::span<const Rgb8> palette,
                    std::span<const std::uint8_t> pixels) {
  // Fixed at 256 entries, so the palette must be no longer; only its own size is passed on.
  std::array<png_color, 256> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
  }
  return write_rows(file, width, height, PNG_COLOR_TYPE_PALETTE,
                    std::span(colours.data(), palette.size()), pixels.data(),
                    static_cast<std::size_t>(width));
}

bool encode_rgba(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba) {
  return write_rows(file, width, height, PNG_COLOR_TYPE_RGBA, {}, rgba.data(),
                    static_cast<std::size_t>(width) * 4);
}

}  // namespace kx::png
