#pragma once
// Arguments as one Windows command line, which the C runtime of the program
// started splits back into the same arguments.

#include <string>
#include <vector>

namespace kx::os::windows {

std::wstring command_line(const std::vector<std::string>& arguments);

}  // namespace kx::os::windows
