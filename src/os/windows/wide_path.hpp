#pragma once
// The program's paths (UTF-8) as Windows' own (UTF-16), for the W calls.

#include <string>
#include <string_view>

namespace kx::os::windows {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view wide);

}  // namespace kx::os::windows
