#pragma once
// A fresh directory of its own for a test that writes files, removed with all
// it holds afterwards. Test programs and the threads of one test may run at
// once, so no two ever share one.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::test {

class TempDir {
 public:
  // Whether the directory is the current one while the object lives. Tests that
  // run threads or children of their own in several directories stay outside.
  enum class Enter { yes, no };

  explicit TempDir(Enter enter = Enter::yes);
  ~TempDir();
  TempDir(TempDir&& other) noexcept;
  TempDir& operator=(TempDir&&) = delete;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The names in the directory, sorted.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> previous_;  // the directory to go back to
};

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> file_content(const std::filesystem::path& path);
// Replaces the file's content. A write that finds no room stops there: filling a
// disk is what some tests do with it.
void write_file(const std::filesystem::path& path, std::string_view content);
// The names in a directory, sorted; throws when it cannot be read.
std::vector<std::string> list_dir(const std::filesystem::path& path);

// A test fixture that runs each test in its own temporary directory.
class InTempDir : public ::testing::Test {
 protected:
  TempDir dir;
};

}  // namespace kx::test
