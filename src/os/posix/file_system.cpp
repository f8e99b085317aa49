// The output file's calls on POSIX: mkostemp, fsync, rename and the folder's
// fsync.
#include "os/file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kx {

namespace {

class PosixFileSystem final : public FileSystem {
 public:
  // Past a file-size limit (ulimit -f) a write must fail with EFBIG, which is
  // reported as a full disk, instead of killing the program mid-save.
  PosixFileSystem() { std::signal(SIGXFSZ, SIG_IGN); }

  int inspect(const std::string& path, FileInfo& info) override {
    struct stat st {};
    info = {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    info.exists = true;
    // A dangling link has no permissions to keep: the new file gets normal ones.
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
      info.exists = false;
      return 0;
    }
    info.directory = S_ISDIR(st.st_mode);
    info.read_only = (st.st_mode & 0222) == 0;
    info.mode = st.st_mode & 07777;
    return 0;
  }

  int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                       int& handle) override {
    std::string pattern = dir + "/." + stem + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    path.assign(buf.data());
    handle = fd;
    return 0;
  }

  int set_mode(int handle, unsigned mode) override {
    return ::fchmod(handle, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
  }

  int write(int handle, const char* data, std::size_t size) override {
    while (size > 0) {
      ssize_t n = ::write(handle, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return 0;
  }

  int sync(int handle) override { return ::fsync(handle) == 0 ? 0 : errno; }
  int close(int handle) override { return ::close(handle) == 0 ? 0 : errno; }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
  int sync_directory(const std::string& dir) override {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a directory; the rename has still happened.
    return rc == EINVAL ? 0 : rc;
  }
  unsigned default_mode() override {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
  }
};

}  // namespace

FileSystem& os::system_file_system() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace kx
