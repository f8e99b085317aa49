#include "support/run_fixture.hpp"

namespace kx::test {

ProgramRun::ProgramRun(bool keys_redirected, FileSystem* fs, DisplayMode start) {
  MachineConfig config;
  config.keys_redirected = keys_redirected;
  config.console_redirected = true;
  config.file_system = fs;
  config.console = &console;
  config.start_display = start;
  pc = std::make_unique<Machine>(host, config);
  program = std::make_unique<Program>(*pc);
}

int ProgramRun::run_script(std::string bytes) {
  host.set_script(std::move(bytes));
  status = program->run();
  return status;
}

int ProgramRun::run_keys(const std::vector<KeyStroke>& keys) {
  for (KeyStroke k : keys) pc->type_key(k);
  status = program->run();
  return status;
}

FirstPage::FirstPage() : ProgramRun(false) {}

}  // namespace kx::test
