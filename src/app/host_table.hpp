#pragma once
// The table of hosts: the rows that each host's folder exports
// (hosts/NAME/NAME_row.hpp), in the order that decides which one a run uses
// without an option naming it.

#include <span>
#include <string>
#include <string_view>

#include "app/command_line.hpp"
#include "hosts/common/host_row.hpp"

namespace kx {

// The rows of the hosts that this build has, in the order their defaults are tried.
std::span<const HostRow* const> host_table();
const HostRow* find_host(std::string_view name);
// The host a run uses: the one the command line names, or the first that is a
// default and can run here, or the last resort.
const HostRow& choose_host(const CommandLine& options);
// "--a or --b": the options of the hosts that need no display, for the no-display hint.
std::string options_without_display();
// "--a or --b or --c": the options of all the hosts that this build has.
std::string host_options();

}  // namespace kx
