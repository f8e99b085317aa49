#include "hosts/win32/win32_row.hpp"

#include "hosts/common/window_options.hpp"
#include "hosts/win32/win32_host.hpp"

namespace kx {

namespace {

std::unique_ptr<HostBase> make_win32_host(const HostStart& start) {
  return std::make_unique<Win32Host>(window_host_options(start));
}

}  // namespace

const HostRow win32_window_row =
    window_host_row("in a desktop window (the default)", nullptr, {}, make_win32_host);

}  // namespace kx
