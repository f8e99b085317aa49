#pragma once
// The POSIX file system with either kind of temporary file, so that the named
// one, which only a file system without O_TMPFILE would get, is tested too.

#include "os/file_system.hpp"

namespace kx::os::posix {

enum class Temporaries { unnamed, named };

// The system's file system as it is where no temporary file can be unnamed.
FileSystem& named_temporaries_file_system();

}  // namespace kx::os::posix
