// Turns a BDF bitmap font of 8x16 cells into the C++ table of the text font,
// with the font's copyright and licence notice at the top of the source.
// Usage: bdf_to_cpp FONT.bdf OUT.cpp

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bdf_to_cpp FONT.bdf OUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "bdf_to_cpp: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::array<std::array<std::uint8_t, 16>, 256> glyphs{};
  std::string line, copyright, notice;
  int ascent = 12, encoding = -1, width = 0, height = 0, xoff = 0, yoff = 0, row = -1, found = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "COPYRIGHT") {
      copyright = line.substr(10);
    } else if (key == "NOTICE") {
      notice = line.substr(7);
    } else if (key == "FONT_ASCENT") {
      words >> ascent;
    } else if (key == "ENCODING") {
      words >> encoding;
    } else if (key == "BBX") {
      words >> width >> height >> xoff >> yoff;
    } else if (key == "BITMAP") {
      row = 0;
    } else if (key == "ENDCHAR") {
      row = -1;
      if (encoding >= 0 && encoding < 256) ++found;
      encoding = -1;
    } else if (row >= 0 && encoding >= 0 && encoding < 256) {
      const int y = ascent - (height + yoff) + row;
      const unsigned bits = static_cast<unsigned>(std::stoul(key, nullptr, 16));
      if (y >= 0 && y < 16) {
        glyphs[encoding][y] = static_cast<std::uint8_t>((bits >> xoff) & 0xFF);
      }
      ++row;
    }
  }
  if (found < 200) {
    std::cerr << "bdf_to_cpp: " << argv[1] << " holds only " << found << " glyphs of 0-255\n";
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// Generated from " << argv[1] << " by bdf_to_cpp; do not edit.\n";
  out << "// Font notice: " << copyright << "\n// " << notice << "\n\n";
  out << "#include \"platform/cp437_font.hpp\"\n\nnamespace kx {\n\n";
  out << "const std::array<Glyph8x16, 256> cp437_font{{\n";
  for (const auto& g : glyphs) {
    out << "    {{";
    for (int i = 0; i < 16; ++i) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "0x%02X", g[i]);
      out << buf << (i < 15 ? ", " : "");
    }
    out << "}},\n";
  }
  out << "}};\n\n}  // namespace kx\n";
  return out ? 0 : 1;
}
