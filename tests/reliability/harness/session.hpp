#pragma once
// One whole in-process run of the program on the headless host with the
// virtual clock and the file system in memory. Keys are handed over by
// host.on_idle whenever the program waits; when it hands over nothing, the
// input has ended.

#include <sstream>

#include "form/program.hpp"
#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"
#include "reliability/harness/memory_file_system.hpp"

namespace kx::reliability {

inline constexpr const char* app_file = "kestrix.app";

struct Session {
  // keys_redirected: input bytes (pc.feed_input) instead of keystrokes (pc.type_key).
  // input_fd: a descriptor the input bytes are read from as from standard input.
  explicit Session(bool keys_redirected, int input_fd = -1);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  int run() { return status = program.run(); }

  HeadlessHost host;
  MemoryFileSystem fs;
  std::ostringstream console;
  Machine pc;
  Program program;
  int status = -1;
};

}  // namespace kx::reliability
