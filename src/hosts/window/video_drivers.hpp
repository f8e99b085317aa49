#pragma once
// Which of SDL's video drivers may show the window, and what to say when none can.

#include <string>

namespace kx {

// Leaves out, unless the user names a driver, the ones that show nothing at all.
void prefer_real_video_drivers();
// Why SDL's video could not start, in words for the user.
std::string video_init_failure();

}  // namespace kx
