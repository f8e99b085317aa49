#pragma once
// Hands keys to a session while it waits and keeps a model of the form in
// step, so that every wait can be checked and the end of the run predicted.

#include <span>
#include <string>
#include <string_view>

#include "reliability/harness/form_checks.hpp"
#include "reliability/harness/form_model.hpp"
#include "reliability/harness/session.hpp"

namespace kx::reliability {

// The end of a run as the model predicts it: status, end reason, the files and the
// closing screen. earlier: what kestrix.app held before the run ("" for nothing).
std::string check_end(const Session& s, const FormModel& model, std::string_view earlier);

class Driver {
 public:
  explicit Driver(Session& s) : s_(s) {}

  // Keystrokes queued at once.
  void type(std::span<const KeyStroke> keys);
  // Redirected input bytes.
  void feed(std::span<const std::uint8_t> bytes);

  // Everything that must hold while the program waits.
  std::string check(FreshPaint& paint) const;
  std::string check_end(std::string_view earlier) const {
    return reliability::check_end(s_, model_, earlier);
  }

  const FormModel& model() const { return model_; }

 private:
  Session& s_;
  FormModel model_;
};

}  // namespace kx::reliability
