#pragma once
// Windows' own error codes (GetLastError) as the errno values that the file
// system interface speaks (os/file_system.hpp), chosen so that the program's
// table (platform/output_file.cpp) gives each the failure code that says the
// same: a full disk 61, access denied on a file or a folder 75, a write-protected
// medium 70, a path that is not there 76, a drive not ready 71, too many open
// files 67, a file that another program has locked or shared 70.

#include <cerrno>
#include <cstdint>

namespace kx::os::windows {

struct ErrorMapping {
  std::uint32_t windows;  // an ERROR_ value
  int errno_value;
};

// The ERROR_ values by number: <winerror.h> is not needed to read the table.
inline constexpr ErrorMapping error_table[] = {
    {2, ENOENT},          // ERROR_FILE_NOT_FOUND
    {3, ENOENT},          // ERROR_PATH_NOT_FOUND
    {4, EMFILE},          // ERROR_TOO_MANY_OPEN_FILES
    {5, EACCES},          // ERROR_ACCESS_DENIED
    {6, EINVAL},          // ERROR_INVALID_HANDLE
    {15, ENOENT},         // ERROR_INVALID_DRIVE
    {19, EROFS},          // ERROR_WRITE_PROTECT
    {21, ENXIO},          // ERROR_NOT_READY
    {23, EIO},            // ERROR_CRC
    {25, EIO},            // ERROR_SEEK
    {27, EIO},            // ERROR_SECTOR_NOT_FOUND
    {29, EIO},            // ERROR_WRITE_FAULT
    {31, EIO},            // ERROR_GEN_FAILURE
    {32, ETXTBSY},        // ERROR_SHARING_VIOLATION
    {33, ETXTBSY},        // ERROR_LOCK_VIOLATION
    {39, ENOSPC},         // ERROR_HANDLE_DISK_FULL
    {53, ENOENT},         // ERROR_BAD_NETPATH
    {67, ENOENT},         // ERROR_BAD_NET_NAME
    {80, EEXIST},         // ERROR_FILE_EXISTS
    {82, EACCES},         // ERROR_CANNOT_MAKE
    {112, ENOSPC},        // ERROR_DISK_FULL
    {123, EINVAL},        // ERROR_INVALID_NAME
    {161, ENOENT},        // ERROR_BAD_PATHNAME
    {183, EEXIST},        // ERROR_ALREADY_EXISTS
    {206, ENAMETOOLONG},  // ERROR_FILENAME_EXCED_RANGE
    {267, ENOTDIR},       // ERROR_DIRECTORY
    {1117, EIO},          // ERROR_IO_DEVICE
};

// What the table says for `error`; an error it does not list is a device's
// failure (EIO), as an unknown errno value is.
constexpr int errno_of(std::uint32_t error) {
  for (const ErrorMapping& m : error_table) {
    if (m.windows == error) return m.errno_value;
  }
  return EIO;
}

}  // namespace kx::os::windows
