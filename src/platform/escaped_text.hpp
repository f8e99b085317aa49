#pragma once
// Text from outside the program (an argument, a file name, the environment, the
// system's reason for a failure) as a message quotes it. A control character
// in it would act on the terminal that shows the message (set its title, clear
// its screen, move its cursor), so each of its bytes shows as \xNN, and so does
// each byte that is not UTF-8 (a lone 0x9B is CSI to a terminal of 8-bit
// controls). Everything else stays as it came.

#include <string>
#include <string_view>

namespace kx {

std::string escape_controls(std::string_view text);

}  // namespace kx
