#include "platform/machine.hpp"

namespace kx {

void Machine::open_output_file(std::string_view name) {
  if (int code = output_.open(name)) fatal_error(code);
}

void Machine::write_line(std::string_view text) {
  if (int code = output_.write_line(text)) fatal_error(code);
}

void Machine::close_files() {
  if (int code = output_.close()) fatal_error(code);
}

}  // namespace kx
