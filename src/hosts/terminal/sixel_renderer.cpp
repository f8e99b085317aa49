#include "hosts/terminal/sixel_renderer.hpp"

#include "os/terminal.hpp"

namespace kx {

namespace {
constexpr CellSize vt340_cell{10, 20};
}

SixelRenderer::SixelRenderer(CellSize cell, std::unique_ptr<GraphicsRenderer> text)
    : cell_(cell), text_(std::move(text)) {}

void SixelRenderer::draw(const Machine& pc, std::string& out) {
  if (screen_.layout().scale == 0) {
    text_->draw(pc, out);
    return;
  }
  if (!cleared_) {
    // Whatever was on the screen goes, pictures too, before the whole picture comes;
    // black around it, as around the screen of a monitor.
    out += "\x1b[0;40m\x1b[H\x1b[2J";
    cleared_ = true;
  }
  screen_.draw(pc, out);
}

void SixelRenderer::reset(TerminalSize size) {
  screen_ = SixelScreen(fit_sixel(cell_, size.columns, size.rows));
  cleared_ = false;
  text_->reset(size);
}

CellSize cell_size_of(const TerminalReports& reports, int fd) {
  return cell_size_from(reports, os::terminal_area(fd));
}

CellSize cell_size_from(const TerminalReports& reports, std::optional<os::TerminalArea> area) {
  if (area) {
    if (const auto cell = reports.cell_size(area->columns, area->rows)) return *cell;
    if (area->width > 0 && area->height > 0) {
      if (const auto cell = real_cell(area->width / area->columns, area->height / area->rows)) {
        return *cell;
      }
    }
  } else if (reports.cell) {
    return *reports.cell;
  }
  return vt340_cell;
}

}  // namespace kx
