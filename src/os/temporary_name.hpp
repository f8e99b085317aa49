#pragma once
// The names that the output file's temporary files have beside their target:
// "." + the target's name + "." + six letters or digits, as mkstemp makes them.
// Only files of this pattern are ever taken for a killed run's leftovers.

#include <cstdint>
#include <string>
#include <string_view>

namespace kx::os {

inline constexpr std::size_t temporary_suffix = 6;

inline bool is_temporary_name(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + 2 + temporary_suffix || name[0] != '.' ||
      name.substr(1, stem.size()) != stem || name[stem.size() + 1] != '.') {
    return false;
  }
  for (const char c : name.substr(stem.size() + 2)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// A name of the pattern, its letters drawn from `random`: lower case and digits,
// which a file system that ignores case keeps apart too.
inline std::string temporary_name(std::string_view stem, std::uint64_t random) {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = "." + std::string(stem) + ".";
  for (std::size_t i = 0; i < temporary_suffix; ++i, random /= sizeof letters - 1) {
    name += letters[random % (sizeof letters - 1)];
  }
  return name;
}

}  // namespace kx::os
