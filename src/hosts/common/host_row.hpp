#pragma once
// A host's row in the table of hosts: its name and option, its lines in
// --help, the parser of its own options, whether it can run here, and its
// maker. Each host's folder exports its row (hosts/NAME/NAME_row.hpp);
// src/app orders the rows, parses only what all hosts share and hands each
// row the arguments that are its own.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/host_base.hpp"
#include "platform/screen_layout.hpp"

namespace kx {

// One option in --help: as it is written there, and what it does (lines apart by '\n';
// a text that starts with '\n' starts on the line below the option).
struct OptionHelp {
  std::string_view option, text;
};

// What a host's parser makes of the arguments from one on.
struct OptionTaken {
  int count = 0;      // how many of them are the host's option; 0: not its own
  std::string error;  // not empty: the option is the host's, but wrong
};

// What the program tells the host that is made for a run.
struct HostStart {
  std::span<const std::string> own_args;  // the host's own options, as given
  // The options of the hosts that need no display ("--terminal or --headless"),
  // for a report that the display is missing.
  std::string_view without_display;
  // The font the program writes in: chars[n] is drawn as glyphs[n], seven rows
  // of five pixels (bit value 16 the leftmost).
  std::span<const std::array<std::uint8_t, 7>> glyphs;
  std::string_view chars;
  ScreenLayout layout;
  // The program's icon, RGBA, size x size pixels.
  std::vector<std::uint8_t> (*draw_icon)(int size) = nullptr;
};

using MakeHost = std::unique_ptr<HostBase> (*)(const HostStart&);

struct HostRow {
  std::string_view name;
  std::string_view option;  // the command-line option that picks it
  std::string_view help;    // what --help says of the option
  // Its own options: their heading and lines in --help, and their parser, which
  // is handed the arguments from one on; none when null.
  std::string_view options_title;
  std::span<const OptionHelp> options_help;
  OptionTaken (*take_option)(std::span<const std::string> args) = nullptr;
  // Whether it is used without an option naming it, where it can run.
  bool default_where_it_runs = false;
  // Why it cannot run here, or empty; null: it runs anywhere.
  std::string (*why_not_here)() = nullptr;
  // Used when no default holds, so that its own report says what is missing.
  bool last_resort = false;
  bool needs_display = false;  // left out of the hint for a run without a display
  // The executable of its own that the host runs in (started from beside this one or
  // from the libexec folder), so that its libraries load only when it is wanted;
  // empty: it runs in this one.
  std::string_view executable;
  // Makes the host for a run in this executable; null where it runs in its own.
  MakeHost make = nullptr;
};

}  // namespace kx
