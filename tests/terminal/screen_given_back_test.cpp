// The real executable where the terminal keeps no alternate screen (tmux with
// alternate-screen off, GNU screen with its default altscreen off): the screen
// it gives back is clear, the shell's prompt at its top; and after kill -9 the
// README's recipe gives the terminal back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/child_process.hpp"
#include "support/shell_quote.hpp"
#include "support/temp_dir.hpp"
#include "tmux_session.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

using Rows = std::vector<std::u32string>;

std::string describe(const Rows& rows) {
  std::string s;
  for (const auto& r : rows) {
    for (char32_t c : r) s += c < 0x80 ? static_cast<char>(c) : '?';
    s += '\n';
  }
  return s;
}

class ScreenGivenBack : public InTempDir {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "no tmux (scripts/install-deps test installs it)";
    InTempDir::SetUp();
  }
};

// Page 1, Escape, then a prompt of the shell's.
std::string run_then_prompt() {
  return "env LC_ALL=C.UTF-8 " + shell_quoted(appgen_path()) +
         " --terminal --skip-intro; printf 'prompt$ '; sleep 60";
}

TEST_F(ScreenGivenBack, WithoutAnAlternateScreenThePromptComesAtTheTopOfAClearScreen) {
  const bool has_screen = std::system("command -v screen >/dev/null 2>&1") == 0;
  write_file("screenrc", "");  // screen's defaults: altscreen off
  const struct {
    std::string name, command;
  } cases[] = {
      {"tmux, alternate-screen off", "tmux set -g alternate-screen off; " + run_then_prompt()},
      // screen runs in UTF-8 only where its own locale says so (a fresh machine
      // sets none): the program's characters are UTF-8.
      {"GNU screen",
       "env LC_ALL=C.UTF-8 screen -c screenrc -q sh -c " + shell_quoted(run_then_prompt())},
  };
  // Each case to its end, whatever the one before found.
  const auto given_back = [](const std::string& command) {
    TmuxSession term(80, 24, command);
    ASSERT_TRUE(term.wait_for_text(U"Your Handle:", 20s)) << describe(term.screen());
    ASSERT_TRUE(term.wait_still(700ms, 20s));  // the fade, which would take the key
    term.keys({"Escape"});
    // Where the prompt stands, whole or cut at the right edge.
    ASSERT_TRUE(term.wait_for_text(U"rompt$", 10s)) << describe(term.screen());
    std::this_thread::sleep_for(200ms);
    const Rows rows = term.screen();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_TRUE(rows[0].starts_with(U"prompt$ ")) << describe(rows);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].find_first_not_of(U' '), std::u32string::npos) << "row " << r;
    }
    EXPECT_EQ(term.cursor(), std::make_pair(8, 0));
    // The shell ends, and with it screen, whose server outlives tmux's.
    term.keys({"C-c"});
    EXPECT_TRUE(term.wait_for([&](const Rows&) { return term.ended(); }, 10s));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == "GNU screen" && !has_screen) continue;
    given_back(c.command);
  }
}

// The recipe as the README gives it, run in a shell left in the program's modes
// by kill -9: the normal screen, the cursor shown, lines wrapped, the terminal
// echoing and editing lines again.
TEST_F(ScreenGivenBack, TheReadmesRecipeAfterKillNineGivesTheTerminalBack) {
  const std::string recipe =
      R"(stty sane; printf '\033[?1049l\033[?25h\033[?7h\033[?2004l\033[<u')";
  std::ifstream readme(std::filesystem::path(KESTRIX_GOLDEN_DIR) / ".." / ".." / "README.md");
  std::stringstream text;
  text << readme.rdbuf();
  ASSERT_NE(text.str().find("`" + recipe + "`"), std::string::npos) << "the README's recipe";

  TmuxSession term(80, 24, "PS1='$ ' exec sh");
  term.type("env LC_ALL=C.UTF-8 " + appgen_path() + " --terminal --skip-intro");
  term.keys({"Enter"});
  ASSERT_TRUE(term.wait_for_text(U"Your Handle:", 20s)) << describe(term.screen());
  const auto pid = term.child_pid();
  ASSERT_TRUE(pid);
  ::kill(*pid, SIGKILL);
  std::this_thread::sleep_for(500ms);
  // A killed program cannot read what the terminal still answers (a status
  // request during the fade): the shell reads it as the start of a line, which
  // Ctrl+J ends before the recipe, as the README says.
  term.keys({"C-j"});
  const auto flags = [&] { return term.format("#{alternate_on} #{cursor_flag} #{wrap_flag}"); };
  ASSERT_EQ(flags(), "1 0 0") << "the program's modes, left by kill -9";
  // Typed unseen; raw, the terminal may not take Enter as a line's end, but Ctrl+J.
  term.type(recipe);
  term.keys({"C-j"});
  term.type("stty -a > modes");
  term.keys({"C-j"});
  ASSERT_TRUE(term.wait_for([&](const Rows&) { return file_content("modes").has_value(); }, 5s));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(flags(), "0 1 1") << "the normal screen, the cursor shown, lines wrapped";
  std::string modes = " " + *file_content("modes") + " ";
  for (char& c : modes) c = c == '\n' || c == ';' ? ' ' : c;
  for (const char* mode : {" icanon ", " echo ", " icrnl ", " opost "}) {
    EXPECT_NE(modes.find(mode), std::string::npos) << mode;
  }
}

}  // namespace
}  // namespace kx::test
