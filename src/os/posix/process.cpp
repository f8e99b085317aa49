// Another executable in place of this one, by execv.
#include "os/process.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kx::os {

std::filesystem::path own_executable_folder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path tells the caller that the link could not be read.
  return ec ? std::filesystem::path() : self.parent_path();
}

bool is_executable(const std::filesystem::path& path) {
  return ::access(path.c_str(), X_OK) == 0;
}

void mark_running() {}

std::string run_instead(const std::filesystem::path& path,
                        const std::vector<std::string>& arguments) {
  // execv wants writable char pointers, so they point into this copy, which must stay unchanged
  // until the call; the list ends in a null.
  std::vector<std::string> args = arguments;
  std::vector<char*> c_args;
  for (std::string& a : args) c_args.push_back(a.data());
  c_args.push_back(nullptr);
  ::execv(path.c_str(), c_args.data());
  // Reached only when execv fails, since on success it does not return.
  return std::strerror(errno);
}

}  // namespace kx::os
