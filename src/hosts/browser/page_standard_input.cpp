// What os/standard_input.hpp promises, on a page: a page has no standard input,
// so nothing ever comes; its keys arrive as the page's key events instead.
#include "os/standard_input.hpp"

namespace kx::os {

struct StandardInput::State {};

InputKind input_kind(int /*descriptor*/) {
  return InputKind::none;
}

StandardInput::StandardInput(int descriptor)
    : descriptor_(descriptor),
      kind_(InputKind::none),
      ended_(true),
      state_(std::make_unique<State>()) {}

StandardInput::~StandardInput() = default;

void StandardInput::make_raw() {}
void StandardInput::restore() {}
std::string StandardInput::take_typed_ahead() {
  return {};
}
std::size_t StandardInput::read_now(std::span<char> /*into*/) {
  return 0;
}

}  // namespace kx::os
