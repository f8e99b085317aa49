// Build tool: the program's icon (drawn from the intro picture) as the desktop's
// icon files, one PNG for each size asked for:
//   make_icon <size> <out.png> [<size> <out.png>]...

#include <cstdio>
#include <cstdlib>

#include "app/window_icon.hpp"
#include "screen/png_writer.hpp"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: make_icon <size> <out.png> [<size> <out.png>]...\n");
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
