#pragma once
// save_application: writes every label and answer to kestrix.app, shows the
// closing instructions on the 80-column text screen, and ends the program.

#include <array>
#include <span>
#include <string_view>

#include "platform/machine.hpp"

namespace kx {

inline constexpr std::string_view application_file_name = "kestrix.app";
inline constexpr int application_slots = 8;  // per page; slot 9 is never used

struct FieldEntry {
  std::string_view label;
  std::string_view answer;
};
using ApplicationPage = std::array<FieldEntry, application_slots>;

// The home board's dial-up number, a build setting.
std::string_view home_board_number();
// The 13 lines of the closing screen.
const std::array<std::string_view, 13>& closing_lines();

// Writes the pages it is handed, in order: the form has four.
[[noreturn]] void save_application(Machine& pc, std::span<const ApplicationPage> pages);

}  // namespace kx
