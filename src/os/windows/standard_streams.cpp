// Nothing to keep on Windows: the files the program opens are handles, which
// never take the C runtime's numbers of the standard streams.
#include "os/standard_streams.hpp"

namespace kx::os {

void keep_standard_streams() {}

}  // namespace kx::os
