#pragma once
// The slot type of the form's table, and where a slot's answer starts.

#include <array>
#include <string>
#include <string_view>

namespace kx {

inline constexpr int slots_per_page = 9;

// One slot of the form; the empty label marks an empty slot.
struct FieldDef {
  std::string_view label;
  int row = 1;
  int column = 1;
  int width = 1;  // cells inside the answer box; answers hold at most width - 1 characters
};

using PageSlots = std::array<FieldDef, slots_per_page>;
using PageAnswers = std::array<std::string, slots_per_page>;

// Cell of an answer's first character, where the box's interior starts.
constexpr int answer_column(const FieldDef& f) {
  return f.column + static_cast<int>(f.label.size()) + 3;
}

}  // namespace kx
