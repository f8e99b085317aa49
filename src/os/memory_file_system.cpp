/*
 * Keeps files as strings in one map, while a second map leads from each open handle to its path. A
 * save passes through create_temporary and write, then ends in replace or discard, both of which
 * drop the handle. Until then the temporary file sits among the finished ones, where inspect finds
 * it too.
 */
#include "os/memory_file_system.hpp"

#include <algorithm>
#include <cerrno>

namespace kx {

std::string MemoryFileSystem::plain(const std::string& path) {
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}

bool MemoryFileSystem::is_open(const std::string& path) const {
  return std::any_of(open_.begin(), open_.end(), [&](const auto& h) { return h.second == path; });
}

int MemoryFileSystem::inspect(const std::string& path, FileInfo& info) {
  info = {};
  if (files.count(plain(path)) != 0) {
    info.exists = true;
    info.mode = 0644;
  }
  return 0;
}

int MemoryFileSystem::create_temporary(const std::string& dir, const std::string& stem,
                                       std::string& path, int& handle) {
  handle = next_handle_++;
  // The handle number keeps names apart: stem "a.txt" in "." with handle 3 gives "./.a.txt.3",
  // kept as ".a.txt.3".
  path = plain(dir + "/." + stem + "." + std::to_string(handle));
  files[path].clear();
  open_[handle] = path;
  return 0;
}

int MemoryFileSystem::set_mode(int handle, unsigned /*mode*/) {
  return open_.count(handle) != 0 ? 0 : EBADF;
}

int MemoryFileSystem::write(int handle, const char* data, std::size_t size) {
  auto it = open_.find(handle);
  if (it == open_.end()) return EBADF;
  files[it->second].append(data, size);
  return 0;
}

int MemoryFileSystem::sync(int handle) {
  return open_.count(handle) != 0 ? 0 : EBADF;
}

int MemoryFileSystem::replace(int handle, const std::string& path, const std::string& to) {
  // The handle goes first, so it is closed even when the rename fails.
  if (open_.erase(handle) == 0) return EBADF;
  const int err = rename(path, to);
  if (err != 0) files.erase(plain(path));
  return err;
}

void MemoryFileSystem::discard(int handle, const std::string& path) {
  open_.erase(handle);
  files.erase(plain(path));
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = files.find(plain(from));
  if (it == files.end()) return ENOENT;
  // Taken out before `to` is written, so the bytes survive even if both names are the same.
  std::string data = std::move(it->second);
  files.erase(it);
  files[plain(to)] = std::move(data);
  return 0;
}

}  // namespace kx
