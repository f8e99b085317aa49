#pragma once
// The one output file. Lines go to a temporary file beside the target, in
// 512-byte blocks; closing flushes it to the disk and puts it in the target's
// place, so the target is either replaced whole or left as it was. Opening
// first removes what saves that were killed left beside it.

#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace kx {

class OutputFile {
 public:
  static constexpr std::size_t block_size = 512;

  explicit OutputFile(FileSystem& fs) : fs_(&fs) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { abandon(); }

  // Each returns 0 or the failure code of the services' error table.
  int open(std::string_view name);
  int write_line(std::string_view text);
  int close();
  // Drops a file being written, leaving the target untouched.
  void abandon();

  bool is_open() const { return handle_ >= 0; }
  // The file and the system's reason of the last failure ("kestrix.app:
  // Read-only file system"); empty when the system gave none.
  std::string failure_reason() const;

  // Maps an errno value of opening or creating, and of writing, to a failure code.
  static int open_error_code(int err);
  static int write_error_code(int err);

 private:
  int flush_blocks(bool all);
  int fail_write(int err);
  // Keeps the system's reason, then gives the failure code of `code`.
  int failed(int err, int code);

  FileSystem* fs_;
  int handle_ = -1;
  std::string target_;
  std::string temp_path_;
  std::string buffer_;
  int error_ = 0;  // the errno value of the last failure
};

}  // namespace kx
