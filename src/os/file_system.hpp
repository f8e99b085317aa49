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
  // Creates a new, empty, uniquely named file in dir; path receives its name.
  virtual int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                               int& handle) = 0;
  virtual int set_mode(int handle, unsigned mode) = 0;
  virtual int write(int handle, const char* data, std::size_t size) = 0;
  virtual int sync(int handle) = 0;
  virtual int close(int handle) = 0;
  // Puts `from` in place of `to` in one step: `to` is either the old file or the
  // new one, never missing or half written, whatever happens meanwhile.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  // Makes a rename in `dir` last through a power cut (where the system needs it).
  virtual int sync_directory(const std::string& dir) = 0;
  // Permission bits a new file gets ("normal attributes").
  virtual unsigned default_mode() = 0;
};

namespace os {

// The system's own files (os/posix, os/windows).
FileSystem& system_file_system();

}  // namespace os

}  // namespace kx
