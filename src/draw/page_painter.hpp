#pragma once
// paint_page: one page of the form on the graphics screen — page number and
// title on row 11, then in the cleared form area each slot's label, answer box
// and answer.

#include <array>
#include <string>
#include <string_view>

#include "draw/font.hpp"
#include "platform/machine.hpp"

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

struct PageView {
  int number;  // 1-4
  std::string_view title;
  const PageSlots& slots;
  const PageAnswers& answers;
};

// Cell of an answer's first character, where the box's interior starts.
constexpr int answer_column(const FieldDef& f) {
  return f.column + static_cast<int>(f.label.size()) + 3;
}

// Colours of what the painter and the editor draw.
namespace colour {
inline constexpr int form_text = 255;  // page number, title, labels, boxes
inline constexpr int answer = 9;
inline constexpr int notice = 4;  // "Wait..." and the cursor block
}  // namespace colour

// The number form: a sign cell (blank for zero and up), then the digits.
std::string number_text(int n);

void paint_page(Machine& pc, const Font& font, const PageView& page);

}  // namespace kx
