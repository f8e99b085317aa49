#pragma once
// The system's half of os::WakeRelay (wake.hpp): a wait on quit requests and
// one input, which another thread can cut short.

#include <cstdint>

namespace kx::os {

class StandardInput;

class RelayWait {
 public:
  RelayWait();
  ~RelayWait();
  RelayWait(const RelayWait&) = delete;
  RelayWait& operator=(const RelayWait&) = delete;

  // What the wait watches for `input` (null: none), taken on the thread that reads it.
  std::intptr_t watched(StandardInput* input);
  // Blocks until the watched input or a quit request has something (true), or
  // until cut_short (false).
  bool wait(std::intptr_t watched);
  void cut_short();

 private:
  std::intptr_t own_[2] = {-1, -1};
};

}  // namespace kx::os
