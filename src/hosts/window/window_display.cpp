#include "hosts/window/window_display.hpp"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/program_title.hpp"

namespace kx {

namespace {

// Where the window opens: the first display, as SDL's own centring takes it.
constexpr int first_display = 0;

// The client area's top left that centres it in the usable area, its frame too:
// SDL's own centring takes the whole display, panels and all. SDL places the
// client area; the frame goes around it.
SDL_Point centred(PixelSize client, int top, int left, int bottom, int right) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(first_display, &r) != 0) {
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
  }
  return {r.x + std::max(0, (r.w - client.width - left - right) / 2) + left,
          r.y + std::max(0, (r.h - client.height - top - bottom) / 2) + top};
}

}  // namespace

WindowDisplay::WindowDisplay(const WindowOptions& options, Aspect aspect, PixelSize client)
    : aspect_(aspect) {
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const SDL_Point at = centred(client, 0, 0, 0, 0);
  window_ = SDL_CreateWindow(std::string(program_title).c_str(), at.x, at.y, client.width,
                             client.height, flags);
  if (!window_) throw std::runtime_error(SDL_GetError());
  const PixelSize smallest = smallest_client(default_dpi);
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  set_icon(options);
  // Black until the program shows its first screen.
  shown_.width = Machine::screen_width;
  shown_.height = Machine::screen_height;
  shown_.pixels.assign(Machine::frame_size, 0);
  shown_.colours = 1;
}

PixelSize WindowDisplay::usable_area() {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(first_display, &r) != 0) return {};
  return {r.w, r.h};
}

void WindowDisplay::resize(PixelSize client) {
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  SDL_SetWindowSize(window_, client.width, client.height);
  const SDL_Point at = centred(client, top, left, bottom, right);
  SDL_SetWindowPosition(window_, at.x, at.y);
}

std::optional<PixelSize> WindowDisplay::frame() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return std::nullopt;
  return PixelSize{left + right, top + bottom};
}

void WindowDisplay::set_icon(const WindowOptions& options) {
  const int n = options.icon_size;
  // The icon must be square RGBA, so 64 pixels a side needs 64 * 64 * 4 = 16384 bytes; anything
  // else leaves the window without one.
  if (n <= 0 || options.icon_rgba.size() != static_cast<std::size_t>(n) * n * 4) return;
  // This surface borrows the pixels of options, so it must not outlive them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(options.icon_rgba.data()), n, n, 32, 4 * n, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);  // SDL keeps a copy
  SDL_FreeSurface(icon);
}

WindowDisplay::~WindowDisplay() {
  // The window surface is not freed here, as it belongs to the window.
  if (staging_) SDL_FreeSurface(staging_);
  SDL_DestroyWindow(window_);
}

int WindowDisplay::refresh_rate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 0;
}

void WindowDisplay::show(ScreenImage& image) {
  std::swap(shown_, image);
  redraw();
}

void WindowDisplay::redraw() {
  // Fetched anew each time, since a resize invalidates the earlier surface.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface->format->BytesPerPixel == 4) {
    draw_into(surface);
  } else {
    // A staging surface of the old size cannot be reused after a resize.
    if (staging_ && (staging_->w != surface->w || staging_->h != surface->h)) {
      SDL_FreeSurface(staging_);
      staging_ = nullptr;
    }
    if (!staging_) {
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (!staging_) return;
    }
    draw_into(staging_);
    SDL_BlitSurface(staging_, nullptr, surface, nullptr);
  }
  SDL_UpdateWindowSurface(window_);
}

void WindowDisplay::draw_into(SDL_Surface* surface) {
  const FrameScaler::ColourMap colours = colour_map(
      shown_, [&](Rgb8 c) { return SDL_MapRGB(surface->format, c.red, c.green, c.blue); });
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // SDL's pitch is in bytes and the frame's in pixels: 2560 bytes make 640.
  const Frame32 frame{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch / 4};
  scaler_.draw(shown_, colours, black, frame,
               fit_screen(surface->w, surface->h, shown_.width, shown_.height, aspect_));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

bool WindowDisplay::set_fullscreen(bool full) {
  const bool done = SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  redraw();
  return done;
}

}  // namespace kx
