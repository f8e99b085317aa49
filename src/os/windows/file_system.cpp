// The output file's calls on Windows: a new file beside the target, opened
// with no sharing at all, FlushFileBuffers, then a rename over the target
// through that same handle, which puts it in the target's place in one step.
// While the handle is open no one can delete the file, which is how a later
// save tells a live save's file from a killed run's leftover. Windows' errors
// become errno values through error_table.hpp.
#include "os/file_system.hpp"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <random>
#include <vector>

#include "os/temporary_name.hpp"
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

// What a killed save cannot have left: a folder, or a link (a reparse point),
// whose removal would take a name that someone made.
constexpr DWORD not_a_saves_file = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

constexpr int cannot_rename_open_files = -1;

// Renames the open file of `h` over `to`, replacing it: 0, an errno value, or
// cannot_rename_open_files.
int rename_open_file(HANDLE h, const std::string& to) {
  const std::wstring target = wide(to);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::wmemcpy(info->FileName, target.c_str(), target.size());
  if (SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(buffer.size()))) {
    return 0;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
      error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_INVALID_FUNCTION) {
    return cannot_rename_open_files;
  }
  return os::windows::errno_of(error);
}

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
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = dir + "\\" + os::temporary_name(stem, random());
      // Shared with no one while it is written, so that no one deletes it;
      // DELETE for the rename through this handle; not inherited by children.
      HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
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

  int replace(int handle, const std::string& path, const std::string& to) override {
    HANDLE h = to_handle(handle);
    int err = rename_open_file(h, to);
    if (err == cannot_rename_open_files) {
      // A system that renames no open file: closed first, then moved.
      err = CloseHandle(h) ? 0 : last_error();
      h = nullptr;
      if (err == 0 && !MoveFileExW(wide(path).c_str(), wide(to).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        err = last_error();
      }
    }
    if (h) CloseHandle(h);
    if (err != 0) DeleteFileW(wide(path).c_str());
    return err;
  }

  void discard(int handle, const std::string& path) override {
    CloseHandle(to_handle(handle));
    DeleteFileW(wide(path).c_str());
  }

  // A file that a running save holds open cannot be deleted: its handle shares nothing.
  void remove_abandoned(const std::string& dir, const std::string& stem) override {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(wide(dir + "\\." + stem + ".*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::string name = os::windows::utf8(found.cFileName);
      if ((found.dwFileAttributes & not_a_saves_file) == 0 && os::is_temporary_name(name, stem)) {
        DeleteFileW(wide(dir + "\\" + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }

  // A rename within one folder is on the disk once it returns; a folder cannot
  // be flushed without administrator rights.
  int sync_directory(const std::string&) override { return 0; }
  unsigned default_mode() override { return 0; }
};

}  // namespace

FileSystem& os::system_file_system() {
  static WindowsFileSystem fs;
  return fs;
}

}  // namespace kx
