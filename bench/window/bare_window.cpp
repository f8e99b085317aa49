// The least an SDL2 program with our kind of window does: a window of the
// given size whose own surface is drawn into by the CPU, with no GPU renderer,
// updated again on every key. What it costs is the floor that the program's
// window is measured against; that it shows each key (one text cell changes
// colour) makes it a baseline for the latency probe too.
// Usage: kestrix_bare_window WIDTH HEIGHT [HINT=VALUE...], with the SDL hints
// that the program's window sets, by their names (SDL_FRAMEBUFFER_ACCELERATION=0).

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The cell that a key changes, as a part of the window: where row 13, column 16 lies.
void draw(SDL_Window* window, std::uint32_t cell_rgb) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->format->BytesPerPixel != 4) return;
  const int x0 = surface->w * 90 / 320, x1 = surface->w * 96 / 320;
  const int y0 = surface->h * 96 / 200, y1 = surface->h * 104 / 200;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const bool in_cell = x >= x0 && x < x1 && y >= y0 && y < y1;
      row[x] = in_cell ? cell_rgb : 0;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 1 ? std::atoi(argv[1]) : 960;
  const int height = argc > 2 ? std::atoi(argv[2]) : 720;
  for (int i = 3; i < argc; ++i) {
    const std::string hint = argv[i];
    const auto equals = hint.find('=');
    if (equals != std::string::npos) {
      SDL_SetHint(hint.substr(0, equals).c_str(), hint.substr(equals + 1).c_str());
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (!window) return 1;
  constexpr std::array<std::uint32_t, 2> colours{0xAA0000, 0x5555FF};
  std::size_t shown = 0;
  for (bool running = true; running;) {
    draw(window, colours[shown]);
    SDL_Event e;
    if (SDL_WaitEvent(&e) == 0) break;
    do {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN) {
        if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
        shown = 1 - shown;
      }
    } while (SDL_PollEvent(&e));
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
