#pragma once
// What the terminal says about itself when asked: its cell size in pixels
// (CSI 16 t), its text area in pixels (CSI 14 t), and its device attributes
// (CSI c), whose list holds 4 when it shows sixel images; and whether it has
// the kitty keyboard protocol (CSI ? u, answered CSI ? flags u); and which
// terminal it is, by its secondary device attributes (CSI > c), where GNU
// screen says 83 and tmux 84 whatever TERM says; and whether it answers a
// status request (CSI 5 n, answered CSI 0 n once all before it is processed). Every terminal
// answers the device attributes, so that answer, which is asked last, ends the
// wait; a terminal that ignores the window reports sends only that one.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/terminal/sixel_layout.hpp"
#include "os/standard_input.hpp"

namespace kx {

inline constexpr std::string_view terminal_queries = "\x1b[16t\x1b[14t\x1b[?u\x1b[>c\x1b[5n\x1b[c";

struct TerminalReports {
  std::optional<CellSize> cell;       // CSI 6 ; height ; width t
  std::optional<CellSize> text_area;  // CSI 4 ; height ; width t
  bool answered = false;              // the device attributes came
  bool sixel = false;                 // and list sixel graphics
  bool kitty_keys = false;            // the kitty keyboard protocol's flags came
  bool status = false;                // the status report came (CSI 0 n)
  std::optional<int> terminal_type;   // CSI > type ; version ; ... c

  // GNU screen answered for itself, or not; nothing when no answer came.
  std::optional<bool> gnu_screen() const {
    if (!terminal_type) return std::nullopt;
    return *terminal_type == 'S';
  }

  // The cell size: as reported, else the text area shared among the cells.
  std::optional<CellSize> cell_size(int columns, int rows) const;
};

// What take_reports keeps between its calls: a report cut off at the end of
// the bytes so far, or that a control sequence too long to be one (over
// longest_control_sequence) is being dropped, whole, up to its last byte.
struct ReportsPending {
  std::string cut_off;
  bool dropping = false;
  // What goes to the keys when no more bytes are read for reports: the sequence
  // cut off, or the start of one whose rest, as it comes, is dropped there.
  std::string rest() const { return dropping ? "\x1b[" : cut_off; }
};

// Takes the reports out of `bytes`, which the terminal sent, into `reports`;
// returns the other bytes (keys typed meanwhile) in order. One pass over the
// bytes, in time and memory in proportion to them.
std::string take_reports(std::string_view bytes, ReportsPending& pending, TerminalReports& reports);

// Writes the queries to `out_fd` and reads the answers from `in` (a terminal in
// raw mode) until the device attributes come or `timeout` passes; keys typed
// meanwhile go to `typed`.
TerminalReports ask_terminal(os::StandardInput& in, int out_fd, std::chrono::milliseconds timeout,
                             std::string& typed);

}  // namespace kx
