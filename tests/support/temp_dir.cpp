#include "support/temp_dir.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kx::test {

namespace fs = std::filesystem;

namespace {

fs::path make_directory() {
  std::string name = (fs::temp_directory_path() / "kestrix-test-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) {
    throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
  }
  return name;
}

// Tests take write bits away (a read-only file, a directory that may not be
// written); they are given back so that everything can go.
void remove_tree(const fs::path& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path, ec);
}

}  // namespace

TempDir::TempDir(Enter enter) : path_(make_directory()) {
  if (enter == Enter::yes) {
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
}

TempDir::TempDir(TempDir&& other) noexcept
    : path_(std::move(other.path_)), previous_(std::move(other.previous_)) {
  other.path_.clear();
  other.previous_.reset();
}

TempDir::~TempDir() {
  if (path_.empty()) return;  // moved from
  std::error_code ignored;
  if (previous_) fs::current_path(*previous_, ignored);
  remove_tree(path_);
}

std::vector<std::string> TempDir::entries() const {
  return list_dir(path_);
}

std::optional<std::string> file_content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::vector<std::string> list_dir(const fs::path& path) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kx::test
