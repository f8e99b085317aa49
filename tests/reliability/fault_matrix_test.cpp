// A save that cannot complete: each fault by real means where the operating
// system gives it (also to root), by an injected one where it does not. Every
// one must end with the message and code of its failure, show no closing
// screen, and leave an earlier kestrix.app as it was and no temporary file.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "output/application_file.hpp"
#include "support/child_process.hpp"
#include "support/faulty_file_system.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

const std::string earlier = "An earlier application\r\nkept byte for byte\r\n";
// Saves the empty form: 474 bytes, written out at close in one block.
const std::string short_save = " \x7f";
// Saves 541 bytes: one 512-byte block while writing, the rest at close.
const std::string long_save = " " + std::string(35, 'a') + "\r" + std::string(32, 'b') + "\x7f";

// What a refused save must leave: its message and code, no closing screen.
void expect_refused(const ProgramRun& run, int code) {
  EXPECT_EQ(run.status, code);
  EXPECT_EQ(run.pc->exit_status(), code);
  EXPECT_EQ(run.pc->end_reason(), EndReason::fatal);
  const std::string console = run.console.str();
  EXPECT_NE(console.find("\n" + std::string(error_message(code)) + "\n"), std::string::npos)
      << console;
  for (std::string_view line : closing_lines()) {
    if (!line.empty()) {
      EXPECT_EQ(console.find(line), std::string::npos) << line;
    }
  }
}

class SaveFault : public ::testing::Test {
 protected:
  // Saves over the earlier file in the current directory, which must refuse it and
  // leave that file alone, beside the others named.
  void expect_earlier_kept(const std::string& script, int code, FileSystem* fs = nullptr,
                           std::vector<std::string> beside = {}) {
    ProgramRun run({.file_system = fs});
    run.run_script(script);
    expect_refused(run, code);
    EXPECT_EQ(file_content("kestrix.app"), earlier);
    beside.push_back("kestrix.app");
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(list_dir("."), beside);
  }

  TempDir dir;
};

struct InjectedCase {
  const char* name;
  InjectedFault fault;
  const std::string* script;
  int code;
};
// Failures name the case instead of dumping its bytes.
void PrintTo(const InjectedCase& c, std::ostream* os) {
  *os << c.name;
}

class InjectedSaveFault : public SaveFault, public ::testing::WithParamInterface<InjectedCase> {};

TEST_P(InjectedSaveFault, RefusesAndKeepsTheEarlierFile) {
  write_file("kestrix.app", earlier);
  FaultyFileSystem fs(GetParam().fault);
  expect_earlier_kept(*GetParam().script, GetParam().code, &fs);
}

using C = FileCall;
INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedSaveFault,
    ::testing::Values(
        InjectedCase{.name = "no_room_for_the_first_block",
                     .fault = {.call = C::write, .nth = 1, .error = ENOSPC},
                     .script = &long_save,
                     .code = 61},
        InjectedCase{.name = "no_room_for_the_rest_at_close",
                     .fault = {.call = C::write, .nth = 2, .error = ENOSPC},
                     .script = &long_save,
                     .code = 61},
        InjectedCase{.name = "over_the_disk_quota",
                     .fault = {.call = C::write, .nth = 1, .error = EDQUOT},
                     .script = &short_save,
                     .code = 61},
        InjectedCase{.name = "write_interrupted_half_way",
                     .fault = {.call = C::write, .nth = 1, .error = EIO, .half_done = true},
                     .script = &long_save,
                     .code = 57},
        InjectedCase{.name = "flush_to_the_disk_fails",
                     .fault = {.call = C::sync, .nth = 1, .error = EIO},
                     .script = &short_save,
                     .code = 57},
        InjectedCase{.name = "close_reports_a_lost_write",
                     .fault = {.call = C::replace, .nth = 1, .error = EIO},
                     .script = &short_save,
                     .code = 57},
        InjectedCase{.name = "directory_may_not_be_written",
                     .fault = {.call = C::create_temporary, .nth = 1, .error = EACCES},
                     .script = &short_save,
                     .code = 75},
        InjectedCase{.name = "write_protected_disk",
                     .fault = {.call = C::create_temporary, .nth = 1, .error = EROFS},
                     .script = &short_save,
                     .code = 70},
        InjectedCase{.name = "no_file_handle_left",
                     .fault = {.call = C::create_temporary, .nth = 1, .error = EMFILE},
                     .script = &short_save,
                     .code = 67},
        InjectedCase{.name = "permissions_cannot_be_kept",
                     .fault = {.call = C::set_mode, .nth = 1, .error = EPERM},
                     .script = &short_save,
                     .code = 75},
        InjectedCase{.name = "name_turns_into_a_directory",
                     .fault = {.call = C::replace, .nth = 1, .error = EISDIR},
                     .script = &short_save,
                     .code = 75},
        InjectedCase{.name = "file_cannot_be_looked_at",
                     .fault = {.call = C::inspect, .nth = 1, .error = EACCES},
                     .script = &short_save,
                     .code = 75}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFault, DirectoryOfThatNameIsRefused) {
  std::filesystem::create_directory("kestrix.app");
  write_file("kestrix.app/inside", earlier);
  ProgramRun run;
  run.run_script(short_save);
  expect_refused(run, 75);
  EXPECT_EQ(list_dir("kestrix.app"), std::vector<std::string>{"inside"});
  EXPECT_EQ(file_content("kestrix.app/inside"), earlier);
  EXPECT_EQ(list_dir("."), std::vector<std::string>{"kestrix.app"});
}

TEST_F(SaveFault, ReadOnlyFileIsRefusedEvenForRoot) {
  write_file("kestrix.app", earlier);
  std::filesystem::permissions("kestrix.app", std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
  expect_earlier_kept(long_save, 75);
}

TEST_F(SaveFault, DirectoryThatMayNotBeWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anyway; the injected EACCES stands in";
  write_file("kestrix.app", earlier);
  std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  expect_earlier_kept(short_save, 75);
}

TEST_F(SaveFault, CurrentDirectoryRemoved) {
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  ASSERT_EQ(::rmdir((dir.path() / "gone").c_str()), 0);
  ProgramRun run;
  run.run_script(short_save);
  expect_refused(run, 76);
  EXPECT_TRUE(list_dir(dir.path()).empty());
}

// A disk that is really full: a tiny file system of its own, filled up.
TEST_F(SaveFault, FullDisk) {
  std::filesystem::create_directory("disk");
  if (::mount("kestrix-full", "disk", "tmpfs", 0, "size=16k") != 0) {
    GTEST_SKIP() << "may not mount a file system here; the injected ENOSPC stands in";
  }
  struct Unmount {
    ~Unmount() { ::umount2((path + "/disk").c_str(), MNT_DETACH); }
    std::string path;
  } unmount{dir.path()};
  std::filesystem::current_path("disk");
  write_file("kestrix.app", earlier);
  write_file("filler", std::string(64 * 1024, 'x'));  // takes what room there is
  expect_earlier_kept(long_save, 61, nullptr, {"filler"});
  std::filesystem::current_path(dir.path());
}

// A limit on the size of files (ulimit -f) is no room either, and must not kill
// the program half-way (SIGXFSZ) with its temporary file left behind.
TEST_F(SaveFault, FileSizeLimitOfTheRealProgram) {
  write_file("kestrix.app", earlier);
  ChildProcess child({.program = "/bin/sh",
                      .args = {"-c", "ulimit -f 0 && exec \"$0\" --headless", appgen_path()},
                      .directory = dir.path(),
                      .errors_into_output = true});
  child.write_input(short_save);
  child.close_input();
  const ChildResult r = child.finish();
  ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 61);
  EXPECT_NE(r.output.find("Disk full"), std::string::npos) << r.output;
  EXPECT_EQ(file_content("kestrix.app"), earlier);
  EXPECT_EQ(list_dir("."), std::vector<std::string>{"kestrix.app"});
}

}  // namespace
}  // namespace kx::test
