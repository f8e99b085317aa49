#pragma once
// The program's paths (UTF-8) as Windows' own (UTF-16), for the W calls.

#include <string>
#include <string_view>

namespace kx::os::windows {

std::wstring wide(std::string_view utf8);
// A path (UTF-8, relative or absolute) as the system's full path with the
// prefix "\\?\", which the W calls take beyond MAX_PATH (260) characters; a
// device name (NUL, COM1) as the system names it.
std::wstring long_path(std::string_view utf8);
std::string utf8(std::wstring_view wide);

}  // namespace kx::os::windows
