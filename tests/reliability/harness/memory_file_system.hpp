#pragma once
// A file system held in memory, so that runs in a loop touch no disk. Paths
// are kept as the program names them, "./" aside.

#include <map>
#include <string>

#include "platform/file_system.hpp"

namespace kx::reliability {

class MemoryFileSystem final : public FileSystem {
 public:
  std::map<std::string, std::string> files;

  int inspect(const std::string& path, FileInfo& info) override;
  int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                       int& handle) override;
  int set_mode(int, unsigned) override { return 0; }
  int write(int handle, const char* data, std::size_t size) override;
  int sync(int) override { return 0; }
  int close(int handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int sync_directory(const std::string&) override { return 0; }
  unsigned default_mode() override { return 0644; }

 private:
  std::map<int, std::string> open_;  // handle -> path
  int next_handle_ = 3;
};

}  // namespace kx::reliability
