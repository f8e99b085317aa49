// The real executable inside GNU screen, itself in a real terminal (tmux), as
// a user who starts screen there runs it: screen shows 24-bit colours as
// garbage, so whatever COLORTERM the outer terminal left, none are sent.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "tmux_session.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

bool screen_available() {
  return std::system("command -v screen >/dev/null 2>&1 && command -v script >/dev/null 2>&1") == 0;
}

class GnuScreen : public InTempDir {
 protected:
  void SetUp() override {
    if (!tmux_available() || !screen_available()) {
      GTEST_SKIP() << "no tmux or screen (scripts/install-deps test installs them)";
    }
    InTempDir::SetUp();
  }
};

// Inside tmux, TMUX is in the environment too: only the terminal's own answer
// (its secondary device attributes) says that screen is the one drawing.
TEST_F(GnuScreen, GetsNoTwentyFourBitColoursFromAnInheritedColorterm) {
  write_file("screenrc", "");
  // script(1) between screen and the program keeps what the program sends.
  TmuxSession term(
      80, 24,
      "export COLORTERM=truecolor LC_ALL=C.UTF-8; screen -c screenrc -q script -qfc '" +
          appgen_path() + " --terminal --skip-intro' sent; echo done > status");
  ASSERT_TRUE(term.wait_for_text(U"Your Handle:  [\u2588", 20s));
  std::this_thread::sleep_for(1500ms);  // the fade
  term.keys({"Escape"});
  ASSERT_TRUE(term.wait_for([&](const auto&) { return file_content("status").has_value(); }, 10s));
  const auto sent = file_content("sent");
  ASSERT_TRUE(sent);
  EXPECT_NE(sent->find("\x1b[>c"), std::string::npos) << "the terminal is asked what it is";
  EXPECT_EQ(sent->find("8;2;"), std::string::npos) << "no 24-bit colour";
  EXPECT_NE(sent->find("Your Handle:"), std::string::npos);
}

}  // namespace
}  // namespace kx::test
