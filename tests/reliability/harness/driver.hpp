#pragma once
// Hands keys to a session while it waits and keeps a model of the form in
// step, the fade's swallowed key included, so that every wait can be checked
// and the end of the run predicted.

#include <span>
#include <string>
#include <string_view>

#include "reliability/harness/form_checks.hpp"
#include "reliability/harness/form_model.hpp"
#include "reliability/harness/session.hpp"

namespace kx::reliability {

class Driver {
 public:
  explicit Driver(Session& s) : s_(s) {}

  // Keystrokes queued at once: after a page change the fade takes the next one.
  void type(std::span<const KeyStroke> keys);
  // Input bytes: every page shown takes the next byte in its fade.
  void feed(std::span<const std::uint8_t> bytes);

  // Everything that must hold while the program waits.
  std::string check(FreshPaint& paint) const;
  // The end of the run as the model predicts it: status, end reason, the files and
  // the closing screen. earlier: what kestrix.app held before the run.
  std::string check_end(std::string_view earlier) const;

  const FormModel& model() const { return model_; }
  bool in_editor() const { return !s_.pc.keys_redirected() || !fade_waiting_; }

 private:
  Session& s_;
  FormModel model_;
  bool fade_waiting_ = true;  // input bytes only: page 1's fade comes first
};

}  // namespace kx::reliability
