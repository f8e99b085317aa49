#include "support/temp_dir.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace kx::test {

namespace fs = std::filesystem;

namespace {

// A name nobody has taken: creating the directory fails when it exists (on
// Windows too, which has no mkdtemp).
fs::path make_directory() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0;; ++attempt) {
    fs::path path = base / ("kestrix-test-" + std::to_string(random()));
    std::error_code ec;
    if (fs::create_directory(path, ec)) return path;
    if (ec && attempt >= 100) throw fs::filesystem_error("create_directory", path, ec);
  }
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
  for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kx::test
