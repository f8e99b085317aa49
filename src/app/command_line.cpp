#include "app/command_line.hpp"

#include <algorithm>
#include <span>

#include "app/host_table.hpp"
#include "platform/escaped_text.hpp"

namespace kx {

#ifndef KESTRIX_VERSION
#define KESTRIX_VERSION "unknown"
#endif

#ifndef KESTRIX_SYSTEM_NAME
#define KESTRIX_SYSTEM_NAME "this"
#endif

namespace {

// The hosts that a build of the program may have, by their options: a run that
// names one this build lacks is told so, and what it has instead.
constexpr struct {
  std::string_view option, name;
} every_host[] = {{"--window", "window"}, {"--terminal", "terminal"}, {"--headless", "headless"}};

std::string host_missing_here(const std::string& arg) {
  for (const auto& host : every_host) {
    if (host.option != arg) continue;
    return "the " KESTRIX_SYSTEM_NAME " build has no " + std::string(host.name) +
           " host: it runs " + host_options();
  }
  return {};
}

// The host row whose option this is.
const HostRow* host_option(const std::string& arg) {
  for (const HostRow* row : host_table()) {
    if (row->option == arg) return row;
  }
  return nullptr;
}

// An option's help: the name in a column of its own, the lines of the text beside it.
std::string help_lines(std::string_view option, std::string_view text) {
  constexpr std::size_t column = 20;
  std::string out = "  " + std::string(option);
  // A name too long for its column has its text start on the next line.
  if (!text.starts_with('\n')) out.append(out.size() < column ? column - out.size() : 1, ' ');
  // The <= gives an empty text its line end too. For "a\nb" the starts are 0 and 2; the last
  // line's end is capped at 3, so start becomes 4 and the loop stops.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (start > 0) out.append(column, ' ');
    out.append(text.substr(start, end - start));
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

}  // namespace

ParseResult parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--skip-intro") {
      cl.skip_intro = true;
    } else if (const HostRow* row = host_option(a)) {
      if (!cl.host.empty() && cl.host != row->name) {
        return {std::nullopt,
                "choose one of " + a + " and " + std::string(find_host(cl.host)->option)};
      }
      cl.host = row->name;
    } else {
      // A host's own option: the row that takes it, whichever host the run uses.
      const std::span<const std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i),
                                              args.end());
      OptionTaken taken;
      const HostRow* owner = nullptr;
      for (const HostRow* r : host_table()) {
        if (r->take_option && (taken = r->take_option(rest)).count > 0) {
          owner = r;
          break;
        }
      }
      if (!owner) {
        const std::string missing = host_missing_here(a);
        return {std::nullopt,
                missing.empty() ? "unknown option '" + escape_controls(a) + "'" : missing};
      }
      if (!taken.error.empty()) return {std::nullopt, taken.error};
      auto& own = cl.host_args[std::string(owner->name)];
      own.insert(own.end(), rest.begin(), rest.begin() + taken.count);
      i += static_cast<std::size_t>(taken.count) - 1;
    }
  }
  return {cl, {}};
}

std::string help_text() {
  std::string text =
      "Usage: kestrix-appgen [OPTION]...\n"
      "Fill in the application for membership of the Kestrix mail network.\n"
      "F10 writes the answers to kestrix.app in the current directory and shows\n"
      "what to do with it; Escape leaves without writing anything.\n"
      "With standard input from a pipe or a file, the keys come from there, one\n"
      "byte a key.\n"
      "\n"
      "Where it runs:\n";
  // Two passes, so that the options that choose a host stand together before the sections of each
  // host's own options.
  for (const HostRow* row : host_table()) text += help_lines(row->option, row->help);
  for (const HostRow* row : host_table()) {
    if (row->options_help.empty()) continue;
    text += "\n" + std::string(row->options_title) + "\n";
    for (const OptionHelp& o : row->options_help) text += help_lines(o.option, o.text);
  }
  text += "\n";
  text += help_lines("--skip-intro", "start at the first page at once, without the intro");
  text += help_lines("--help", "show this help and exit");
  text += help_lines("--version", "show the version and exit");
  text +=
      "\n"
      "Keys: the cursor keys, Enter and Page Up/Down move between fields and pages;\n"
      "Backspace deletes; F10 (or Ctrl+Backspace) saves; Escape exits.\n"
      "Exit status: 0 when the program ends normally, the failure's code (5-76)\n"
      "when it ends on a failure, 2 for a wrong command line.\n";
  return text;
}

std::string version_text() {
  return "kestrix-appgen " KESTRIX_VERSION "\n";
}

}  // namespace kx
