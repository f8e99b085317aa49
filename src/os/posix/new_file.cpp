// A new file on POSIX: open with O_EXCL, which fails when the name exists.
#include "os/new_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kx::os {

std::FILE* create_new_file(const std::string& path, bool& taken) {
  taken = false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    taken = errno == EEXIST;
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    ::unlink(path.c_str());
  }
  return file;
}

}  // namespace kx::os
