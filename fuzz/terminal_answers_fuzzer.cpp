// What a terminal sends while the program starts (its answers to the
// device-attributes, status, cell-size and kitty queries, with keys among
// them), through the terminal host's start-up, layout and sixel planning, in
// process. Each input runs in bounded time (libFuzzer's -timeout) with no
// crash, overflow or leak; the answers read the same in any pieces; every
// size taken lies within a real display's; and the picture planned stays
// within its most and inside the terminal.
//
// Bytes 0-7 are the terminal driver's size (columns, rows, then the window's
// pixels, 16 bits each, as its fields hold them); byte 8 seeds how the rest is
// cut into reads (1-64 bytes each). The rest is what the terminal sends.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "form/screen_layout.hpp"
#include "fuzz_check.hpp"
#include "hosts/common/terminal_key_decoder.hpp"
#include "hosts/terminal/graphics_as_text.hpp"
#include "hosts/terminal/sixel_renderer.hpp"
#include "hosts/terminal/terminal_reports.hpp"
#include "os/terminal_bounds.hpp"
#include "support/run_fixture.hpp"

namespace {

using namespace kx;

bool real(CellSize c, int most) {
  return c.width >= 1 && c.width <= most && c.height >= 1 && c.height <= most;
}

bool same(const std::optional<CellSize>& a, const std::optional<CellSize>& b) {
  return a.has_value() == b.has_value() && (!a || (a->width == b->width && a->height == b->height));
}

// The start-up's own read loop, over a pipe that holds what the terminal sent.
TerminalReports start_up(std::string_view sent, std::string& typed) {
  static const int queries_out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int pipe[2];
  check(::pipe2(pipe, O_CLOEXEC) == 0, "no pipe");
  check(::write(pipe[1], sent.data(), sent.size()) == static_cast<ssize_t>(sent.size()),
        "the pipe took less than the input");
  ::close(pipe[1]);
  TerminalReports reports;
  {
    os::StandardInput in(pipe[0]);
    reports = ask_terminal(in, queries_out, std::chrono::seconds(2), typed);
  }
  ::close(pipe[0]);
  return reports;
}

// Page 1 on the graphics screen, made once: the picture that the sixel images show.
const Machine& page_one() {
  static test::FirstPage run;
  return *run.pc;
}

void plan_and_draw(const TerminalReports& reports, std::optional<os::TerminalArea> area) {
  const CellSize cell = cell_size_from(reports, area);
  check(real(cell, os::most_cell_pixels), "a cell of no real display");
  const TerminalSize size = area ? drawn_size(area->columns, area->rows) : TerminalSize{};
  check(size.columns <= most_drawn.columns && size.rows <= most_drawn.rows, "drawn beyond bounds");

  const GraphicsLayout text = layout_graphics(size, form_screen_layout);
  check(text.picture_left >= 0 && text.picture_left + text.picture_columns <= size.columns,
        "the text picture beyond the terminal's columns");
  check(text.picture_top >= 0 && text.picture_rows >= 1, "the text picture out of place");

  struct Nothing final : GraphicsRenderer {
    void draw(const Machine&, std::string&) override {}
    void reset(TerminalSize) override {}
  };
  SixelRenderer sixel(cell, std::make_unique<Nothing>());
  sixel.reset(size);
  const SixelLayout& l = sixel.layout();
  check(l.scale >= 0 && l.scale <= most_sixel_scale, "a sixel scale beyond its most");
  if (l.scale == 0) return;
  check((l.column - 1) * cell.width + 320 * l.scale <= size.columns * cell.width,
        "the picture beyond the terminal's width");
  check((l.row - 1) * cell.height + 200 * l.scale <= (size.rows - 1) * cell.height,
        "the picture into the last row");
  std::string out;
  sixel.draw(page_one(), out);
  check(out.size() < (std::size_t{8} << 20), "a picture of megabytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  auto field = [&](int i) { return data[2 * i] | data[2 * i + 1] << 8; };
  const auto area = os::bounded_area(field(0), field(1), field(2), field(3));
  const std::string_view sent(reinterpret_cast<const char*>(data) + 9, size - 9);

  std::string typed;
  const TerminalReports reports = start_up(sent, typed);
  check(!reports.cell || real(*reports.cell, os::most_cell_pixels), "a cell beyond bounds");
  check(!reports.text_area || real(*reports.text_area, os::most_window_pixels),
        "a text area beyond bounds");
  check(typed.size() <= sent.size() + 2, "more typed than sent");

  // The same bytes whole and in pieces: the same answers, the same keys.
  TerminalReports whole, pieces;
  ReportsPending whole_pending, pieces_pending;
  const std::string whole_typed = take_reports(sent, whole_pending, whole) + whole_pending.rest();
  std::string pieces_typed;
  unsigned seed = data[8];
  for (std::size_t at = 0; at < sent.size();) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t n = 1 + (seed >> 16) % 64;
    pieces_typed += take_reports(sent.substr(at, n), pieces_pending, pieces);
    check(pieces_pending.cut_off.size() <= longest_control_sequence, "a report held unbounded");
    at += n;
  }
  pieces_typed += pieces_pending.rest();
  check(pieces_typed == whole_typed, "keys differ with the pieces");
  check(pieces.answered == whole.answered && pieces.sixel == whole.sixel &&
            pieces.kitty_keys == whole.kitty_keys && pieces.status == whole.status &&
            pieces.terminal_type == whole.terminal_type && same(pieces.cell, whole.cell) &&
            same(pieces.text_area, whole.text_area),
        "answers differ with the pieces");

  plan_and_draw(reports, area);

  // What was typed meanwhile goes to the keys, as the host puts it back.
  TerminalKeyDecoder keys;
  std::vector<TerminalInput> out;
  keys.feed(typed, {}, out);
  keys.expire(std::chrono::seconds(1), out);
  check(!keys.deadline(), "bytes still held after every deadline");
  return 0;
}
