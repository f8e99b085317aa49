// What os/file_system.hpp promises, on a page: the system's files are the
// browser's downloads. A page has no file system of its own, so the file that a
// save puts in place goes to the page, which offers it as a download.
#include <string>
#include <string_view>

#include "hosts/browser/download_file_system.hpp"
#include "hosts/browser/page_bridge.hpp"
#include "os/file_system.hpp"

namespace kx {

FileSystem& os::system_file_system() {
  static DownloadFileSystem downloads([](std::string_view name, std::string_view bytes) {
    const std::string file_name(name);
    kx_page_download(file_name.c_str(), bytes.data(), bytes.size());
  });
  return downloads;
}

}  // namespace kx
