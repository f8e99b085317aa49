#pragma once
// The ways the program ends. end_program and fatal_error never return: they
// throw ProgramEnd, which unwinds to the caller of the run with the exit status.

#include <cstdint>
#include <string_view>

namespace kx {

// Why the run ended, kept for the host and for tests.
enum class EndReason {
  running,       // not ended yet
  ended,         // end_program: Escape or a completed save
  end_of_input,  // redirected standard input ran out
  closed,        // the window was closed or a signal asked the program to stop
  fatal,         // fatal_error
};

// Deliberately not derived from std::exception: nothing but the run's top may catch it.
struct ProgramEnd {
  int status = 0;
};

// The failure codes of the services and their messages.
namespace error {
inline constexpr int illegal_function_call = 5, bad_file_name_or_number = 52,
                     file_already_open = 55, device_io_error = 57, disk_full = 61,
                     too_many_files = 67, permission_denied = 70, disk_not_ready = 71,
                     disk_media_error = 72, path_file_access_error = 75, path_not_found = 76;
}  // namespace error

// The message of a failure code; "Unprintable error" for a code outside the table.
std::string_view error_message(int code);

}  // namespace kx
