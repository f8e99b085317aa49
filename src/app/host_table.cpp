#include "app/host_table.hpp"

#include "hosts/headless/headless_row.hpp"
#ifdef KESTRIX_TERMINAL_ROW
#include "hosts/terminal/terminal_row.hpp"
#endif
#ifdef KESTRIX_WINDOW_ROW
#include "hosts/window/window_row.hpp"
#endif
#ifdef KESTRIX_WIN32_ROW
#include "hosts/win32/win32_row.hpp"
#endif

namespace kx {

namespace {

// The window first where there is a display, then the terminal, and headless only
// when named (or as the last resort of a build without the window).
const HostRow* const rows[] = {
#ifdef KESTRIX_WINDOW_ROW
    &window_row,
#endif
#ifdef KESTRIX_WIN32_ROW
    &win32_window_row,
#endif
#ifdef KESTRIX_TERMINAL_ROW
    &terminal_row,
#endif
    &headless_row,
};

bool runs_here(const HostRow& row) {
  return !row.why_not_here || row.why_not_here().empty();
}

}  // namespace

std::span<const HostRow* const> host_table() {
  return rows;
}

const HostRow* find_host(std::string_view name) {
  for (const HostRow* row : rows) {
    if (row->name == name) return row;
  }
  return nullptr;
}

const HostRow& choose_host(const CommandLine& options) {
  if (const HostRow* named = find_host(options.host)) return *named;
  for (const HostRow* row : rows) {
    if (row->default_where_it_runs && runs_here(*row)) return *row;
  }
  // The first last resort: the window, whose report names what is missing, or in a
  // build without it headless.
  for (const HostRow* row : rows) {
    if (row->last_resort) return *row;
  }
  return *rows[0];
}

namespace {

std::string joined_options(bool with_display) {
  std::string list;
  for (const HostRow* row : rows) {
    if (row->needs_display && !with_display) continue;
    if (!list.empty()) list += " or ";
    list += row->option;
  }
  return list;
}

}  // namespace

std::string options_without_display() {
  return joined_options(false);
}

std::string host_options() {
  return joined_options(true);
}

}  // namespace kx
