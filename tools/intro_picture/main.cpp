// Draws the title picture and writes it as the initialiser of IntroPicture:
// 22720 palette indices, 20 to a line.
// Usage: intro_picture OUT.inc

#include <fstream>
#include <iostream>

#include "canvas.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: intro_picture OUT.inc\n";
    return 2;
  }
  kx::intro_tool::Canvas canvas;
  kx::intro_tool::draw_logo(canvas);
  kx::intro_tool::draw_subtitle(canvas);
  kx::intro_tool::draw_tagline(canvas);

  std::ofstream out(argv[1]);
  out << "// Drawn by tools/intro_picture; do not edit.\n";
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    out << static_cast<int>(canvas.pixels[i]) << (i % 20 == 19 ? ",\n" : ",");
  }
  out << "\n";
  if (!out) {
    std::cerr << "intro_picture: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
