#pragma once
// A file system held in memory: for a page, which has no file system to write
// to (hosts/browser/download_file_system.hpp hands its saved file over as a
// download), and for runs in a loop that must touch no disk (the reliability
// tests and the key fuzzer). Paths are kept as the program names them, "./"
// aside; a handle is good from create_temporary to close.

#include <map>
#include <string>

#include "os/file_system.hpp"

namespace kx {

class MemoryFileSystem : public FileSystem {
 public:
  // The files there are, by path: their bytes.
  std::map<std::string, std::string> files;

  int inspect(const std::string& path, FileInfo& info) override;
  int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                       int& handle) override;
  int set_mode(int handle, unsigned mode) override;
  int write(int handle, const char* data, std::size_t size) override;
  int sync(int handle) override;
  int replace(int handle, const std::string& path, const std::string& to) override;
  void discard(int handle, const std::string& path) override;
  // No run that kept its files here can have been killed and left any.
  void remove_abandoned(const std::string&, const std::string&) override {}
  int sync_directory(const std::string&) override { return 0; }
  unsigned default_mode() override { return 0644; }

 protected:
  // The path as it is kept.
  static std::string plain(const std::string& path);
  bool is_open(const std::string& path) const;
  // Moves a closed file to `to`: replace's last step.
  virtual int rename(const std::string& from, const std::string& to);

 private:
  std::map<int, std::string> open_;  // handle -> path
  int next_handle_ = 3;
};

}  // namespace kx
