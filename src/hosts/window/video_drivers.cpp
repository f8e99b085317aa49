#include "hosts/window/video_drivers.hpp"

#include <SDL.h>

namespace kx {

// SDL falls back to drivers that show nothing at all when there is no display;
// unless the user names a driver, leave those out so that the fault shows.
void prefer_real_video_drivers() {
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (named && *named) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    // Without a compositor to name, Wayland's library only complains on standard error.
    if (name == "wayland" && !SDL_getenv("WAYLAND_DISPLAY")) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

std::string video_init_failure() {
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (named && *named) return SDL_GetError();
  const char* x_display = SDL_getenv("DISPLAY");
  if (x_display && *x_display) return std::string("the display ") + x_display + " does not answer";
  if (!SDL_getenv("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return SDL_GetError();
}

}  // namespace kx
