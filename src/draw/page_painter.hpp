#pragma once
// paint_page: one page of the form on the graphics screen — page number and
// title on row 11, then in the cleared form area each slot's label, answer box
// and answer, in the colours it is handed.

#include <span>
#include <string>
#include <string_view>

#include "draw/font.hpp"
#include "platform/machine.hpp"

namespace kx {

// One slot as the painter draws it; the empty label draws no box.
struct SlotView {
  std::string_view label;  // at (row, column)
  int row = 1, column = 1;
  int answer_column = 1;  // the box's interior; the "[" is in the cell before it
  int width = 1;          // cells inside the box
};

struct PageColours {
  int text;    // page number, title, labels, boxes
  int answer;  // the answers
  int notice;  // "Wait..."
};

struct PageView {
  int number;  // 1-4
  std::string_view title;
  std::span<const SlotView> slots;
  std::span<const std::string> answers;  // one for each slot
  PageColours colours;
};

// The number form: a sign cell (blank for zero and up), then the digits.
std::string number_text(int n);

void paint_page(Machine& pc, const Font& font, const PageView& page);

}  // namespace kx
