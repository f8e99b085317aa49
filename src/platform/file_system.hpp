#pragma once
// The operating-system calls behind the output file, behind an interface so
// that tests can make any one of them fail. Each returns 0 or an errno value.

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
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  virtual int sync_directory(const std::string& dir) = 0;
  // Permission bits a new file gets ("normal attributes").
  virtual unsigned default_mode() = 0;
};

// The real calls.
FileSystem& posix_file_system();

}  // namespace kx
