#pragma once
// Whether the program has something to read, or a reason to stop waiting for it.

#include "platform/machine.hpp"

namespace kx {

inline bool input_pending(const Machine& pc) {
  return pc.keyboard().has_waiting() || pc.input_waiting() > 0 || pc.input_ended() ||
         pc.quit_requested();
}

}  // namespace kx
