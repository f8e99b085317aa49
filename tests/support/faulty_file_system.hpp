#pragma once
// The real file calls, with one of them made to fail: for the faults that the
// operating system will not produce on demand (or not for root).

#include <string>

#include "platform/file_system.hpp"

namespace kx::test {

// replace: the temporary file is not put in place (its close or rename fails).
enum class FileCall { inspect, create_temporary, set_mode, write, sync, replace };

struct InjectedFault {
  FileCall call = FileCall::write;
  int nth = 1;             // which call of that kind fails, from 1
  int error = 0;           // the errno value it gives
  bool half_done = false;  // a write puts half of its bytes on the disk before it fails
};

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(InjectedFault fault) : fault_(fault) {}

  int inspect(const std::string& path, FileInfo& info) override;
  int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                       int& handle) override;
  int set_mode(int handle, unsigned mode) override;
  int write(int handle, const char* data, std::size_t size) override;
  int sync(int handle) override;
  int replace(int handle, const std::string& path, const std::string& to) override;
  void discard(int handle, const std::string& path) override { real().discard(handle, path); }
  void remove_abandoned(const std::string& dir, const std::string& stem) override {
    real().remove_abandoned(dir, stem);
  }
  int sync_directory(const std::string& dir) override { return real().sync_directory(dir); }
  unsigned default_mode() override { return real().default_mode(); }

 private:
  static FileSystem& real() { return os::system_file_system(); }
  // Whether this call of that kind is the one that fails.
  bool fails(FileCall call);

  InjectedFault fault_;
  int calls_[6] = {};
};

}  // namespace kx::test
