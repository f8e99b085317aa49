#pragma once
// The real file calls, with one of them made to fail with a chosen errno: how a
// test fills the disk or breaks a write without needing a broken disk.

#include <string>

#include "platform/file_system.hpp"

namespace kx::test {

class FailingFileSystem final : public FileSystem {
 public:
  enum class Call { none, inspect, create_temporary, set_mode, write, sync, close, rename };

  FailingFileSystem(Call call, int err) : call_(call), err_(err) {}

  int inspect(const std::string& path, FileInfo& info) override {
    return fails(Call::inspect) ? err_ : real().inspect(path, info);
  }
  int create_temporary(const std::string& dir, const std::string& stem, std::string& path,
                       int& handle) override {
    return fails(Call::create_temporary) ? err_ : real().create_temporary(dir, stem, path, handle);
  }
  int set_mode(int handle, unsigned mode) override {
    return fails(Call::set_mode) ? err_ : real().set_mode(handle, mode);
  }
  int write(int handle, const char* data, std::size_t size) override {
    return fails(Call::write) ? err_ : real().write(handle, data, size);
  }
  int sync(int handle) override { return fails(Call::sync) ? err_ : real().sync(handle); }
  int close(int handle) override {
    // The descriptor is closed all the same, as the system call does.
    const int rc = real().close(handle);
    return fails(Call::close) ? err_ : rc;
  }
  int rename(const std::string& from, const std::string& to) override {
    return fails(Call::rename) ? err_ : real().rename(from, to);
  }
  int remove(const std::string& path) override { return real().remove(path); }
  int sync_directory(const std::string& dir) override { return real().sync_directory(dir); }
  unsigned default_mode() override { return real().default_mode(); }

 private:
  static FileSystem& real() { return posix_file_system(); }
  bool fails(Call c) const { return c == call_; }

  Call call_;
  int err_;
};

}  // namespace kx::test
