/*
 * Writes a file by way of a temporary one in the target's directory. Opening checks the target and
 * creates the temporary file, lines gather in a buffer that goes out in whole blocks, and closing
 * writes the rest, syncs it and only then replaces the target. A non-negative handle_ means that a
 * file is open. A failed write or sync drops the temporary file, and the errno value stays behind
 * for failure_reason.
 */
#include "platform/output_file.hpp"

#include <cerrno>
#include <cstring>

#include "platform/escaped_text.hpp"
#include "platform/program_end.hpp"

namespace kx {

namespace {

// The directory a name lies in, and the name within it.
std::pair<std::string, std::string> split_path(std::string_view name) {
  // "out/a.app" gives "out" and "a.app", "/a.app" gives "/" and "a.app", and a bare "a.app" gives
  // "." as its directory. "out/" gives an empty name, which open refuses.
  auto slash = name.rfind('/');
  if (slash == std::string_view::npos) return {".", std::string(name)};
  std::string dir(name.substr(0, slash));
  return {dir.empty() ? "/" : dir, std::string(name.substr(slash + 1))};
}

}  // namespace

int OutputFile::open_error_code(int err) {
  switch (err) {
    case ENOSPC:
#ifdef EDQUOT  // POSIX's, not C++'s: Windows has no such value
    case EDQUOT:
#endif
      return error::disk_full;
    case EMFILE:
    case ENFILE:
      return error::too_many_files;
    case ENOENT:
    case ENOTDIR:
      return error::path_not_found;
    case EROFS:
    case EBUSY:
    case ETXTBSY:  // locked or shared by another program (on Windows: a sharing violation)
      return error::permission_denied;
    case ENXIO:
    case ENODEV:  // no medium in the drive, or no such drive
      return error::disk_not_ready;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
      return error::path_file_access_error;
    case ENAMETOOLONG:
    case EINVAL:
      return error::bad_file_name_or_number;
    case EIO:
      return error::device_io_error;
    default:
      return error::too_many_files;
  }
}

// Kept apart from open_error_code because the same errno can read differently here: EINVAL is a
// bad file name when opening, but a device I/O error when writing.
int OutputFile::write_error_code(int err) {
  switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return error::disk_full;
    case EROFS:
    case ETXTBSY:
      return error::permission_denied;
    case ENXIO:
    case ENODEV:
      return error::disk_not_ready;
    case ENOENT:
    case ENOTDIR:
      return error::path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
      return error::path_file_access_error;
    default:
      return error::device_io_error;
  }
}

std::string OutputFile::failure_reason() const {
  if (error_ == 0 || target_.empty()) return {};
  return escape_controls(target_ + ": " + std::strerror(error_));
}

int OutputFile::failed(int err, int code) {
  error_ = err;
  return code;
}

int OutputFile::open(std::string_view name) {
  if (is_open()) return error::file_already_open;
  // Cleared before the name is checked, so that a refused empty name, which has no system reason,
  // does not report an older one.
  error_ = 0;
  auto [dir, base] = split_path(name);
  if (base.empty()) return error::bad_file_name_or_number;
  target_ = std::string(name);

  FileInfo info;
  if (int err = fs_->inspect(target_, info)) return failed(err, open_error_code(err));
  // A name that may not be replaced is refused whoever runs the program.
  if (info.exists && info.directory) return failed(EISDIR, error::path_file_access_error);
  if (info.exists && info.read_only) return failed(EACCES, error::path_file_access_error);

  // What saves killed before they were done left here goes first.
  fs_->remove_abandoned(dir, base);
  int handle = -1;
  if (int err = fs_->create_temporary(dir, base, temp_path_, handle)) {
    temp_path_.clear();
    return failed(err, open_error_code(err));
  }
  handle_ = handle;
  // The temporary file will take the target's place, so it gets the mode of the file it replaces.
  unsigned mode = info.exists ? info.mode : fs_->default_mode();
  if (int err = fs_->set_mode(handle_, mode)) {
    abandon();
    return failed(err, open_error_code(err));
  }
  buffer_.clear();
  return 0;
}

// Leaves the object closed: a later write_line returns bad_file_name_or_number, and a later close
// returns 0 with nothing to do.
int OutputFile::fail_write(int err) {
  abandon();
  return failed(err, write_error_code(err));
}

int OutputFile::flush_blocks(bool all) {
  // Rounds down to whole blocks unless all is set: of 1300 bytes, 1300 / 512 * 512 = 1024 go out
  // and 276 stay buffered.
  std::size_t n = all ? buffer_.size() : buffer_.size() / block_size * block_size;
  if (n == 0) return 0;
  if (int err = fs_->write(handle_, buffer_.data(), n)) return fail_write(err);
  buffer_.erase(0, n);
  return 0;
}

int OutputFile::write_line(std::string_view text) {
  if (!is_open()) return error::bad_file_name_or_number;
  buffer_.append(text);
  buffer_.append("\r\n");
  return buffer_.size() >= block_size ? flush_blocks(false) : 0;
}

int OutputFile::close() {
  if (!is_open()) return 0;
  if (int code = flush_blocks(true)) return code;
  // The data must reach the disk before the replacement, or a crash could leave an incomplete file
  // under the target's name.
  if (int err = fs_->sync(handle_)) return fail_write(err);
  const int handle = handle_;
  // Given up before the call, so that a later abandon, the destructor's included, does not discard
  // a handle already passed to replace.
  handle_ = -1;
  const int err = fs_->replace(handle, temp_path_, target_);
  temp_path_.clear();
  if (err != 0) return failed(err, open_error_code(err));
  fs_->sync_directory(split_path(target_).first);
  return 0;
}

// Does nothing harmful when no file is open, so the destructor and error paths can call it freely.
// target_ and error_ are kept, so failure_reason still works afterwards.
void OutputFile::abandon() {
  if (handle_ >= 0) {
    fs_->discard(handle_, temp_path_);
    handle_ = -1;
  }
  temp_path_.clear();
  buffer_.clear();
}

}  // namespace kx
