#include "hosts/browser/download_file_system.hpp"

#include <cerrno>

namespace kx {

int DownloadFileSystem::inspect(const std::string& /*path*/, FileInfo& info) {
  info = {};  // a download never replaces anything here: the browser names it anew
  return 0;
}

int DownloadFileSystem::create_temporary(const std::string& dir, const std::string& stem,
                                         std::string& path, int& handle) {
  handle = next_handle_++;
  path = dir + "/." + stem + "." + std::to_string(handle);
  files_[handle] = File{path, {}};
  return 0;
}

DownloadFileSystem::File* DownloadFileSystem::find_open(int handle) {
  auto it = files_.find(handle);
  return it != files_.end() && it->second.open ? &it->second : nullptr;
}

int DownloadFileSystem::set_mode(int handle, unsigned /*mode*/) {
  return find_open(handle) ? 0 : EBADF;
}

int DownloadFileSystem::write(int handle, const char* data, std::size_t size) {
  File* f = find_open(handle);
  if (!f) return EBADF;
  f->bytes.append(data, size);
  return 0;
}

int DownloadFileSystem::sync(int handle) {
  return find_open(handle) ? 0 : EBADF;
}

int DownloadFileSystem::close(int handle) {
  File* f = find_open(handle);
  if (!f) return EBADF;
  f->open = false;
  return 0;
}

int DownloadFileSystem::rename(const std::string& from, const std::string& to) {
  for (auto it = files_.begin(); it != files_.end(); ++it) {
    if (it->second.path != from || it->second.open) continue;
    const auto slash = to.rfind('/');
    deliver_(
        slash == std::string::npos ? std::string_view(to) : std::string_view(to).substr(slash + 1),
        it->second.bytes);
    files_.erase(it);
    return 0;
  }
  return ENOENT;
}

int DownloadFileSystem::remove(const std::string& path) {
  for (auto it = files_.begin(); it != files_.end(); ++it) {
    if (it->second.path == path) {
      files_.erase(it);
      return 0;
    }
  }
  return ENOENT;
}

int DownloadFileSystem::sync_directory(const std::string& /*dir*/) {
  return 0;
}

}  // namespace kx
