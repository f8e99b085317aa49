#pragma once
// The intro: loads the palette that the whole program draws in, and builds the
// title picture at the top of the screen in three bands, paced by the clock tick.

#include "platform/machine.hpp"

namespace kx {

void play_intro(Machine& pc);

// The intro's end at once, for a run that skips it: its palette and its whole
// picture, as the last frame of play_intro leaves them, with no tick waited.
void show_intro_end(Machine& pc);

}  // namespace kx
