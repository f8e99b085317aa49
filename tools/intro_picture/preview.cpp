// Writes the title picture, four times enlarged, as a PNG in the intro's
// palette, for looking at: docs/intro-picture-4x.png.
// Usage: intro_picture_preview OUT.png

#include <iostream>

#include "intro/intro_palette.hpp"
#include "intro/intro_picture.hpp"
#include "screen/png_writer.hpp"

namespace {

// Whole-number zoom repeats each picture pixel as a 4x4 block, so the indices are copied
// unblended.
constexpr int zoom = 4;

kx::ScreenImage enlarged_picture() {
  kx::ScreenImage image;
  image.width = kx::intro_picture_width * zoom;
  image.height = kx::intro_picture_height * zoom;
  image.colours = 256;
  for (int i = 0; i < 256; ++i) {
    // The palette is a flat run of three bytes an entry, so entry 2 is read from bytes 6, 7 and 8.
    image.palette[i] = {kx::IntroPalette[3 * i], kx::IntroPalette[3 * i + 1],
                        kx::IntroPalette[3 * i + 2]};
  }
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Integer division picks the source pixel: x = 5, y = 9 reads column 1 of row 2, which is
      // index 641 in a picture 320 wide.
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          kx::IntroPicture[(y / zoom) * kx::intro_picture_width + x / zoom];
    }
  }
  return image;
}

}  // namespace

// Exits with 2 for wrong usage and 1 when the PNG cannot be written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: intro_picture_preview OUT.png\n";
    return 2;
  }
  if (!kx::write_png_file(argv[1], enlarged_picture())) {
    std::cerr << "intro_picture_preview: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
