/*
 * Passes file operations on to the real file system, except that one chosen call, at its chosen
 * occurrence, returns the fault's error instead.
 */
#include "support/faulty_file_system.hpp"

namespace kx::test {

bool FaultyFileSystem::fails(FileCall call) {
  // Counts only calls of the faulty kind, so ask once per operation; with nth 3, the first two
  // pass, the third fails and the fourth passes again.
  return call == fault_.call && ++calls_[static_cast<int>(call)] == fault_.nth;
}

int FaultyFileSystem::inspect(const std::string& path, FileInfo& info) {
  return fails(FileCall::inspect) ? fault_.error : real().inspect(path, info);
}

int FaultyFileSystem::create_temporary(const std::string& dir, const std::string& stem,
                                       std::string& path, int& handle) {
  if (fails(FileCall::create_temporary)) return fault_.error;
  return real().create_temporary(dir, stem, path, handle);
}

int FaultyFileSystem::set_mode(int handle, unsigned mode) {
  return fails(FileCall::set_mode) ? fault_.error : real().set_mode(handle, mode);
}

int FaultyFileSystem::write(int handle, const char* data, std::size_t size) {
  if (!fails(FileCall::write)) return real().write(handle, data, size);
  // A half-done write leaves a real partial result behind the error: of 5 bytes, 2 are passed on.
  if (fault_.half_done) real().write(handle, data, size / 2);
  return fault_.error;
}

int FaultyFileSystem::sync(int handle) {
  return fails(FileCall::sync) ? fault_.error : real().sync(handle);
}

int FaultyFileSystem::replace(int handle, const std::string& path, const std::string& to) {
  if (!fails(FileCall::replace)) return real().replace(handle, path, to);
  // The handle and path still go to the real discard, while `to` is not touched here.
  real().discard(handle, path);
  return fault_.error;
}

}  // namespace kx::test
