/*
 * Turns the window's command-line arguments into a Win32Host, through the row that names this
 * maker.
 */
#include "hosts/win32/win32_row.hpp"

#include <iostream>

#include "hosts/common/window_options.hpp"
#include "hosts/win32/win32_host.hpp"

namespace kx {

namespace {

std::unique_ptr<HostBase> make_win32_host(const HostStart& start) {
  Win32Host::Options o;
  // Each pass hands over the arguments not yet taken and moves on by the count used, so an option
  // with a separate value advances by 2. The loop ends only because every count is at least 1.
  for (std::size_t i = 0; i < start.own_args.size();) {
    i += static_cast<std::size_t>(take_window_option(start.own_args.subspan(i), o.window).count);
  }
  o.input_fd = 0;
  o.console = &std::cout;
  o.without_display = start.without_display;
  return std::make_unique<Win32Host>(o);
}

}  // namespace

const HostRow win32_window_row{
    .name = "window",
    .option = "--window",
    .help = "in a desktop window (the default)",
    .options_title = "The window:",
    .options_help = window_options_help,
    .take_option = check_window_option,
    .default_where_it_runs = true,
    .why_not_here = nullptr,
    .last_resort = true,
    .needs_display = true,
    .executable = {},
    .make = make_win32_host,
};

}  // namespace kx
