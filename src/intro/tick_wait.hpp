#pragma once
// The intro's pace: one clock tick at a time.

#include "platform/machine.hpp"

namespace kx {

// Returns at the next tick: as soon as the low byte of the tick counter differs
// from the one read first (a wrap at midnight counts like any tick).
void wait_tick(Machine& pc);

}  // namespace kx
