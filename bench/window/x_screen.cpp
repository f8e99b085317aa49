/*
 * Finds windows on the X display and reads their pixels back through the root window. A caller
 * picks a window, turns it into an area in root coordinates, grabs that area, and compares two
 * grabs to learn which part changed. All requests go over one display connection, and a window
 * that vanishes between two requests gives an empty area instead of ending the process.
 */
#include "x_screen.hpp"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kx::bench {

namespace {
// A window may go between listing it and asking about it (Wine's own windows come
// and go as a program starts): the question then fails, and that is all.
int ignore_vanished_window(Display*, XErrorEvent* e) {
  // Returning lets the failed Xlib call report failure to its caller, which area_of and grab turn
  // into an empty result. BadMatch also comes from a grab whose area reaches past the edge of the
  // screen.
  if (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch) {
    return 0;
  }
  std::fprintf(stderr, "X error %d\n", e->error_code);
  std::exit(1);
}
}  // namespace

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {
  if (!display_) {
    std::fprintf(stderr, "no X display (DISPLAY is not set or not reachable)\n");
    std::exit(2);
  }
  // The handler holds for the whole process; Xlib's default one would exit at the first vanished
  // window.
  XSetErrorHandler(ignore_vanished_window);
}

XScreen::~XScreen() {
  XCloseDisplay(display_);
}

std::set<Window> XScreen::windows() {
  std::set<Window> found;
  Window root_return = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children,
                  &count)) {
    return found;
  }
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // Must start as null: the condition below can stop before XFetchName sets it, and the XFree
    // after it tests it.
    char* name = nullptr;
    // Only a program's own windows have a title; Wine's helper windows, some of them
    // as large as the screen, have none.
    if (XGetWindowAttributes(display_, children[i], &attributes) &&
        attributes.map_state == IsViewable && XFetchName(display_, children[i], &name) && name) {
      found.insert(children[i]);
    }
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

std::optional<Window> XScreen::largest_window(const std::set<Window>& old) {
  std::optional<Window> best;
  long best_size = 0;
  for (Window w : windows()) {
    if (old.contains(w)) continue;
    const Area a = area_of(w);
    const long size = static_cast<long>(a.width) * a.height;
    // A vanished window has size 0 and so can't win; of equal sizes the first in the set's order
    // stays.
    if (size > best_size) best = w, best_size = size;
  }
  return best;
}

Area XScreen::area_of(Window w) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, w, &attributes)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

std::vector<std::uint32_t> XScreen::grab(const Area& a) {
  std::vector<std::uint32_t> pixels;
  XImage* image =
      XGetImage(display_, DefaultRootWindow(display_), a.x, a.y, static_cast<unsigned>(a.width),
                static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
  for (int y = 0; y < a.height; ++y) {
    if (image->bits_per_pixel == 32) {
      // The usual depth-24 layout: a whole row at once.
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
      // The top byte carries no colour, so it is masked off to keep it from counting as a change.
      for (int x = 0; x < a.width; ++x) pixels.push_back(row[x] & 0xFFFFFF);
      continue;
    }
    for (int x = 0; x < a.width; ++x) {
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    }
  }
  XDestroyImage(image);
  return pixels;
}

Area changed_area(const Area& a, const std::vector<std::uint32_t>& before,
                  const std::vector<std::uint32_t>& after) {
  // The bounds start inside out, so the first differing pixel sets all four, and right stays -1 if
  // there is none.
  int left = a.width, right = -1, top = a.height, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                            static_cast<std::size_t>(x);
      // A failed grab is empty, so its missing pixels are skipped and count as unchanged.
      if (i >= before.size() || i >= after.size() || before[i] == after[i]) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  // Both edges are inclusive, hence the + 1: with a at (100, 50) and changes at (3, 2) and (5, 4),
  // the result is 3x3 at (103, 52).
  return {a.x + left, a.y + top, right - left + 1, bottom - top + 1};
}

}  // namespace kx::bench
