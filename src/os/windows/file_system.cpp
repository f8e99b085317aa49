// The output file's calls on Windows: a new file beside the target,
// FlushFileBuffers, then MoveFileExW with MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH, which puts it in the target's place in one step and
// returns only when the move is on the disk. Windows' errors become errno
// values through error_table.hpp.
#include "os/file_system.hpp"

#include <windows.h>

#include <cstdint>
#include <random>

#include "os/windows/error_table.hpp"
#include "os/windows/wide_path.hpp"

namespace kx {

namespace {

// Every path these calls take: full and prefixed, so not limited to MAX_PATH.
std::wstring wide(const std::string& path) {
  return os::windows::long_path(path);
}

int last_error() {
  return os::windows::errno_of(GetLastError());
}

// A file handle as the interface's int: the 64-bit system's handles are 32-bit
// values sign-extended, so that 32-bit programs can share them.
int to_int(HANDLE h) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(h));
}
HANDLE to_handle(int handle) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
}

// The attributes that a replaced file keeps; the permissions themselves are
// the folder's, which a new file inherits.
constexpr DWORD kept_attributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class WindowsFileSystem final : public FileSystem {
 public:
  int inspect(const std::string& path, FileInfo& info) override {
    info = {};
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = GetLastError();
      // A missing folder shows when the new file cannot be made there.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return 0;
      return os::windows::errno_of(error);
    }
    info.exists = true;
    info.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info.read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    info.mode = attributes & kept_attributes;
    return 0;
  }

  int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                       int& handle) override {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = dir + "\\." + stem + ".";
      for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
      // Not shared with anyone while it is written; not inherited by children.
      HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        path = std::move(name);
        handle = to_int(h);
        return 0;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) return last_error();
    }
    return EEXIST;
  }

  int set_mode(int handle, unsigned mode) override {
    if ((mode & kept_attributes) == 0) return 0;  // normal attributes, as made
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = mode & kept_attributes;
    return SetFileInformationByHandle(to_handle(handle), FileBasicInfo, &basic, sizeof basic)
               ? 0
               : last_error();
  }

  int write(int handle, const char* data, std::size_t size) override {
    while (size > 0) {
      const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!WriteFile(to_handle(handle), data, chunk, &written, nullptr)) return last_error();
      if (written == 0) return ENOSPC;
      data += written;
      size -= written;
    }
    return 0;
  }

  int sync(int handle) override { return FlushFileBuffers(to_handle(handle)) ? 0 : last_error(); }
  int close(int handle) override { return CloseHandle(to_handle(handle)) ? 0 : last_error(); }
  int rename(const std::string& from, const std::string& to) override {
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : last_error();
  }
  int remove(const std::string& path) override {
    return DeleteFileW(wide(path).c_str()) ? 0 : last_error();
  }
  // MOVEFILE_WRITE_THROUGH has put the move on the disk already; a folder
  // cannot be flushed without administrator rights.
  int sync_directory(const std::string&) override { return 0; }
  unsigned default_mode() override { return 0; }
};

}  // namespace

FileSystem& os::system_file_system() {
  static WindowsFileSystem fs;
  return fs;
}

}  // namespace kx
