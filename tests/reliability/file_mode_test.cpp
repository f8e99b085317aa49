// A completed save leaves a file that the applicant can read and send: new
// files get normal permissions, an earlier file's are kept.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "reliability/harness/form_model.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

struct ModeCase {
  const char* name;
  std::function<void()> before;  // what the directory holds before the save
  unsigned mode;                 // permissions of kestrix.app afterwards, umask 022
};
// Failures name the case instead of dumping its bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

class SavedFileMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SavedFileMode, IsAsExpected) {
  TempDir dir;
  const mode_t old_mask = ::umask(022);
  GetParam().before();
  ProgramRun run;
  run.run_script(" \x7f");
  ::umask(old_mask);
  ASSERT_EQ(run.status, 0) << run.console.str();
  EXPECT_EQ(file_content("kestrix.app"), reliability::FormModel().file());
  struct stat st {};
  ASSERT_EQ(::lstat("kestrix.app", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, GetParam().mode);
  EXPECT_EQ(list_dir("."), std::vector<std::string>{"kestrix.app"});
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SavedFileMode,
    ::testing::Values(
        ModeCase{"new_file", [] {}, 0644},
        ModeCase{"earlier_permissions_kept",
                 [] {
                   write_file("kestrix.app", "earlier\r\n");
                   ::chmod("kestrix.app", 0640);
                 },
                 0640},
        // A link to nowhere once made the new file mode 0000, unreadable to its owner.
        ModeCase{"dangling_link_replaced",
                 [] { ASSERT_EQ(::symlink("/nonexistent/kestrix.app", "kestrix.app"), 0); }, 0644}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx::test
