// Arguments handed to another executable come back as they were: the line is
// split here as the started program's C runtime splits it.
#include <windows.h>
// after windows.h
#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "os/windows/command_line.hpp"
#include "os/windows/wide_path.hpp"

namespace kx::test {
namespace {

std::vector<std::string> split(const std::wstring& line) {
  int n = 0;
  wchar_t** args = CommandLineToArgvW(line.c_str(), &n);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(os::windows::utf8(args[i]));
  LocalFree(args);
  return out;
}

TEST(WindowsCommandLine, AwkwardArgumentsComeBackAsTheyWere) {
  const std::vector<std::vector<std::string>> cases{
      {"kestrix-appgen", "--headless"},
      {"kestrix-appgen", "two words", ""},
      {"kestrix-appgen", "say \"hi\"", "tab\there"},
      {"kestrix-appgen", "C:\\dir\\", "C:\\dir with blank\\", "a\\\\\"b"},
      {"kestrix-appgen", "caf\xc3\xa9"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(split(os::windows::command_line(args)), args) << args[1];
  }
}

}  // namespace
}  // namespace kx::test
