// What saves killed half-way leave beside kestrix.app goes with the next save,
// with either kind of temporary file (the named one is what a file system
// without unnamed files gets); what a running save still writes is never
// touched, nor any file of another name.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "os/file_system.hpp"
#include "os/posix/posix_file_system.hpp"
#include "platform/output_file.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

namespace fs = std::filesystem;

struct Kind {
  const char* name;
  FileSystem& (*files)();
};
void PrintTo(const Kind& k, std::ostream* os) {
  *os << k.name;
}

// A save in a child process, held open with its first block written until the
// test lets it go on (a byte on `go`) or kills it; it tells when it is there.
class SaveInAChild {
 public:
  SaveInAChild(FileSystem& files, const std::string& target, const std::string& line) {
    int ready[2], go[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(go), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      OutputFile file(files);
      char c = 0;
      const bool opened = file.open(target) == 0 && file.write_line(std::string(600, 'x')) == 0;
      (void)!::write(ready[1], opened ? "y" : "n", 1);
      (void)!::read(go[0], &c, 1);
      ::_exit(file.write_line(line) == 0 && file.close() == 0 ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_ = go[1];
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    ::close(ready[0]);
  }
  ~SaveInAChild() {
    if (pid_ > 0) kill();
  }
  // Lets the save finish: its exit status.
  int finish() {
    (void)!::write(go_, "g", 1);
    return reap();
  }
  void kill() {
    ::kill(pid_, SIGKILL);
    reap();
  }

 private:
  int reap() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(go_);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid_ = -1;
  int go_ = -1;
};

class Leftovers : public ::testing::TestWithParam<Kind> {
 protected:
  int save(const std::string& line) {
    OutputFile file(GetParam().files());
    if (int code = file.open(target)) return code;
    if (int code = file.write_line(line)) return code;
    return file.close();
  }

  TempDir dir{TempDir::Enter::no};
  const std::string target = (dir.path() / "kestrix.app").string();
};

TEST_P(Leftovers, OfKilledSavesGoWithTheNextSaveAndNothingElseDoes) {
  write_file(dir.path() / "kestrix.app", "earlier\r\n");
  // As a killed run leaves them: named, complete or not, locked by no one.
  for (const char* name : {".kestrix.app.Ab3dE9", ".kestrix.app.zzzzzz", ".kestrix.app.000000"}) {
    write_file(dir.path() / name, "Your Handle:\r\nNight Owl\r\n");
  }
  // Not of the pattern, or no regular file: kept.
  const std::vector<std::string> others{".kestrix.app.bak",    ".kestrix.app.Ab3dE9x",
                                        "kestrix.app.Ab3dE9",  ".other.app.Ab3dE9",
                                        ".kestrix.app.dir000", ".kestrix.app.lnk000"};
  for (std::size_t i = 0; i < 4; ++i) write_file(dir.path() / others[i], "kept");
  fs::create_directory(dir.path() / ".kestrix.app.dir000");
  fs::create_symlink("kestrix.app", dir.path() / ".kestrix.app.lnk000");

  ASSERT_EQ(save("new"), 0);
  std::vector<std::string> want = others;
  want.push_back("kestrix.app");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(dir.entries(), want);
  EXPECT_EQ(file_content(dir.path() / "kestrix.app"), "new\r\n");
}

TEST_P(Leftovers, AFileThatAnotherProgramHoldsLockedStays) {
  const fs::path held = dir.path() / ".kestrix.app.h0ld3n";
  write_file(held, "being written");
  const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  ASSERT_EQ(save("new"), 0);
  EXPECT_TRUE(fs::exists(held));
  ::close(fd);  // as its program ends
  ASSERT_EQ(save("again"), 0);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
}

TEST_P(Leftovers, ASaveStillRunningIsNotTouchedAndOneKilledGoesWithTheNext) {
  {
    SaveInAChild running(GetParam().files(), target, "the running save");
    ASSERT_EQ(save("meanwhile"), 0);
    EXPECT_EQ(running.finish(), 0);  // its file was still there to put in place
    EXPECT_EQ(file_content(dir.path() / "kestrix.app"),
              std::string(600, 'x') + "\r\nthe running save\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
  }
  SaveInAChild killed(GetParam().files(), target, "never");
  killed.kill();
  EXPECT_EQ(file_content(dir.path() / "kestrix.app"),
            std::string(600, 'x') + "\r\nthe running save\r\n");
  ASSERT_EQ(save("next"), 0);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
}

// The unnamed kind leaves nothing at all when killed, so that the next save
// has nothing to remove; the named one leaves its file until then.
TEST_P(Leftovers, AKilledSaveLeavesAFileOnlyWhereItHadToBeNamed) {
  SaveInAChild killed(GetParam().files(), target, "never");
  killed.kill();
  const bool named = &GetParam().files() == &os::posix::named_temporaries_file_system();
  EXPECT_EQ(dir.entries().size(), named ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Leftovers,
                         ::testing::Values(Kind{"unnamed", &os::system_file_system},
                                           Kind{"named",
                                                &os::posix::named_temporaries_file_system}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save in a child whose kernel links no file by its descriptor (as for any
// user but root on most kernels) and, in the second case, that finds no /proc
// either (a chroot): the file without a name still gets one, or the save takes
// a named one from the start.
struct Limits {
  const char* name;
  bool without_proc;
};
void PrintTo(const Limits& l, std::ostream* os) {
  *os << l.name;
}
class WithoutLinkingByDescriptor : public ::testing::TestWithParam<Limits> {};

constexpr int cannot_limit = 100;

int save_limited(const Limits& limits, const std::string& target) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (limits.without_proc && (::unshare(CLONE_NEWNS) != 0 ||
                                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)) {
      ::_exit(cannot_limit);
    }
    // linkat(..., AT_EMPTY_PATH) fails as it does without CAP_DAC_READ_SEARCH.
    sock_filter refuse[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOENT),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(refuse), .filter = refuse};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      ::_exit(cannot_limit);
    }
    OutputFile file(os::system_file_system());
    int code = file.open(target);
    if (code == 0) code = file.write_line("new");
    if (code == 0) code = file.close();
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(WithoutLinkingByDescriptor, TheSaveStillSucceedsAndLeavesNothing) {
  TempDir dir(TempDir::Enter::no);
  write_file(dir.path() / "kestrix.app", "earlier\r\n");
  const int code = save_limited(GetParam(), (dir.path() / "kestrix.app").string());
  if (code == cannot_limit) GTEST_SKIP() << "may not limit a child here";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
  EXPECT_EQ(file_content(dir.path() / "kestrix.app"), "new\r\n");
}

INSTANTIATE_TEST_SUITE_P(Limits, WithoutLinkingByDescriptor,
                         ::testing::Values(Limits{"through_proc", false},
                                           Limits{"nor_through_proc", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that lets no name go (chattr +a) could neither take the new file's
// place nor lose its temporary one: the save is refused before anything is made.
TEST(AppendOnlyFolder, RefusesTheSaveAndLeavesNothing) {
  TempDir dir(TempDir::Enter::no);
  write_file(dir.path() / "kestrix.app", "earlier\r\n");
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) GTEST_SKIP() << "no file attributes here";
  const int with = flags | FS_APPEND_FL;
  if (::ioctl(fd, FS_IOC_SETFLAGS, &with) != 0) GTEST_SKIP() << "may not set chattr +a here";
  OutputFile file(os::system_file_system());
  const int code = file.open((dir.path() / "kestrix.app").string());
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  EXPECT_EQ(code, 75);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
  EXPECT_EQ(file_content(dir.path() / "kestrix.app"), "earlier\r\n");
}

}  // namespace
}  // namespace kx::test
