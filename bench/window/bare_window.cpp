// The least an SDL2 program with our kind of window does: a window, a renderer,
// one 320x200 streaming texture drawn over the whole window, presented again
// on every key. What it costs is the floor that the program's window is
// measured against; that it shows each key is what makes it a fair baseline
// for the latency probe too.
// Usage: kestrix_bare_window WIDTH HEIGHT [RENDERER [HINT=VALUE...]]: RENDERER
// as SDL names them (software, opengl; "" for SDL's own choice), and the SDL
// hints that the program's window sets, by their names (SDL_FRAMEBUFFER_ACCELERATION=0).

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int width = 320, height = 200;

// A key shows as one text cell changing colour, as the program shows a typed letter.
void fill(SDL_Texture* texture, std::uint32_t cell_argb) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < width; ++x) {
      const bool in_cell = x >= 90 && x < 96 && y >= 96 && y < 104;
      row[x] = in_cell ? cell_argb : 0xFF000000;
    }
  }
  SDL_UnlockTexture(texture);
}

}  // namespace

int main(int argc, char** argv) {
  const int window_width = argc > 1 ? std::atoi(argv[1]) : 960;
  const int window_height = argc > 2 ? std::atoi(argv[2]) : 720;
  if (argc > 3 && argv[3][0] != '\0') SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[3]);
  for (int i = 4; i < argc; ++i) {
    const std::string hint = argv[i];
    const auto equals = hint.find('=');
    if (equals != std::string::npos) {
      SDL_SetHint(hint.substr(0, equals).c_str(), hint.substr(equals + 1).c_str());
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, window_width, window_height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, width, height)
                                  : nullptr;
  if (!texture) return 1;
  constexpr std::array<std::uint32_t, 2> colours{0xFFAA0000, 0xFF5555FF};
  std::size_t shown = 0;
  for (bool running = true; running;) {
    fill(texture, colours[shown]);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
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
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
