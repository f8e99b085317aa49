/*
 * Runs the program in-process with one batch of keys for each wait, and gathers the screens it
 * waited on, its last screen, the saved file and the console text.
 */
#include "in_process_run.hpp"

#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {

Keys typed(std::string_view text) {
  Keys keys;
  for (char c : text) keys.push_back(KeyStroke::of_char(static_cast<std::uint8_t>(c)));
  return keys;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

InProcessRun run_in_process(const std::vector<Keys>& steps) {
  TempDir dir;
  InProcessRun result;
  ProgramRun run(false);
  std::size_t step = 0;
  run.host.on_idle = [&](Machine& pc) {
    capture_screen(pc, result.waits.emplace_back());
    // Waits after the last step are still captured but get no keys.
    if (step < steps.size()) {
      for (KeyStroke k : steps[step]) pc.type_key(k);
    }
    ++step;
  };
  run.program->run();
  capture_screen(*run.pc, result.last);
  result.application = file_content("kestrix.app").value_or("");
  result.console = run.console.str();
  return result;
}

}  // namespace kx::test
