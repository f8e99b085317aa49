/*
 * Makes throwaway directories for tests and clears them away, with small helpers for the files
 * inside. The current directory belongs to the whole process, so ScratchDir objects must be nested
 * and other threads see the change.
 */
#include "scratch_dir.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kx::test {

namespace fs = std::filesystem;

std::string make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "kestrix-reliab-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void remove_tree(const std::string& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // Done before the iterator advances, because that step opens the directory just visited.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path, ec);
}

ScratchDir::ScratchDir() : path_(make_temp_dir()), previous_(fs::current_path().string()) {
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Leaves the directory before it is removed; the error code keeps a failure from throwing out of
  // the destructor.
  fs::current_path(previous_, ec);
  remove_tree(path_);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> list_dir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(path, ec)) names.push_back(e.path().filename());
  // Directory order is unspecified, so sorting makes lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kx::test
