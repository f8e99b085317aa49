#pragma once
// The intro: loads the palette that the whole program draws in, and builds the
// title picture at the top of the screen in three bands, paced by the clock tick.

#include "platform/machine.hpp"

namespace kx {

void play_intro(Machine& pc);

}  // namespace kx
