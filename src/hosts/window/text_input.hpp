#pragma once
// Text typed into the window (UTF-8) as the PC's characters: CP437 bytes, with
// every character that the code page lacks left out.

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

std::string utf8_to_cp437(std::string_view utf8);

}  // namespace kx
