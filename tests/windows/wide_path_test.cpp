// Paths as the file calls take them: full, with the prefix that lifts MAX_PATH,
// whatever form the program has them in.
#include "os/windows/wide_path.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace kx::test {
namespace {

TEST(WindowsLongPath, EachFormBecomesTheFullPrefixedPath) {
  std::wstring here(MAX_PATH, L'\0');
  here.resize(GetCurrentDirectoryW(MAX_PATH, here.data()));
  if (!here.ends_with(L'\\')) here += L'\\';
  const std::wstring drive = here.substr(0, 2);  // "C:"
  const struct {
    const char* path;
    std::wstring want;
  } cases[] = {
      {"kestrix.app", L"\\\\?\\" + here + L"kestrix.app"},
      {"./sub/../kestrix.app", L"\\\\?\\" + here + L"kestrix.app"},
      {"C:/Users/Me/kestrix.app", L"\\\\?\\C:\\Users\\Me\\kestrix.app"},
      {"\\folder\\kestrix.app", L"\\\\?\\" + drive + L"\\folder\\kestrix.app"},
      {"\\\\server\\share\\kestrix.app", L"\\\\?\\UNC\\server\\share\\kestrix.app"},
      {"\\\\?\\C:\\as\\given", L"\\\\?\\C:\\as\\given"},
      {"caf\xc3\xa9/x", L"\\\\?\\" + here + L"caf\u00e9\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(os::windows::long_path(c.path), c.want) << c.path;
}

TEST(WindowsLongPath, ADeviceKeepsItsOwnName) {
  EXPECT_EQ(os::windows::long_path("\\\\.\\NUL"), L"\\\\.\\NUL");
  // A file call on it still reaches the device, not a file of that name.
  HANDLE h = CreateFileW(os::windows::long_path("NUL").c_str(), GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

}  // namespace
}  // namespace kx::test
