#pragma once
// Standard input, output or error closed when the program starts (`>&-`): each
// number is taken at once by a descriptor on which every use fails as on a
// closed one, so that no file the program opens gets it, and lines meant for
// standard output can never land in such a file.

namespace kx::os {

void keep_standard_streams();

}  // namespace kx::os
