#include "os/windows/wide_path.hpp"

#include <windows.h>

namespace kx::os::windows {

std::wstring wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
  return out;
}

std::wstring long_path(std::string_view utf8) {
  const std::wstring path = wide(utf8);
  constexpr std::wstring_view verbatim = L"\\\\?\\", device = L"\\\\.\\";
  if (path.empty() || path.starts_with(verbatim) || path.starts_with(device)) return path;
  // Relative to the current folder, "." and ".." resolved, '/' made '\\': the
  // prefix leaves the rest to the file system as it is.
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return path;  // the call's own error shows with the path as it was
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);
  }
  if (full.starts_with(verbatim) || full.starts_with(device)) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return std::wstring(verbatim) + full;
}

std::string utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace kx::os::windows
