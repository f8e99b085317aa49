#include "app/host_table.hpp"

#include <cstdlib>
#include <iostream>

#include "form/glyph_table.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "os/terminal.hpp"

namespace kx {

namespace {

std::unique_ptr<HostBase> make_headless(const CommandLine&) {
  return std::make_unique<HeadlessHost>(
      HeadlessHost::Options{.virtual_clock = false, .input_fd = 0, .console = &std::cout});
}

std::unique_ptr<HostBase> make_terminal(const CommandLine& options) {
  TerminalHost::Options o;
  o.glyphs = GlyphTable;
  o.chars = font_chars;
  o.graphics = options.terminal_graphics == "sixel"  ? TerminalGraphics::sixel
               : options.terminal_graphics == "text" ? TerminalGraphics::text
                                                     : TerminalGraphics::automatic;
  return std::make_unique<TerminalHost>(o);
}

#ifdef KESTRIX_WINDOW_EXECUTABLE
constexpr bool window_built = true;
#else
constexpr bool window_built = false;  // then headless is all there is
#endif

constexpr HostRow rows[] = {
#ifdef KESTRIX_WINDOW_EXECUTABLE
    {.name = "window",
     .option = "--window",
     .help = "in a desktop window (the default where there is a display)",
     .rule = DefaultRule::with_display,
     .last_resort = true,
     .executable = KESTRIX_WINDOW_EXECUTABLE,
     .make = nullptr},
#endif
    {.name = "terminal",
     .option = "--terminal",
     .help = "in the terminal on standard input and output (the\n"
             "default without a display when both are a terminal)",
     .rule = DefaultRule::with_terminal,
     .last_resort = false,
     .executable = {},
     .make = make_terminal},
    {.name = "headless",
     .option = "--headless",
     .help = "without a display; keys from standard input (from a\n"
             "pipe or a file every byte is one key), and the end of\n"
             "the input ends the program",
     .rule = DefaultRule::never,
     .last_resort = !window_built,
     .executable = {},
     .make = make_headless},
};

bool has_display() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

bool rule_holds(DefaultRule rule) {
  switch (rule) {
    case DefaultRule::with_display:
      return has_display();
    case DefaultRule::with_terminal:
      return os::is_terminal(0) && os::is_terminal(1);
    case DefaultRule::never:
      break;
  }
  return false;
}

}  // namespace

std::span<const HostRow> host_table() {
  return rows;
}

const HostRow* find_host(std::string_view name) {
  for (const HostRow& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

const HostRow& choose_host(const CommandLine& options) {
  if (const HostRow* named = find_host(options.host)) return *named;
  for (const HostRow& row : rows) {
    if (rule_holds(row.rule)) return row;
  }
  for (const HostRow& row : rows) {
    if (row.last_resort) return row;
  }
  return rows[0];
}

std::string options_without_display() {
  std::string list;
  for (const HostRow& row : rows) {
    if (row.rule == DefaultRule::with_display) continue;
    if (!list.empty()) list += " or ";
    list += row.option;
  }
  return list;
}

}  // namespace kx
