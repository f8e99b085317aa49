#pragma once
// How the window's own executable makes its host: the window row of the table
// of hosts names that executable, whose main hands this over.

#include <memory>

#include "app/host_table.hpp"

namespace kx {

std::unique_ptr<HostBase> make_window_host(const CommandLine& options);

}  // namespace kx
