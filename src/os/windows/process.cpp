// Another executable in place of this one on Windows: CreateProcessW with the
// same standard handles, then this process waits and ends with its status
// (Windows has no exec). And the mark of a running program that the installer
// looks for.
#include "os/process.hpp"

#include <windows.h>

#include "os/windows/command_line.hpp"
#include "os/windows/wide_path.hpp"

namespace kx::os {

namespace {

// One argument as the C runtime splits a command line back into arguments:
// quoted when it has a blank or a quote, a quote escaped, and the backslashes
// before a quote (or before the closing quote) doubled.
void append_argument(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The system's words for an error.
std::string reason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words(text ? text : L"", n);
  LocalFree(text);
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.')) {
    words.pop_back();
  }
  return words.empty() ? "error " + std::to_string(error) : windows::utf8(words);
}

}  // namespace

std::wstring windows::command_line(const std::vector<std::string>& arguments) {
  std::wstring line;
  for (const std::string& a : arguments) append_argument(line, wide(a));
  return line;
}

std::filesystem::path own_executable_folder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

bool is_executable(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void mark_running() {
  // Closed by the system when the process ends, however it ends. The installer
  // (data/windows/NSIS.template.in) opens it by this name.
  static const HANDLE running = CreateMutexW(nullptr, FALSE, L"kestrix-appgen");
  (void)running;
}

std::string run_instead(const std::filesystem::path& path,
                        const std::vector<std::string>& arguments) {
  std::wstring line = windows::command_line(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &child)) {
    return reason(GetLastError());
  }
  CloseHandle(child.hThread);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  ExitProcess(status);
}

}  // namespace kx::os
