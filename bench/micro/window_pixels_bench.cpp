// What the window does for every frame it shows: take the frame buffer and the
// palette from the PC model, then scale them into the window's 32-bit surface,
// letterboxed in the monitor's shape: sharp at whole multiples, smooth for the rest.

#include <benchmark/benchmark.h>

#include <vector>

#include "draw/page_painter.hpp"
#include "form/form_state.hpp"
#include "form/glyph_table.hpp"
#include "graphics_machine.hpp"
#include "screen/frame_scaler.hpp"
#include "screen/screen_image.hpp"

namespace kx::bench {

namespace {

// Args: the window's width and height.
void window_pixels(benchmark::State& state) {
  GraphicsMachine g;
  FormState form;
  paint_page(g.pc, form_font, form.page_view());
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<std::uint32_t> surface(static_cast<std::size_t>(width) * height);
  const Frame32 frame{surface.data(), width, height, width};
  ScreenImage image;
  FrameScaler scaler;
  for (auto _ : state) {
    capture_screen(g.pc, image);
    const FrameScaler::ColourMap colours = colour_map(image, [](Rgb8 c) {
      return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    });
    scaler.draw(image, colours, 0, frame,
                fit_screen(width, height, image.width, image.height, vga_monitor));
    benchmark::DoNotOptimize(surface.data());
  }
}
BENCHMARK(window_pixels)->Args({960, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kx::bench
