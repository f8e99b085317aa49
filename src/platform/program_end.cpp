/*
 * Looks a failure code up in a fixed table by linear search. The text returned points at string
 * literals, so it stays valid for the whole run.
 */
#include "platform/program_end.hpp"

#include <array>
#include <utility>

namespace kx {

std::string_view error_message(int code) {
  static constexpr std::array<std::pair<int, std::string_view>, 11> messages{{
      {error::illegal_function_call, "Illegal function call"},
      {error::bad_file_name_or_number, "Bad file name or number"},
      {error::file_already_open, "File already open"},
      {error::device_io_error, "Device I/O error"},
      {error::disk_full, "Disk full"},
      {error::too_many_files, "Too many files"},
      {error::permission_denied, "Permission denied"},
      {error::disk_not_ready, "Disk not ready"},
      {error::disk_media_error, "Disk-media error"},
      {error::path_file_access_error, "Path/File access error"},
      {error::path_not_found, "Path not found"},
  }};
  for (const auto& [c, text] : messages) {
    if (c == code) return text;
  }
  // Reached by each code without a row above, 0 included, so the caller gets a text to show in
  // either case.
  return "Unprintable error";
}

}  // namespace kx
