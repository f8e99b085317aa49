#include "platform/machine.hpp"

namespace kx {

void Machine::open_output_file(std::string_view name) {
  if (int code = output_.open(name)) file_error(code);
}

void Machine::write_line(std::string_view text) {
  if (int code = output_.write_line(text)) file_error(code);
}

void Machine::close_files() {
  if (int code = output_.close()) file_error(code);
}

// The PC's message, and for the host's console the file and the system's reason.
void Machine::file_error(int code) {
  fatal_error(code, {}, output_.failure_reason());
}

}  // namespace kx
