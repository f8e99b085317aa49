#pragma once
// Which of SDL's video drivers may show the window, and what to say when none can.

#include <string>

namespace kx {

// Leaves out, unless the user names a driver, the ones that show nothing at all.
void prefer_real_video_drivers();
// Why SDL's video could not start, in words for the user.
std::string video_init_failure();
// The line that the failure report adds: the cause, and the options that do without.
std::string no_display_reason(const std::string& cause, const std::string& without_display);

}  // namespace kx
