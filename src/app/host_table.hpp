#pragma once
// The hosts that the program can run on, one row each: what picks a host on
// the command line, when it is the default, and how it is made. Adding a host
// is its folder under src/hosts and one row here (host_table.cpp).

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/command_line.hpp"
#include "hosts/common/host_base.hpp"

namespace kx {

// When a host is the one used without an option naming a host.
enum class DefaultRule {
  never,          // only when its option names it
  with_display,   // when a desktop display is there (DISPLAY or WAYLAND_DISPLAY)
  with_terminal,  // when standard input and output are both a terminal
};

struct HostRow {
  std::string_view name;
  std::string_view option;  // the command-line option that picks it
  std::string_view help;    // what --help says of the option
  DefaultRule rule = DefaultRule::never;
  // Used when no default rule holds, so that its own report says what is missing.
  bool last_resort = false;
  // The executable of its own that the host runs in (started from beside this one or
  // from the libexec folder), so that its libraries load only when it is wanted;
  // empty: it runs in this one.
  std::string_view executable;
  // Makes the host for a run in this executable; null where it runs in its own.
  std::unique_ptr<HostBase> (*make)(const CommandLine&) = nullptr;
};

using MakeHost = std::unique_ptr<HostBase> (*)(const CommandLine&);

// The rows of the hosts that this build has, in the order their default rules are tried.
std::span<const HostRow> host_table();
const HostRow* find_host(std::string_view name);
// The host a run uses: the one the command line names, or the first whose default
// rule holds, or the last resort.
const HostRow& choose_host(const CommandLine& options);
// "--a or --b": the options of the hosts that need no display, for the no-display hint.
std::string options_without_display();

}  // namespace kx
