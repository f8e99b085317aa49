#pragma once
// The graphics screen as real pixels, for a terminal that shows sixel images:
// the picture at the largest whole scale that its window holds, redrawn band
// by band as it changes. Where even scale 1 does not fit, the graphics screen
// shows as text until the terminal grows.

#include <memory>

#include "hosts/terminal/graphics_renderer.hpp"
#include "hosts/terminal/sixel_screen.hpp"
#include "hosts/terminal/terminal_reports.hpp"
#include "os/terminal.hpp"

namespace kx {

class SixelRenderer final : public GraphicsRenderer {
 public:
  SixelRenderer(CellSize cell, std::unique_ptr<GraphicsRenderer> text);

  void draw(const Machine& pc, std::string& out) override;
  void reset(TerminalSize size) override;
  const SixelLayout& layout() const { return screen_.layout(); }

 private:
  CellSize cell_;
  SixelScreen screen_{SixelLayout{}};
  std::unique_ptr<GraphicsRenderer> text_;
  bool cleared_ = false;
};

// The terminal's cell in pixels: as it reported it, else its window's pixel size
// (from the reports or the terminal driver of `fd`) shared among its cells, else
// the VT340's 10x20.
CellSize cell_size_of(const TerminalReports& reports, int fd);
// The same from the terminal driver's size, where it gives one.
CellSize cell_size_from(const TerminalReports& reports, std::optional<os::TerminalArea> area);

}  // namespace kx
