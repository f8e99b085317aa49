// The drawing hot paths: one character of text, and a whole page.

#include <benchmark/benchmark.h>

#include <string_view>

#include "draw/page_painter.hpp"
#include "draw/text_renderer.hpp"
#include "form/form_state.hpp"
#include "form/glyph_table.hpp"
#include "graphics_machine.hpp"

namespace kx::bench {

namespace {

// A full row of 52 characters, so that no call wraps and every glyph shape is mixed in.
constexpr std::string_view line = "The quick brown fox jumps over the lazy dog 0123456789";

void draw_text_per_character(benchmark::State& state) {
  GraphicsMachine g;
  const auto text = line.substr(0, 52);
  for (auto _ : state) {
    draw_text(g.pc, form_font, 13, 1, text, 255);
    benchmark::DoNotOptimize(g.pc.frame_buffer().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(draw_text_per_character);

// Arg: the page; the second arg 1 fills every answer to its longest.
void paint_page_each(benchmark::State& state) {
  GraphicsMachine g;
  FormState form;
  form.current_page = static_cast<int>(state.range(0));
  if (state.range(1) != 0) {
    for (int f = 0; f < slots_per_page; ++f) {
      const FieldDef& slot = FormTable[form.current_page - 1][f];
      if (!slot.label.empty()) {
        form.answers[form.current_page - 1][f].assign(static_cast<std::size_t>(slot.width - 1),
                                                      'W');
      }
    }
  }
  for (auto _ : state) {
    paint_page(g.pc, form_font, form.page_view());
    benchmark::DoNotOptimize(g.pc.frame_buffer().data());
  }
}
BENCHMARK(paint_page_each)->ArgsProduct({{1, 2, 3, 4}, {0, 1}})->ArgNames({"page", "full"});

}  // namespace

}  // namespace kx::bench
