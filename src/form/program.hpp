#pragma once
// The program: start-up, then one cycle per page shown — hide, paint, fade in,
// edit — until Escape, F10 or a failure ends it.

#include "form/form_state.hpp"
#include "platform/machine.hpp"

namespace kx {

// How a run starts.
struct ProgramOptions {
  // Start at page 1's fade at once, the intro's last picture already on screen.
  bool skip_intro = false;
};

class Program {
 public:
  explicit Program(Machine& pc, ProgramOptions options = {}) : pc_(pc), options_(options) {}

  // Runs to the end and gives the exit status.
  int run();

  // The steps of the run, for tests that stop half-way.
  void start_up();
  void show_page();  // hide, paint and fade in the current page
  [[noreturn]] void page_loop();

  const FormState& state() const { return state_; }
  FormState& state() { return state_; }

 private:
  Machine& pc_;
  ProgramOptions options_;
  FormState state_;
};

// Fades palette entry 255 in from black; a key cuts it short and is consumed.
void fade_in_form_colour(Machine& pc);

}  // namespace kx
