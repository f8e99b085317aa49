#pragma once
// A fresh directory under the temporary directory that the test works in: it
// is the current directory while the object lives, and it goes away with
// everything in it afterwards.

#include <string>
#include <vector>

namespace kx::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// A new empty directory under the temporary directory, not entered.
std::string make_temp_dir();
// Makes everything below path writable again and removes it.
void remove_tree(const std::string& path);
// Whole file, or "" when it cannot be read.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
// Names in a directory, sorted.
std::vector<std::string> list_dir(const std::string& path);

}  // namespace kx::test
