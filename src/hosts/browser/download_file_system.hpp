#pragma once
// The output file's operating-system calls in a browser, which has no file
// system to write to: files are kept in memory (os/memory_file_system.hpp),
// and the file that a save puts in place (the rename that completes it) is
// handed over whole, so that the page can offer it as a download. Nothing is
// ever there before a save, and nothing stays after one.

#include <functional>
#include <string>
#include <string_view>

#include "os/memory_file_system.hpp"

namespace kx {

class DownloadFileSystem final : public MemoryFileSystem {
 public:
  // Called with the file's name (without any directory) and its bytes.
  using Deliver = std::function<void(std::string_view name, std::string_view bytes)>;

  explicit DownloadFileSystem(Deliver deliver) : deliver_(std::move(deliver)) {}

  int inspect(const std::string& path, FileInfo& info) override;
  int rename(const std::string& from, const std::string& to) override;

 private:
  Deliver deliver_;
};

}  // namespace kx
