#pragma once
// The program's name as its windows and message boxes show it.

#include <string_view>

namespace kx {

inline constexpr std::string_view program_title = "Kestrix application generator";

}  // namespace kx
