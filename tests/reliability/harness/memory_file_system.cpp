/*
 * Keeps each file as a string keyed by its path and returns 0 or an errno value. Between
 * create_temporary and close, open_ maps a handle to its path; write finds the text through that
 * path, so it must come before rename.
 */
#include "reliability/harness/memory_file_system.hpp"

#include <cerrno>

namespace kx::reliability {

namespace {
std::string plain(const std::string& path) {
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}
}  // namespace

int MemoryFileSystem::inspect(const std::string& path, FileInfo& info) {
  info = {};
  if (files.count(plain(path)) != 0) {
    info.exists = true;
    info.mode = 0644;
  }
  // A missing file isn't an error: the caller learns of it from info.exists.
  return 0;
}

int MemoryFileSystem::create_temporary(const std::string& dir, const std::string& stem,
                                       std::string& path, int& handle) {
  handle = next_handle_++;
  // The handle number keeps names unique: dir "." and stem "a" give ".a.3" first.
  path = plain(dir + "/." + stem + "." + std::to_string(handle));
  files[path].clear();
  open_[handle] = path;
  return 0;
}

int MemoryFileSystem::write(int handle, const char* data, std::size_t size) {
  auto it = open_.find(handle);
  if (it == open_.end()) return EBADF;
  files[it->second].append(data, size);
  return 0;
}

int MemoryFileSystem::close(int handle) {
  return open_.erase(handle) != 0 ? 0 : EBADF;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = files.find(plain(from));
  if (it == files.end()) return ENOENT;
  // Taken out before the erase, which destroys the entry.
  std::string data = std::move(it->second);
  files.erase(it);
  files[plain(to)] = std::move(data);
  return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
  return files.erase(plain(path)) != 0 ? 0 : ENOENT;
}

}  // namespace kx::reliability
