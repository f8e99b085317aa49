// The real executable with its window on SDL's dummy video driver: everything but a
// screen, as in CI.
#include <gtest/gtest.h>

#include <csignal>

#include "support/child_process.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr auto run_time = 60s;  // the intro alone takes 11.7 s

class WindowProgram : public InTempDir {
 protected:
  ChildSetup dummy_window(ChildInput input) const {
    return {
        .env = {{"SDL_VIDEODRIVER", "dummy"}}, .input = std::move(input), .directory = dir.path()};
  }
};

// A scripted run through standard input saves as the same keys do in-process, and the
// closing instructions come out on standard output.
TEST_F(WindowProgram, ScriptedRunThroughStandardInputSaves) {
  const std::string script = " Night Owl\rPat Sample\r555 0100\r31\x7f";
  write_file("keys", script);
  std::string application, console;
  {
    TempDir elsewhere;
    ProgramRun expected;
    ASSERT_EQ(expected.run_script(script), 0);
    application = file_content("kestrix.app").value_or("");
    console = expected.console.str();
  }
  ASSERT_FALSE(application.empty());
  ChildProcess app(dummy_window(std::filesystem::path("keys")));
  EXPECT_EQ(app.wait(run_time), 0) << app.errors();
  EXPECT_EQ(file_content("kestrix.app"), application);
  EXPECT_EQ(app.output(), console);
  EXPECT_NE(console.find("Thank You For Applying For Kestrix!\n"), std::string::npos);
}

// A terminal, the null device or no standard input at all (a desktop launcher) leave the keys
// to the window: the program waits there, past the first fade, until it is told to stop; a
// signal then ends it as Escape does, with nothing saved.
TEST_F(WindowProgram, WithoutRedirectedInputTheWindowWaitsForKeysUntilASignal) {
  std::filesystem::create_directory("null");
  std::filesystem::create_directory("closed");
  auto with_null = dummy_window(std::filesystem::path("/dev/null"));
  with_null.directory = dir.path() / "null";
  auto closed = dummy_window(NoInput{});
  closed.directory = dir.path() / "closed";
  ChildProcess a(with_null), b(closed);
  std::this_thread::sleep_for(15s);  // the intro and the first page's fade
  ASSERT_TRUE(a.running()) << a.output() << a.errors();
  ASSERT_TRUE(b.running()) << b.output() << b.errors();
  a.signal(SIGTERM);
  b.signal(SIGINT);
  EXPECT_EQ(a.wait(10s), 0) << a.errors();
  EXPECT_EQ(b.wait(10s), 0) << b.errors();
  EXPECT_FALSE(std::filesystem::exists("null/kestrix.app"));
  EXPECT_FALSE(std::filesystem::exists("closed/kestrix.app"));
  EXPECT_EQ(a.output(), "");
}

TEST_F(WindowProgram, WithoutADisplayItEndsWithIllegalFunctionCallAndSaysWhy) {
  ChildProcess app({.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                    .input = std::filesystem::path("/dev/null"),
                    .directory = dir.path()});
  EXPECT_EQ(app.wait(run_time), 5) << app.errors();
  const std::string out = app.output();
  EXPECT_EQ(out.rfind("\nIllegal function call\n", 0), 0u) << out;
  EXPECT_NE(out.find("DISPLAY"), std::string::npos) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace
}  // namespace kx::test
