#pragma once
// What must hold whenever the program waits for a key. Each check gives the
// empty string, or what is wrong.

#include <string>

#include "form/form_state.hpp"
#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"
#include "reliability/harness/form_model.hpp"

namespace kx::reliability {

// Every answer at most width - 1 characters of font_chars; empty slots stay empty.
std::string check_answers(const FormState& s);
// The program's page, field and answers against the model's.
std::string compare_with_model(const FormState& s, const FormModel& m);
// The cursor block in colour 4 right behind the current answer.
std::string check_cursor(const Machine& shown, const FormState& s);

// Paints pages afresh on a machine of its own, to hold the screen against.
class FreshPaint {
 public:
  FreshPaint();
  // The form area (pixel rows 92-190) against a fresh paint of the same page and
  // answers, the cursor cell aside: incremental drawing leaves no trace.
  std::string compare_form_area(const Machine& shown, const FormState& s);

 private:
  HeadlessHost host_;
  Machine pc_;
  int painted_page_ = 0;
  PageAnswers painted_answers_;
};

// All of the above; the cursor only when the editor, not a fade, is waiting.
std::string check_at_wait(const Machine& shown, const FormState& s, const FormModel& m,
                          FreshPaint& paint, bool in_editor);

}  // namespace kx::reliability
