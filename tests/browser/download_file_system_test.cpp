/*
 * Runs saves through an OutputFile on a DownloadFileSystem and looks at what the callback
 * received. The fixture records each delivery as a name and its bytes, so the tests can check how
 * many came, when, and with what content.
 */
#include "hosts/browser/download_file_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/output_file.hpp"

namespace kx::test {
namespace {

class DownloadedFile : public ::testing::Test {
 protected:
  std::vector<std::pair<std::string, std::string>> delivered;
  // The callback writes to delivered and file works on fs, so the three members must stay in this
  // order of declaration.
  DownloadFileSystem fs{[this](std::string_view name, std::string_view bytes) {
    delivered.emplace_back(name, bytes);
  }};
  OutputFile file{fs};
};

TEST_F(DownloadedFile, AFinishedSaveIsHandedOverWholeUnderItsOwnName) {
  std::string want;
  ASSERT_EQ(file.open("kestrix.app"), 0);
  for (int i = 0; i < 100; ++i) {  // several 512-byte blocks
    const std::string line = "line " + std::to_string(i);
    ASSERT_EQ(file.write_line(line), 0);
    want += line + "\r\n";
  }
  EXPECT_TRUE(delivered.empty()) << "nothing before the save completes";
  ASSERT_EQ(file.close(), 0);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].first, "kestrix.app");
  EXPECT_EQ(delivered[0].second, want);
}

TEST_F(DownloadedFile, AnAbandonedSaveHandsOverNothing) {
  ASSERT_EQ(file.open("kestrix.app"), 0);
  // With its line end this is 2002 bytes, more than three 512-byte blocks, so abandon must drop
  // more than a single block.
  ASSERT_EQ(file.write_line(std::string(2000, 'x')), 0);
  file.abandon();
  EXPECT_TRUE(delivered.empty());
  // And the next save starts afresh.
  ASSERT_EQ(file.open("kestrix.app"), 0);
  ASSERT_EQ(file.write_line("only"), 0);
  ASSERT_EQ(file.close(), 0);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].second, "only\r\n");
}

TEST_F(DownloadedFile, TheNameLosesItsDirectory) {
  ASSERT_EQ(file.open("some/dir/kestrix.app"), 0);
  // A save with no lines still makes one delivery, of zero bytes.
  ASSERT_EQ(file.close(), 0);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].first, "kestrix.app");
  EXPECT_EQ(delivered[0].second, "");
}

}  // namespace
}  // namespace kx::test
