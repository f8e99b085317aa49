// Build tool: the program's icon (drawn from the intro picture) as the desktop's
// icon files, one PNG for each size asked for, or one Windows icon file that
// holds every size asked for:
//   make_icon <size> <out.png> [<size> <out.png>]...
//   make_icon --ico <out.ico> <size>...

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/window_icon.hpp"
#include "screen/png_writer.hpp"

namespace {

// The icon of one size as PNG bytes.
std::vector<unsigned char> png_bytes(int size) {
  std::FILE* f = std::tmpfile();
  std::vector<unsigned char> bytes;
  if (f && kx::write_rgba_png(f, size, size, kx::draw_icon(size))) {
    bytes.resize(static_cast<std::size_t>(std::ftell(f)));
    std::rewind(f);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
  }
  if (f) std::fclose(f);
  return bytes;
}

void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// An icon file: its header, one entry a size, then each size as a PNG (which
// Windows takes in icon files of every size).
bool write_ico(const char* path, const std::vector<int>& sizes) {
  std::string header, images;
  put16(header, 0);  // reserved
  put16(header, 1);  // an icon
  put16(header, static_cast<unsigned>(sizes.size()));
  const unsigned first_image = 6 + 16 * static_cast<unsigned>(sizes.size());
  for (int size : sizes) {
    const std::vector<unsigned char> png = png_bytes(size);
    if (png.empty() || size > 256) return false;
    header += static_cast<char>(size == 256 ? 0 : size);  // 0 stands for 256
    header += static_cast<char>(size == 256 ? 0 : size);
    header += '\0';  // not a palette image
    header += '\0';
    put16(header, 1);   // colour planes
    put16(header, 32);  // bits a pixel
    put32(header, static_cast<unsigned>(png.size()));
    put32(header, first_image + static_cast<unsigned>(images.size()));
    images.append(png.begin(), png.end());
  }
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool written = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
                       std::fwrite(images.data(), 1, images.size(), f) == images.size();
  if (std::fclose(f) == 0 && written) return true;
  std::remove(path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--ico") == 0) {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    for (int size : sizes) {
      if (size < 16) {
        std::fprintf(stderr, "make_icon: no icon of size %d\n", size);
        return 2;
      }
    }
    if (!write_ico(argv[2], sizes)) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: make_icon <size> <out.png> [<size> <out.png>]...\n"
                 "       make_icon --ico <out.ico> <size>...\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || !kx::write_rgba_png_file(argv[i + 1], size, size, kx::draw_icon(size))) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
