#include "hosts/browser/download_file_system.hpp"

#include <cerrno>

namespace kx {

int DownloadFileSystem::inspect(const std::string& /*path*/, FileInfo& info) {
  info = {};  // a download never replaces anything here: the browser names it anew
  return 0;
}

int DownloadFileSystem::rename(const std::string& from, const std::string& to) {
  const auto it = files.find(plain(from));
  if (it == files.end() || is_open(it->first)) return ENOENT;
  const auto slash = to.rfind('/');
  deliver_(
      slash == std::string::npos ? std::string_view(to) : std::string_view(to).substr(slash + 1),
      it->second);
  files.erase(it);
  return 0;
}

}  // namespace kx
