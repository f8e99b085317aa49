#pragma once
// A whole run of the program in-process on the headless host with the virtual
// clock, and what tests look at afterwards.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "form/program.hpp"
#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"

namespace kx::test {

struct RunSetup {
  // The keys are input bytes, as from redirected standard input; false: keystrokes.
  bool keys_redirected = true;
  FileSystem* file_system = nullptr;  // the real one when null
  // Input bytes are read from this descriptor as from standard input; -1 for none.
  int input_fd = -1;
  ProgramOptions program{};
};

struct ProgramRun {
  explicit ProgramRun(RunSetup setup = {});
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Runs the program from the start to its end with the keys that host.on_idle
  // hands over or the input descriptor holds.
  int run();
  // Runs with the script as the input bytes.
  int run_script(std::string bytes);
  // Runs with keystrokes queued before the start, no redirected input. When they
  // are used up the run ends as a closed window ends it.
  int run_keys(const std::vector<KeyStroke>& keys);
  // Runs with the keystrokes of step i typed at the program's i-th wait for a key,
  // after what host.on_idle does there; after the last step no key comes.
  int run_steps(const std::vector<std::vector<KeyStroke>>& steps);

  // How many times a page was hidden for painting: the page loop's cycles so far.
  int pages_shown() const { return pages_shown_; }
  // Called on every present, after the fixture's own bookkeeping.
  std::function<void(const Machine&)> on_present;

  HeadlessHost host;
  std::ostringstream console;
  std::unique_ptr<Machine> pc;
  std::unique_ptr<Program> program;
  int status = -1;

 private:
  int pages_shown_ = 0;
  bool answers_hidden_ = false;
};

// Start-up and the first page shown (hidden, painted, faded in), stopped just
// before the editor; keys typed before the start wait in the queue.
struct FirstPage : ProgramRun {
  explicit FirstPage(const std::vector<KeyStroke>& typed = {},
                     std::function<void(const Machine&)> watch = {}, ProgramOptions options = {});
};

// Keystrokes for key scripts.
namespace keys {
inline constexpr KeyStroke up = KeyStroke::extended(scan::up);
inline constexpr KeyStroke down = KeyStroke::extended(scan::down);
inline constexpr KeyStroke page_up = KeyStroke::extended(scan::page_up);
inline constexpr KeyStroke page_down = KeyStroke::extended(scan::page_down);
inline constexpr KeyStroke del = KeyStroke::extended(scan::del);
inline constexpr KeyStroke f10 = KeyStroke::extended(scan::f10);
inline constexpr KeyStroke enter = KeyStroke::of_char(13, scan::enter);
inline constexpr KeyStroke backspace = KeyStroke::of_char(8, scan::backspace);
inline constexpr KeyStroke escape = KeyStroke::of_char(27, scan::escape);
inline constexpr KeyStroke ctrl_backspace = KeyStroke::of_char(127, scan::backspace);
// What a page's fade consumes: any key will do.
inline constexpr KeyStroke fade = KeyStroke::of_char(' ');

// One keystroke per character.
std::vector<KeyStroke> type(std::string_view text);
// Concatenates pieces of a script.
std::vector<KeyStroke> script(std::initializer_list<std::vector<KeyStroke>> pieces);
}  // namespace keys

}  // namespace kx::test
