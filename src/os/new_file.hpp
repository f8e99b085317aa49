#pragma once
// A file made under a name that no file has yet: the name is claimed in the
// same step as the file is made, so that two savers (of this program or
// another) never write into the same file. For the screenshots
// (screen/screenshot.cpp), which take the first free name.

#include <cstdio>
#include <string>

namespace kx::os {

// Makes the file at `path` and opens it for writing bytes; null when it cannot
// be made, with `taken` set when that is because the name is taken already.
std::FILE* create_new_file(const std::string& path, bool& taken);

}  // namespace kx::os
