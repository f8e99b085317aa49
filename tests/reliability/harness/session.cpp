#include "reliability/harness/session.hpp"

namespace kx::reliability {

namespace {
MachineConfig config_for(bool keys_redirected, FileSystem& fs, HostBase& host,
                         std::ostream& console) {
  MachineConfig c;
  c.keys_redirected = keys_redirected;
  c.console_redirected = true;  // a failure report does not wait for a key
  c.file_system = &fs;
  host.set_console(&console);
  return c;
}
}  // namespace

Session::Session(bool keys_redirected, int input_fd)
    : host(HeadlessHost::Options{.input_fd = input_fd}),
      pc(host, config_for(keys_redirected, fs, host, console)),
      program(pc) {}

}  // namespace kx::reliability
