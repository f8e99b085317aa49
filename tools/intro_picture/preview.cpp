// Writes the title picture, four times enlarged, as a PNG in the intro's
// palette, for looking at: docs/intro-picture-4x.png.
// Usage: intro_picture_preview OUT.png

#include <png.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "intro/intro_palette.hpp"
#include "intro/intro_picture.hpp"

namespace {

constexpr int zoom = 4;
constexpr int width = kx::intro_picture_width * zoom, height = kx::intro_picture_height * zoom;

bool write_png(std::FILE* f) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) {
    auto to8 = [](int v6) { return static_cast<png_byte>((v6 << 2) | (v6 >> 4)); };
    colours[i] = {to8(kx::IntroPalette[3 * i]), to8(kx::IntroPalette[3 * i + 1]),
                  to8(kx::IntroPalette[3 * i + 2])};
  }
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  std::vector<png_byte> row(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      row[x] = kx::IntroPicture[(y / zoom) * kx::intro_picture_width + x / zoom];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: intro_picture_preview OUT.png\n";
    return 2;
  }
  std::FILE* f = std::fopen(argv[1], "wb");
  const bool written = f && write_png(f);
  if (f) std::fclose(f);
  if (!written) {
    std::cerr << "intro_picture_preview: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
