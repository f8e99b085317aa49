#pragma once
// The output file's operating-system calls in a browser, which has no file
// system to write to: files are kept in memory, and the file that a save puts
// in place (the rename that completes it) is handed over whole, so that the
// page can offer it as a download. Nothing is ever there before a save, and
// nothing stays after one.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace kx {

class DownloadFileSystem final : public FileSystem {
 public:
  // Called with the file's name (without any directory) and its bytes.
  using Deliver = std::function<void(std::string_view name, std::string_view bytes)>;

  explicit DownloadFileSystem(Deliver deliver) : deliver_(std::move(deliver)) {}

  int inspect(const std::string& path, FileInfo& info) override;
  int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                       int& handle) override;
  int set_mode(int handle, unsigned mode) override;
  int write(int handle, const char* data, std::size_t size) override;
  int sync(int handle) override;
  int close(int handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int sync_directory(const std::string& dir) override;
  unsigned default_mode() override { return 0644; }

 private:
  struct File {
    std::string path, bytes;
    bool open = true;
  };
  File* find_open(int handle);

  Deliver deliver_;
  std::map<int, File> files_;
  int next_handle_ = 3;
};

}  // namespace kx
