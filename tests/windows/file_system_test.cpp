// The Windows file system under the output file: the same promise as on Linux
// (the new content whole or not at all, nothing left behind), and Windows' own
// errors turned into the program's codes.
#include "os/file_system.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "os/windows/error_table.hpp"
#include "os/windows/wide_path.hpp"
#include "platform/output_file.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

TEST(WindowsErrors, EachBecomesTheProgramsCodeForTheSameFault) {
  struct Case {
    DWORD error;
    int on_open, on_write;
  };
  constexpr Case cases[] = {
      {ERROR_DISK_FULL, 61, 61},
      {ERROR_HANDLE_DISK_FULL, 61, 61},
      {ERROR_ACCESS_DENIED, 75, 75},
      {ERROR_WRITE_PROTECT, 70, 70},
      {ERROR_PATH_NOT_FOUND, 76, 76},
      {ERROR_FILE_NOT_FOUND, 76, 76},
      {ERROR_INVALID_DRIVE, 76, 76},
      {ERROR_NOT_READY, 71, 71},
      {ERROR_TOO_MANY_OPEN_FILES, 67, 57},
      {ERROR_SHARING_VIOLATION, 70, 70},
      {ERROR_LOCK_VIOLATION, 70, 70},
      {ERROR_INVALID_NAME, 52, 57},
      {ERROR_FILENAME_EXCED_RANGE, 52, 57},
      {ERROR_FILE_EXISTS, 75, 57},
      {ERROR_CRC, 57, 57},
      {ERROR_GEN_FAILURE, 57, 57},
      {ERROR_NOT_SUPPORTED, 57, 57},  // not listed
  };
  for (const Case& c : cases) {
    const int err = os::windows::errno_of(c.error);
    EXPECT_EQ(OutputFile::open_error_code(err), c.on_open) << "error " << c.error;
    EXPECT_EQ(OutputFile::write_error_code(err), c.on_write) << "error " << c.error;
  }
}

class WindowsFileSystem : public InTempDir {
 protected:
  // Opens, writes the lines and closes: 0 or the first failure's code.
  int save(const std::string& name, std::initializer_list<const char*> lines) {
    OutputFile file(os::system_file_system());
    if (int code = file.open(name)) return code;
    for (const char* line : lines) {
      if (int code = file.write_line(line)) return code;
    }
    return file.close();
  }
};

TEST_F(WindowsFileSystem, ReplacesTheFileWholeAndLeavesNothingElse) {
  write_file("kestrix.app", std::string(3000, 'o'));
  ASSERT_EQ(save("kestrix.app", {"first", "", "third"}), 0);
  EXPECT_EQ(file_content("kestrix.app"), "first\r\n\r\nthird\r\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
}

TEST_F(WindowsFileSystem, AHiddenFileStaysHidden) {
  write_file("kestrix.app", "old");
  ASSERT_TRUE(SetFileAttributesW(L"kestrix.app", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(save("kestrix.app", {"new"}), 0);
  EXPECT_EQ(file_content("kestrix.app"), "new\r\n");
  EXPECT_NE(GetFileAttributesW(L"kestrix.app") & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsFileSystem, AFailureLeavesTheEarlierFileAsItWasAndNoTemporaryFile) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* name;
    int code;
  };
  const std::vector<Case> cases{
      {"a folder of that name", [] { std::filesystem::create_directory("kestrix.app"); },
       "kestrix.app", 75},
      {"a read-only file",
       [] {
         write_file("kestrix.app", "old");
         SetFileAttributesW(L"kestrix.app", FILE_ATTRIBUTE_READONLY);
       },
       "kestrix.app", 75},
      {"a folder that is not there", [] {}, "missing/kestrix.app", 76},
  };
  for (const Case& c : cases) {
    TempDir here;
    c.arrange();
    const auto before = here.entries();
    EXPECT_EQ(save(c.name, {"new"}), c.code) << c.what;
    EXPECT_EQ(here.entries(), before) << c.what;
    if (std::filesystem::is_regular_file("kestrix.app")) {
      EXPECT_EQ(file_content("kestrix.app"), "old") << c.what;
      SetFileAttributesW(L"kestrix.app", FILE_ATTRIBUTE_NORMAL);  // so that it can go
    }
  }
}

TEST_F(WindowsFileSystem, AFileAnotherProgramHoldsOpenIsNotReplacedAndTheSaveFails) {
  write_file("kestrix.app", "old");
  // Open as a program that reads it and lets nobody delete or replace it. The
  // move over it is refused as access denied (75) by Wine; a sharing violation
  // (locked or shared by another program) would be "Permission denied" (70).
  HANDLE held = CreateFileW(L"kestrix.app", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const int code = save("kestrix.app", {"new"});
  EXPECT_TRUE(code == 75 || code == 70) << code;
  CloseHandle(held);
  EXPECT_EQ(file_content("kestrix.app"), "old");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
}

TEST_F(WindowsFileSystem, TheNextSaveRemovesWhatKilledSavesLeftAndNothingElse) {
  write_file("kestrix.app", "old");
  for (const char* name : {".kestrix.app.ab3de9", ".kestrix.app.ZZZZZZ"}) write_file(name, "left");
  const std::vector<std::string> others{".kestrix.app.bak", ".kestrix.app.ab3de9x",
                                        "kestrix.app.ab3de9", ".other.app.ab3de9"};
  for (const std::string& name : others) write_file(name, "kept");
  // Held open by a program that lets no one delete it, as a running save does.
  write_file(".kestrix.app.h0ld3n", "being written");
  HANDLE held = CreateFileW(L".kestrix.app.h0ld3n", GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_EQ(save("kestrix.app", {"new"}), 0);
  CloseHandle(held);
  std::vector<std::string> want = others;
  want.push_back(".kestrix.app.h0ld3n");
  want.push_back("kestrix.app");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(dir.entries(), want);
  EXPECT_EQ(file_content("kestrix.app"), "new\r\n");
}

// A link of the pattern is a name that someone made, not a killed save's file.
TEST_F(WindowsFileSystem, ALinkOfThePatternStays) {
  write_file("kestrix.app", "old");
  const wchar_t* link = L".kestrix.app.lnk000";
  const DWORD made =
      CreateSymbolicLinkW(link, L"kestrix.app", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
          ? GetFileAttributesW(link)
          : INVALID_FILE_ATTRIBUTES;
  if (made == INVALID_FILE_ATTRIBUTES || (made & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "this system makes no links here";
  }
  ASSERT_EQ(save("kestrix.app", {"new"}), 0);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{".kestrix.app.lnk000", "kestrix.app"}));
}

TEST_F(WindowsFileSystem, ASaveStillRunningIsNotTouchedByAnotherSave) {
  OutputFile running(os::system_file_system());
  ASSERT_EQ(running.open("kestrix.app"), 0);
  ASSERT_EQ(running.write_line(std::string(600, 'x')), 0);
  ASSERT_EQ(save("kestrix.app", {"meanwhile"}), 0);
  ASSERT_EQ(running.write_line("the running save"), 0);
  ASSERT_EQ(running.close(), 0);
  EXPECT_EQ(file_content("kestrix.app"), std::string(600, 'x') + "\r\nthe running save\r\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrix.app"});
}

// The folders below are made, read and removed through prefixed paths, which
// the test's own library calls (and Wine's current folder) cannot take.
TEST_F(WindowsFileSystem, SavesInAFolderWhosePathIsLongerThanMaxPath) {
  std::wstring here(MAX_PATH, L'\0');
  here.resize(GetCurrentDirectoryW(MAX_PATH, here.data()));
  std::wstring folder = L"\\\\?\\" + here;
  std::vector<std::wstring> made;
  while (folder.size() - 4 < 300) {
    folder += L"\\" + std::wstring(40, L'f');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
    made.push_back(folder);
  }
  // As the program names a file: '/' before the name.
  const std::string target = os::windows::utf8(folder.substr(4)) + "/kestrix.app";
  ASSERT_GT(target.size(), 300u);
  EXPECT_EQ(save(target, {"first"}), 0);
  EXPECT_EQ(save(target, {"second", "line"}), 0);  // and replaces it there

  const std::wstring saved = folder + L"\\kestrix.app";
  HANDLE h = CreateFileW(saved.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
  char content[64];
  DWORD n = 0;
  ReadFile(h, content, sizeof content, &n, nullptr);
  CloseHandle(h);
  EXPECT_EQ(std::string(content, n), "second\r\nline\r\n");
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    if (found.cFileName != std::wstring(L".") && found.cFileName != std::wstring(L"..")) {
      names.emplace_back(found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(names, std::vector<std::wstring>{L"kestrix.app"});

  DeleteFileW(saved.c_str());
  for (auto f = made.rbegin(); f != made.rend(); ++f) RemoveDirectoryW(f->c_str());
}

}  // namespace
}  // namespace kx::test
