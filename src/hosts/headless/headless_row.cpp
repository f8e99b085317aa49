/*
 * Describes the headless host to the table of hosts and supplies the function that makes it.
 */
#include "hosts/headless/headless_row.hpp"

#include <iostream>

#include "hosts/headless/headless_host.hpp"

namespace kx {

namespace {

std::unique_ptr<HostBase> make_headless(const HostStart&) {
  // The virtual clock is on by default and must be turned off here, or waits would jump ahead
  // instead of lasting. The start argument goes unused, as this row takes no options of its own.
  return std::make_unique<HeadlessHost>(HeadlessHost::Options{
      .virtual_clock = false, .input_fd = 0, .console = &std::cout, .errors = &std::cerr});
}

}  // namespace

const HostRow headless_row{
    .name = "headless",
    .option = "--headless",
    .help =
        "without a display; keys from standard input (from a\n"
        "pipe or a file every byte is one key), and the end of\n"
        "the input ends the program",
    .options_title = {},
    .options_help = {},
    .take_option = nullptr,
    .default_where_it_runs = false,
    .why_not_here = nullptr,  // it runs anywhere
    .last_resort = true,      // after the window, where there is one
    .needs_display = false,
    .executable = {},
    .make = make_headless,
};

}  // namespace kx
