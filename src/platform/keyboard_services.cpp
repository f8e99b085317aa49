/*
 * Reads keys from the keyboard queue or, when input is redirected, from the byte stream, where
 * read_key itself blocks until a byte or the end arrives.
 */
#include "platform/machine.hpp"

namespace kx {

KeyCode Machine::read_key() {
  poll_host();
  if (!config_.keys_redirected) return keyboard_.next();
  // Redirected input: the next byte is the code, whenever it arrives.
  while (!stream_.has_waiting()) {
    // Reached only once the buffered bytes are used up, so input fed before the end is still read.
    if (stream_.ended()) {
      if (output_.is_open()) close_files();
      finish(EndReason::end_of_input, 0);
    }
    host_.present(*this);
    host_.wait(*this, std::nullopt);
    poll_host();
  }
  return KeyCode::character(stream_.take());
}

KeyCode Machine::wait_key() {
  for (;;) {
    KeyCode k = read_key();
    if (!k.empty()) return k;
    host_.present(*this);
    host_.wait(*this, std::nullopt);
  }
}

void Machine::assign_function_key(int n, std::string_view text) {
  if (n < 1 || n > Keyboard::function_keys) fatal_error(error::illegal_function_call);
  keyboard_.assign(n, text);
}

}  // namespace kx
