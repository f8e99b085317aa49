// The window program started as the desktop starts it (Explorer, the Start menu, a
// shortcut: `start`, which gives it no console and no standard handles): what it
// would have written shows in a message box with the program's title, and it
// ends with the status it would have had. The box's text is read from Wine's own
// trace of it; the box is found on the X server and closed with a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "wine_window.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* title = "Kestrix application generator";

class WineMessageBoxTest : public InTempDir {
 protected:
  void SetUp() override {
    if (const auto missing = wine_window_missing()) GTEST_SKIP() << *missing;
  }

  std::optional<std::string> xdotool(const std::string& args) {
    ChildProcess x({.program = "/bin/sh",
                    .args = {"-c", "exec xdotool " + args},
                    .env = {{"DISPLAY", wine_session_env().at("DISPLAY")}},
                    .input = NoInput{}});
    const ChildResult r = x.finish(30s);
    if (!r.exited || r.status != 0) return std::nullopt;
    return r.output;
  }

  // The shown windows with the program's title.
  std::vector<std::string> shown() {
    std::vector<std::string> ids;
    const auto found = xdotool("search --onlyvisible --name '" + std::string(title) + "'");
    for (std::size_t at = 0; found && at < found->size();) {
      const std::size_t end = std::min(found->find('\n', at), found->size());
      if (end > at) ids.push_back(found->substr(at, end - at));
      at = end + 1;
    }
    return ids;
  }

  // The first shown window with the program's title that was not there `before`.
  std::optional<std::string> find_box(ChildProcess& app, const std::vector<std::string>& before) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until && app.running()) {
      for (const std::string& id : shown()) {
        if (std::find(before.begin(), before.end(), id) == before.end()) return id;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }
};

TEST_F(WineMessageBoxTest, WithoutAConsoleWhatTheProgramSaysIsInABoxAndTheStatusStays) {
  const struct {
    std::vector<std::string> args;
    const char* text;  // as Wine's trace writes the box's text: '\n' as \n
    int status;
  } cases[] = {
      {{"--scale", "0"},
       "kestrix-appgen: --scale takes a whole number from 1 to 16, not '0'\\r\\nTry "
       "'kestrix-appgen --help'.",
       2},
      {{"--terminal"},
       "kestrix-appgen: the Windows build has no terminal host: it runs --window or --headless",
       2},
      {{"--version"}, "kestrix-appgen 1.", 0},
      {{"--help"}, "Usage: kestrix-appgen [OPTION]...\\r\\nFill in the application", 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"start", "/wait", "/unix", windows_appgen()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto env = wine_session_env();
    env["WINEDEBUG"] = "-all,trace+msgbox";
    const std::vector<std::string> before = shown();
    ChildProcess app({.program = "wine", .args = args, .env = env, .input = NoInput{}});
    const auto box = find_box(app, before);
    ASSERT_TRUE(box) << c.args[0] << ": no message box\n" << app.errors();
    EXPECT_NE(app.errors().find(std::string("MSGBOX_OnInit L\"") + c.text), std::string::npos)
        << c.args[0] << ":\n"
        << app.errors();
    EXPECT_TRUE(app.running()) << c.args[0] << ": ended with the box still shown";
    xdotool("windowfocus --sync " + *box);
    xdotool("key Return");
    EXPECT_EQ(app.wait(30s), c.status) << c.args[0];
  }
}

// From cmd or a script, whose pipe it writes to, the window program needs no box: it
// ends by itself, and its words are on the pipe.
TEST_F(WineMessageBoxTest, WithAStreamThatLeadsSomewhereThereIsNoBox) {
  ChildProcess app({.program = "wine",
                    .args = {windows_appgen(), "--version"},
                    .env = wine_session_env(),
                    .input = NoInput{}});
  EXPECT_EQ(app.wait(30s), 0);
  EXPECT_EQ(app.output().rfind("kestrix-appgen 1.", 0), 0u) << app.output();
}

}  // namespace
}  // namespace kx::test
