#pragma once
// The operating system's file calls behind the output file, behind an interface
// so that tests can make any one of them fail and a page can keep its file in
// memory. Each returns 0 or an errno value: the names of <cerrno>, which every
// C++ library has; a system whose own codes differ maps them to these, so that
// the program's table of error codes (platform/output_file.cpp) is the same
// everywhere. The PC model sees this as platform/file_system.hpp.

#include <cstddef>
#include <string>

namespace kx {

struct FileInfo {
  bool exists = false;
  bool directory = false;
  bool read_only = false;  // no write permission bit at all: refused even for root
  unsigned mode = 0;       // permission bits of an existing file
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int inspect(const std::string& path, FileInfo& info) = 0;
  // Creates a new, empty file in dir that is to take the place of `stem` there,
  // locked for as long as it is open, so that remove_abandoned leaves it alone.
  // path receives its name, or stays empty for a file that gets one only when
  // replace puts it in place (Linux: O_TMPFILE), so that a run killed before
  // leaves nothing behind.
  virtual int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                               int& handle) = 0;
  virtual int set_mode(int handle, unsigned mode) = 0;
  virtual int write(int handle, const char* data, std::size_t size) = 0;
  virtual int sync(int handle) = 0;
  // Puts the complete, flushed temporary file (handle, path as created) in place
  // of `to` in one step and closes it: `to` is either the old file or the new
  // one, never missing or half written, whatever happens meanwhile. On a failure
  // the temporary file is closed and gone, and `to` is as it was.
  virtual int replace(int handle, const std::string& path, const std::string& to) = 0;
  // Closes a temporary file and removes it.
  virtual void discard(int handle, const std::string& path) = 0;
  // Removes the temporary files for `stem` in dir that runs killed while saving
  // left behind; one that a running program still writes stays.
  virtual void remove_abandoned(const std::string& dir, const std::string& stem) = 0;
  // Makes a replace in `dir` last through a power cut (where the system needs it).
  virtual int sync_directory(const std::string& dir) = 0;
  // Permission bits a new file gets ("normal attributes").
  virtual unsigned default_mode() = 0;
};

namespace os {

// The system's own files (os/posix, os/windows).
FileSystem& system_file_system();

}  // namespace os

}  // namespace kx
