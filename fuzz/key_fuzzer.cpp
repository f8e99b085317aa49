// Any byte stream as keys into a whole run of the program on the virtual
// clock. Every wait is checked against a model of the form and a fresh paint
// of the page; the end of the run against what the model predicts.
//
// Byte 0 chooses the run: bit 0 set feeds the rest as redirected input bytes,
// clear types it as keystrokes (0 then a scan code is an extended key, E0h then
// a scan code a grey key, any other byte a character); bits 1-2 give how many
// keys (1-4) are handed over at each wait.

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "reliability/harness/driver.hpp"

namespace {

using namespace kx;
using namespace kx::reliability;

void fail_if(const std::string& fault, const char* when) {
  if (fault.empty()) return;
  std::fprintf(stderr, "%s: %s\n", when, fault.c_str());
  std::abort();
}

KeyStroke next_keystroke(std::span<const std::uint8_t> in, std::size_t& pos) {
  const std::uint8_t b = in[pos++];
  if ((b == 0 || b == 0xE0) && pos < in.size()) {
    const std::uint8_t sc = in[pos++];
    return b == 0 ? KeyStroke::extended(sc) : KeyStroke::grey(sc);
  }
  return KeyStroke::of_char(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool redirected = (data[0] & 1) != 0;
  const std::size_t batch = 1 + ((data[0] >> 1) & 3);
  const std::span<const std::uint8_t> in(data + 1, size - 1);

  static FreshPaint paint;
  MemoryFileSystem files;
  const std::string earlier = "an earlier application\r\n";
  files.files[app_file] = earlier;
  ProgramRun run({.keys_redirected = redirected, .file_system = &files});
  Driver driver(run, files);
  std::size_t pos = 0;
  run.host.on_idle = [&](Machine&) {
    fail_if(driver.check(paint), "while waiting");
    if (redirected) {
      const std::size_t n = std::min(batch, in.size() - pos);
      driver.feed(in.subspan(pos, n));
      pos += n;
      return;
    }
    std::vector<KeyStroke> keys;
    while (keys.size() < batch && pos < in.size()) keys.push_back(next_keystroke(in, pos));
    driver.type(keys);
  };
  run.run();
  fail_if(driver.check_end(earlier), "at the end");
  return 0;
}
