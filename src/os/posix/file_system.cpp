// The output file's calls on POSIX. The new content goes to a file without a
// name (O_TMPFILE, Linux) that gets one only once it is complete and on the
// disk, and is then renamed over the target; where the file system has no such
// files, to a named one from mkostemp. Either is locked (flock) while it is
// open, so that a later save can tell a killed run's leftover from a file that
// another running program still writes.
#include "os/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "os/posix/posix_file_system.hpp"
#include "os/temporary_name.hpp"

namespace kx {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks a temporary file for as long as it is open. False only when another
// program holds the lock; a file system without locks gives none to anyone.
bool lock(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Whether the folder takes new names but lets none go (chattr +a): a save
// there could neither replace the file nor remove its temporary one.
bool append_only(const std::string& dir) {
#ifdef FS_IOC_GETFLAGS
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  const bool yes = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
  ::close(fd);
  return yes;
#else
  (void)dir;
  return false;
#endif
}

// The name under /proc of one of this program's open files.
std::string proc_path(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// Whether a file without a name can be given one when complete: without the
// right to link by descriptor (CAP_DAC_READ_SEARCH) that goes through /proc,
// which a chroot or a container may lack.
bool nameable(int fd) {
  struct stat link {};
  return ::fstatat(AT_FDCWD, proc_path(fd).c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string dir_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class PosixFileSystem final : public FileSystem {
 public:
  // Past a file-size limit (ulimit -f) a write must fail with EFBIG, which is
  // reported as a full disk, instead of killing the program mid-save.
  explicit PosixFileSystem(os::posix::Temporaries kind)
      : unnamed_(kind == os::posix::Temporaries::unnamed) {
    std::signal(SIGXFSZ, SIG_IGN);
  }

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
    if (append_only(dir)) return EPERM;
    path.clear();
#ifdef O_TMPFILE
    if (unnamed_) {
      const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (fd >= 0 && nameable(fd)) {
        lock(fd);  // no one else can reach it yet
        handle = fd;
        return 0;
      }
      // One that could not be named gets a named file instead, and so does a
      // file system (or a kernel) without such files; so does EPERM (a folder
      // that has been removed gives it), whose named file gives the reason that fits.
      if (fd >= 0) {
        ::close(fd);
      } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != EPERM) {
        return errno;
      }
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string pattern = dir + "/." + stem + ".XXXXXX";
      std::vector<char> buf(pattern.begin(), pattern.end());
      buf.push_back('\0');
      const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
      if (fd < 0) return errno;
      // Another save's clean-up may have taken it for a leftover between its
      // making and the lock: then it is that save's to remove, or gone already.
      struct stat mine {
      }, named{};
      if (lock(fd) && ::fstat(fd, &mine) == 0 && ::lstat(buf.data(), &named) == 0 &&
          same_file(mine, named)) {
        path.assign(buf.data());
        handle = fd;
        return 0;
      }
      ::close(fd);
    }
    return EEXIST;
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

  int sync(int handle) override {
    return ::fsync(handle) == 0 ? 0 : errno;
  }

  int replace(int handle, const std::string& path, const std::string& to) override {
    std::string name = path;
    if (name.empty()) {
      if (int err = give_name(handle, dir_of(to), base_of(to), name)) {
        ::close(handle);
        return err;
      }
    }
    // The lock stays on a second descriptor until the rename is done, while
    // the first one's close reports what it has to (a lost write on NFS).
    const int keeper = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (keeper < 0) {
      const int err = errno;
      discard(handle, name);
      return err;
    }
    int err = ::close(handle) == 0 ? 0 : errno;
    if (err == 0 && ::rename(name.c_str(), to.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(name.c_str());
    ::close(keeper);
    return err;
  }

  void discard(int handle, const std::string& path) override {
    if (!path.empty()) ::unlink(path.c_str());
    ::close(handle);
  }

  void remove_abandoned(const std::string& dir, const std::string& stem) override {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
      // Nothing but a regular file is even opened: a device's open may do things.
      struct stat named {};
      if (!os::is_temporary_name(e->d_name, stem) ||
          ::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) {
        continue;
      }
      int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0 && errno == EACCES) {
        fd = ::openat(dfd, e->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      }
      if (fd < 0) continue;
      // Only a regular file that nobody holds locked, still under that name.
      struct stat held {};
      if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
          ::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(held, named)) {
        ::unlinkat(dfd, e->d_name, 0);
      }
      ::close(fd);
    }
    ::closedir(d);
  }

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

 private:
  // Links a file without a name into dir under a temporary name of its own.
  static int give_name(int handle, const std::string& dir, const std::string& stem,
                       std::string& name) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string self = proc_path(handle);
    for (int attempt = 0; attempt < 100; ++attempt) {
      name = dir + "/" + os::temporary_name(stem, random());
      int rc = ::linkat(handle, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
      // Without the right to link by descriptor, by its path under /proc.
      if (rc != 0 && errno == ENOENT) {
        rc = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
      }
      if (rc == 0) return 0;
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  bool unnamed_;
};

}  // namespace

FileSystem& os::system_file_system() {
  static PosixFileSystem fs(posix::Temporaries::unnamed);
  return fs;
}

FileSystem& os::posix::named_temporaries_file_system() {
  static PosixFileSystem fs(Temporaries::named);
  return fs;
}

}  // namespace kx
