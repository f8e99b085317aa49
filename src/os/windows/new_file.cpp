// A new file on Windows: the C runtime's _wopen with _O_EXCL, which fails when
// the name exists; binary, and not inherited by programs started meanwhile.
#include "os/new_file.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "os/windows/wide_path.hpp"

namespace kx::os {

std::FILE* create_new_file(const std::string& path, bool& taken) {
  taken = false;
  const std::wstring name = windows::long_path(path);
  const int fd = ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    taken = errno == EEXIST;
    return nullptr;
  }
  std::FILE* file = ::_fdopen(fd, "wb");
  if (!file) {
    ::_close(fd);
    ::_wremove(name.c_str());
  }
  return file;
}

}  // namespace kx::os
