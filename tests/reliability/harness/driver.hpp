#pragma once
// Hands keys to a run while it waits and keeps a model of the form in
// step, so that every wait can be checked and the end of the run predicted.

#include <span>
#include <string>
#include <string_view>

#include "reliability/harness/form_checks.hpp"
#include "reliability/harness/form_model.hpp"
#include "os/memory_file_system.hpp"
#include "support/run_fixture.hpp"

namespace kx::reliability {

using test::ProgramRun;

inline constexpr const char* app_file = "kestrix.app";

// The end of a run on the files in memory as the model predicts it: status, end
// reason, the files and the closing screen. earlier: what kestrix.app held before
// the run ("" for nothing).
std::string check_end(const ProgramRun& run, const MemoryFileSystem& fs, const FormModel& model,
                      std::string_view earlier);

class Driver {
 public:
  Driver(ProgramRun& run, const MemoryFileSystem& fs) : run_(run), fs_(fs) {}

  // Keystrokes queued at once.
  void type(std::span<const KeyStroke> keys);
  // Redirected input bytes.
  void feed(std::span<const std::uint8_t> bytes);

  // Everything that must hold while the program waits.
  std::string check(FreshPaint& paint) const;
  std::string check_end(std::string_view earlier) const {
    return reliability::check_end(run_, fs_, model_, earlier);
  }

  const FormModel& model() const { return model_; }

 private:
  ProgramRun& run_;
  const MemoryFileSystem& fs_;
  FormModel model_;
};

}  // namespace kx::reliability
