// Reading the text cells back from the graphics screen, as a host that shows
// text does at every present.

#include <benchmark/benchmark.h>

#include "draw/page_painter.hpp"
#include "draw/title_frame.hpp"
#include "form/form_state.hpp"
#include "form/glyph_table.hpp"
#include "graphics_machine.hpp"
#include "screen/glyph_cells.hpp"

namespace kx::bench {

namespace {

// Arg 1: a page of the form with every answer at its longest; arg 0: the blank screen.
void read_all_glyph_cells(benchmark::State& state) {
  GraphicsMachine g;
  if (state.range(0) != 0) {
    FormState form;
    form.current_page = 2;
    for (int f = 0; f < slots_per_page; ++f) {
      const FieldDef& slot = FormTable[1][f];
      if (!slot.label.empty())
        form.answers[1][f].assign(static_cast<std::size_t>(slot.width - 1), 'W');
    }
    draw_title(g.pc, form_font);
    paint_page(g.pc, form_font, form.page_view());
  }
  const GlyphCellReader reader(GlyphTable, font_chars);
  GlyphCells cells;
  for (auto _ : state) {
    reader.read_all(g.pc.frame_buffer(), cells);
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * glyph_cell::count);
}
BENCHMARK(read_all_glyph_cells)->Arg(0)->Arg(1)->ArgName("page");

}  // namespace

}  // namespace kx::bench
