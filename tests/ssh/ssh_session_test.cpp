// The program in its terminal mode over a real SSH session on this machine:
// keys typed at the client go through, F10 saves the same file as the headless
// run of the same keys, and a client that dies mid-form ends the program as
// Escape does, with nothing written and no process left behind.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "ssh_server.hpp"
#include "support/child_process.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// The intro, the frame and page 1 fading in.
constexpr auto to_first_page = 40s;
// The fade sends a step every refresh; this long a silence is the editor waiting.
constexpr auto fade_over = 700ms;
const std::map<std::string, std::string> client_env{{"TERM", "xterm-256color"}};

class SshSession : public InTempDir {
 protected:
  void SetUp() override {
    server = std::make_unique<SshServer>(dir.path() / "ssh");
    if (server->fault().rfind("no sshd", 0) == 0) GTEST_SKIP() << server->fault();
    ASSERT_EQ(server->fault(), "");
    std::filesystem::create_directory(work());
  }

  std::filesystem::path work() const { return dir.path() / "work"; }
  // The remote command: the program in its terminal mode, in the work directory.
  std::string program(const std::string& before = "") const {
    return "cd '" + work().string() + "' && exec " + before + appgen_path() +
           " --terminal --terminal-graphics=text";
  }
  // Page 1 shown and its fade over.
  ::testing::AssertionResult on_first_page(ChildProcess& client) const {
    if (!client.wait_for("Handle", to_first_page)) {
      return ::testing::AssertionFailure()
             << "no page 1; the client got: " << client.output() << "\nsshd: " << server->log();
    }
    if (!client.wait_quiet(fade_over, 20s))
      return ::testing::AssertionFailure() << "no end of fade";
    return ::testing::AssertionSuccess();
  }
  // Whether every process of the sessions has ended within a few seconds.
  bool sessions_gone() const {
    for (int i = 0; i < 250 && !server->session_processes().empty(); ++i) {
      std::this_thread::sleep_for(20ms);
    }
    return server->session_processes().empty();
  }

  std::unique_ptr<SshServer> server;
};

TEST_F(SshSession, KeysGoThroughAndF10SavesWhatTheHeadlessRunSaves) {
  // Backspace as the terminal sends it (DEL) mends a typo: it must not save.
  ProgramRun headless;
  ASSERT_EQ(headless.run_script(" Night Owk\bl\rPat Sample\r555 0100\r31\x7f"), 0);
  const auto expected = file_content("kestrix.app");
  ASSERT_TRUE(expected);

  ChildProcess client(on_terminal(server->client(program()), client_env));
  ASSERT_TRUE(on_first_page(client));
  client.write_input("Night Owk\x7fl\rPat Sample\r555 0100\r31");
  client.write_input("\x1b[21~");  // F10
  ASSERT_TRUE(client.wait_for("Thank You For Applying", 20s)) << client.output();
  // The run ends at once, with no key to press.
  EXPECT_EQ(client.wait(20s), 0) << client.output();
  EXPECT_EQ(file_content(work() / "kestrix.app"), expected);
  EXPECT_TRUE(sessions_gone());
}

TEST_F(SshSession, AClientKilledMidFormEndsTheProgramAsEscapeWritingNothing) {
  const auto status_file = dir.path() / "status";
  ChildProcess client(on_terminal(server->client(program(std::string(KESTRIX_RECORD_EXIT_STATUS) +
                                                         " '" + status_file.string() + "' ")),
                                  client_env));
  ASSERT_TRUE(on_first_page(client));
  client.write_input("Night Owl\rPat");
  client.wait_quiet(300ms, 5s);
  client.signal(SIGKILL);
  client.wait(5s);

  ASSERT_TRUE(sessions_gone()) << "processes left: " << server->session_processes().size();
  EXPECT_EQ(file_content(status_file), "0\n") << "the exit status of Escape";
  EXPECT_TRUE(std::filesystem::is_empty(work())) << "nothing is written";
}

// ssh HOST COMMAND without -t gives the command no terminal: the program says
// to give ssh -t, whichever host it would have run on.
TEST_F(SshSession, WithoutATerminalTheMessageSaysToGiveSshT) {
  for (const std::string host : {"", " --terminal"}) {
    SCOPED_TRACE("kestrix-appgen" + host);
    ChildProcess client(
        on_terminal(server->client(appgen_path() + host + " < /dev/null", false), client_env));
    EXPECT_EQ(client.wait(20s), 5) << client.output();
    EXPECT_NE(client.output().find("Illegal function call"), std::string::npos);
    EXPECT_NE(client.output().find("give ssh -t"), std::string::npos) << client.output();
  }
}

}  // namespace
}  // namespace kx::test
