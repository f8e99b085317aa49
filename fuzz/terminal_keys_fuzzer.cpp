// Any byte stream from a terminal, read in pieces at moments the input chooses,
// through the key decoder. No crash; every decoded key is one of the PC's key
// table; no character typed is a control code; and without an Escape byte in
// the stream nothing reads as Escape or as the code that saves.
//
// Byte 0 seeds the pieces: each piece is 1-8 bytes long and comes 0 or 40 ms
// after the one before (40 ms lets a held Escape go).

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "hosts/common/terminal_key_decoder.hpp"
#include "platform/keyboard.hpp"

namespace {

using namespace kx;

void check_all(const std::vector<TerminalInput>& out, bool escape_in_stream) {
  for (const TerminalInput& in : out) {
    if (const auto* typed = std::get_if<TypedCharacter>(&in)) {
      check(typed->cp437 >= 0x20 && typed->cp437 != 0x7F, "a control code typed as a character");
      continue;
    }
    const auto& k = std::get<TerminalKey>(in);
    check(k.key <= PcKey::pause, "a key outside the key table");
    const KeyPress press = press_key(k.key, k.modifiers);
    if (!press.stroke || escape_in_stream) continue;
    const auto code = Keyboard::translate(*press.stroke);
    check(!code || (!code->is_character(127) && !code->is_character(27)),
          "Escape or the save code without an Escape byte in the stream");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool escape_in_stream = bytes.find('\x1b') != std::string_view::npos;
  unsigned seed = data[0];
  TerminalKeyDecoder decoder;
  std::vector<TerminalInput> out;
  Host::Duration now{};
  for (std::size_t pos = 0; pos < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t n = 1 + (seed >> 16) % 8;
    if ((seed >> 24) & 1) now += std::chrono::milliseconds(40);
    decoder.expire(now, out);
    decoder.feed(bytes.substr(pos, n), now, out);
    pos += n;
    check_all(out, escape_in_stream);
    out.clear();
  }
  now += std::chrono::seconds(2);
  decoder.expire(now, out);
  check_all(out, escape_in_stream);
  check(!decoder.deadline(), "bytes still held after every deadline");
  return 0;
}
