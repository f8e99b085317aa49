/*
 * Gives the same input to a running program and to a model of its form, then holds one against the
 * other. type and feed pass input to both, check compares them during a wait, and check_end
 * compares the end of the run with the outcome that the model predicts. The checks return an empty
 * string, or the first mismatch found.
 */
#include "reliability/harness/driver.hpp"

#include <vector>

#include "output/application_file.hpp"

namespace kx::reliability {

namespace {

std::string text_line(const TextScreen& t, int line) {
  std::string s;
  for (int c = 1; c <= t.columns(); ++c) s.push_back(static_cast<char>(t.cell(line, c).character));
  return s.erase(s.find_last_not_of(' ') + 1);
}

// The files hold just kestrix.app with these bytes, or nothing when there are none.
std::string check_files(const MemoryFileSystem& fs, std::string_view name,
                        std::string_view content) {
  for (const auto& [path, data] : fs.files) {
    if (path != name) return "a file \"" + path + "\" is left";
    if (data != content) return "kestrix.app holds other bytes than expected";
  }
  // The loop has already refused other names and other bytes, so what remains is a missing file,
  // which is right only when no content is expected.
  if (fs.files.count(std::string(name)) == 0 && !content.empty()) return "kestrix.app is gone";
  return {};
}

}  // namespace

void Driver::type(std::span<const KeyStroke> keys) {
  std::vector<KeyCode> codes;
  for (KeyStroke k : keys) {
    run_.pc->type_key(k);
    // A stroke without a key code still goes to the program but not to the model.
    if (auto c = code_of(k)) codes.push_back(*c);
  }
  model_.take_queued(codes);
}

void Driver::feed(std::span<const std::uint8_t> bytes) {
  run_.pc->feed_input(bytes);
  for (std::uint8_t b : bytes) model_.take_byte(b);
}

std::string Driver::check(FreshPaint& paint) const {
  // The cursor is left unchecked only when input is redirected and the model has a fade waiting.
  const bool in_editor = !run_.pc->keys_redirected() || !model_.fade_waiting();
  return check_at_wait(*run_.pc, run_.program->state(), model_, paint, in_editor);
}

std::string check_end(const ProgramRun& run, const MemoryFileSystem& fs, const FormModel& model,
                      std::string_view earlier) {
  if (run.status != 0 || run.pc->exit_status() != 0)
    return "exit status " + std::to_string(run.status);
  const EndReason reason = run.pc->end_reason();
  const std::string closing(closing_lines()[1]);
  const bool closing_shown = run.pc->display_mode() == DisplayMode::text80 &&
                             text_line(run.pc->text_screen(), 2) == closing;
  switch (model.outcome()) {
    case Outcome::saved:
      if (reason != EndReason::ended) return "a save that did not end the program";
      if (!closing_shown) return "no closing screen after a save";
      return check_files(fs, app_file, model.file());
    case Outcome::escaped:
      if (reason != EndReason::ended) return "Escape did not end the program";
      break;
    case Outcome::editing: {
      // Still editing when the run ended: redirected input ran out, or else the machine was
      // closed.
      const EndReason want =
          run.pc->keys_redirected() ? EndReason::end_of_input : EndReason::closed;
      if (reason != want) return "the end of the input did not end the program as it should";
      break;
    }
  }
  // As end_program leaves it: back in the start-up mode, which blanks the screen.
  if (run.pc->display_mode() != DisplayMode::text80 || !run.pc->text_screen().blank()) {
    return "the start-up display is not back after an end without a save";
  }
  return check_files(fs, app_file, earlier);
}

}  // namespace kx::reliability
