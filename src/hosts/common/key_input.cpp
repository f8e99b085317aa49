#include "hosts/common/key_input.hpp"

#include <array>
#include <cstdlib>

#include "platform/machine.hpp"

namespace kx {

namespace {
constexpr std::size_t chunk = 4096;
constexpr std::size_t enough_waiting = 1024;  // read more only when the machine runs low
// The most of a terminal's bytes taken in one read: one that sends without end
// still lets the program draw and hear a quit request between its reads.
constexpr int most_chunks_a_read = 16;
}  // namespace

KeyInput::KeyInput(int descriptor)
    : input_(descriptor), decoder_(escape_wait_from(std::getenv("ESCDELAY"))) {
  make_raw();
}

void KeyInput::make_raw() {
  input_.make_raw();
  early_ += input_.take_typed_ahead();
}

void KeyInput::read(Machine& pc, Duration now) {
  if (kind() == os::InputKind::terminal) {
    read_terminal(pc, now);
  } else {
    read_bytes(pc);
  }
}

void KeyInput::read_bytes(Machine& pc) {
  std::array<char, chunk> buf;
  while (!input_.ended() && pc.input_waiting() < enough_waiting) {
    const std::size_t n = input_.read_now(buf);
    if (n == 0) break;
    pc.feed_input(std::span<const char>(buf.data(), n));
  }
  // end_told_ keeps end_input() to a single call, however often read() runs.
  if (input_.ended() && !end_told_) {
    end_told_ = true;
    pc.end_input();
  }
}

void KeyInput::read_terminal(Machine& pc, Duration now) {
  decoded_.clear();
  decoder_.expire(now, decoded_);
  if (!early_.empty()) {
    decoder_.feed(early_, now, decoded_);
    early_.clear();
  }
  std::array<char, chunk> buf;
  for (int i = 0; i < most_chunks_a_read; ++i) {
    const std::size_t n = input_.read_now(buf);
    if (n == 0) break;
    decoder_.feed({buf.data(), n}, now, decoded_);
  }
  escape_read_ = false;
  for (const TerminalInput& in : decoded_) {
    type_terminal_input(pc, in);
    const auto* k = std::get_if<TerminalKey>(&in);
    escape_read_ = escape_read_ || (k && k->key == PcKey::escape);
  }
}

os::StandardInput* KeyInput::to_watch(const Machine& pc) {
  if (input_.ended()) return nullptr;
  // Bytes of input are worth watching only while the program has none of them left.
  if (redirected() && (pc.input_waiting() > 0 || pc.input_ended())) return nullptr;
  return &input_;
}

}  // namespace kx
