/*
 * Builds the program on a headless machine and drives it with input bytes, with keystrokes queued
 * beforehand, or with keystrokes typed step by step as the program waits. The host gets its
 * console first, then the machine is made on the host and the program on the machine. The host's
 * present hook counts pages and hands every frame on to the test's own hook.
 */
#include "support/run_fixture.hpp"

namespace kx::test {

ProgramRun::ProgramRun(RunSetup setup) : host(HeadlessHost::Options{.input_fd = setup.input_fd}) {
  host.set_console(&console);
  // Console redirected: a failure report does not wait for a key.
  pc = std::make_unique<Machine>(host, MachineConfig{.keys_redirected = setup.keys_redirected,
                                                     .console_redirected = true,
                                                     .file_system = setup.file_system});
  program = std::make_unique<Program>(*pc, setup.program);
  // Only the page loop blacks out the answers' colour, once per page shown.
  host.on_present = [this](const Machine& m) {
    // Only the change from shown to hidden counts, so several presents of one hidden page add 1 to
    // the count.
    const bool hidden = m.display_mode() == DisplayMode::graphics && m.palette()[9] == Rgb{};
    if (hidden && !answers_hidden_) ++pages_shown_;
    answers_hidden_ = hidden;
    if (on_present) on_present(m);
  };
}

int ProgramRun::run() {
  status = program->run();
  return status;
}

int ProgramRun::run_script(std::string bytes) {
  host.set_script(std::move(bytes));
  return run();
}

int ProgramRun::run_keys(const std::vector<KeyStroke>& keys) {
  for (KeyStroke k : keys) pc->type_key(k);
  return run();
}

int ProgramRun::run_steps(const std::vector<std::vector<KeyStroke>>& steps) {
  // The caller's hook is moved out and put back after the run, because its replacement refers to
  // locals of this call.
  std::function<void(Machine&)> watch = std::move(host.on_idle);
  std::size_t step = 0;
  host.on_idle = [&](Machine& m) {
    if (watch) watch(m);
    if (step < steps.size()) {
      for (KeyStroke k : steps[step]) m.type_key(k);
    }
    ++step;
  };
  run();
  host.on_idle = std::move(watch);
  return status;
}

FirstPage::FirstPage(const std::vector<KeyStroke>& typed, std::function<void(const Machine&)> watch,
                     ProgramOptions options)
    : ProgramRun({.keys_redirected = false, .program = options}) {
  // Set before start-up, so that the watcher sees the presents made there too.
  on_present = std::move(watch);
  for (KeyStroke k : typed) pc->type_key(k);
  program->start_up();
  program->show_page();
}

namespace keys {

std::vector<KeyStroke> type(std::string_view text) {
  std::vector<KeyStroke> out;
  for (char c : text) out.push_back(KeyStroke::of_char(static_cast<std::uint8_t>(c)));
  return out;
}

std::vector<KeyStroke> script(std::initializer_list<std::vector<KeyStroke>> pieces) {
  std::vector<KeyStroke> out;
  for (const auto& p : pieces) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace keys

}  // namespace kx::test
