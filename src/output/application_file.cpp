/*
 * Writes the form's answers to a file, then shows a fixed closing screen and ends the program.
 * save_application drives the Machine from start to end: all file work comes first, so a write
 * error stops the run before any thanks are shown.
 */
#include "output/application_file.hpp"

#include <string>

namespace kx {

namespace {

#ifndef KESTRIX_HOME_BOARD_NUMBER
#error "KESTRIX_HOME_BOARD_NUMBER is set by the build"
#endif

constexpr std::string_view board_number = KESTRIX_HOME_BOARD_NUMBER;

// Must stay above the array below: objects in one file are initialised in order, and the array
// keeps a view into this string's characters, not a copy.
const std::string call_line =
    std::string("Call Harrowgate ") + std::string(board_number) + " And On The Logon Matrix";

const std::array<std::string_view, 13> lines{
    "",
    "Please Zip Your Application Up And Zip it Up As XXXXX-KX.ZIP",
    "The XXXXX Is A Shortened Version Of Your Board Name.",
    call_line,
    "Choose Kestrix Then Upload Your Application Then Apply.",
    "Call Back In 24 Hours And You Will Find Out If You Have Been",
    "Accepted. If You Do Not Call Back In Less Than Three Days,",
    "You Will Be Removed From The Net If You Got Accepted.",
    "",
    "Thank You For Applying For Kestrix!",
    "",
    "Kestrix - The Official Net of Dravenhold (DVH)",
    "Application Generator - 05/02/94 by Vix Ran <Jog>",
};

}  // namespace

std::string_view home_board_number() {
  return board_number;
}

const std::array<std::string_view, 13>& closing_lines() {
  return lines;
}

void save_application(Machine& pc, std::span<const ApplicationPage> pages) {
  pc.open_output_file(application_file_name);
  for (const auto& page : pages) {
    for (const FieldEntry& field : page) {
      pc.write_line(field.label);
      pc.write_line(field.answer);
    }
  }
  pc.close_files();
  // The file is complete and in place before the display changes.
  pc.set_text_mode();
  pc.set_text_width(80);
  pc.set_text_colour(15);
  pc.clear_screen();
  for (std::string_view line : lines) pc.print_line(line);
  // Leaves by throwing ProgramEnd, which is how this function keeps its promise never to return.
  pc.end_program();
}

}  // namespace kx
