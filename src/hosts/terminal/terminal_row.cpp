/*
 * Describes the terminal as one row of functions and help text, and reads the two options that
 * belong to it. The same name lookups serve twice: take_option checks an option's value and keeps
 * nothing of it, then make_terminal looks it up again in own_args and stores the result in the
 * host's options. The second reading therefore relies on the first having refused unknown names.
 */
#include "hosts/terminal/terminal_row.hpp"

#include "hosts/terminal/terminal_host.hpp"
#include "os/terminal.hpp"
#include "platform/escaped_text.hpp"

namespace kx {

namespace {

// The equals sign belongs to the prefix, so whatever follows it is the value; a bare
// --terminal-graphics does not match.
constexpr std::string_view graphics_option = "--terminal-graphics=";
constexpr std::string_view charset_option = "--terminal-charset=";

constexpr OptionHelp options_help[] = {
    {"--terminal-graphics=M",
     "\nM is auto (the default: sixel images where the terminal\n"
     "shows them), sixel, text, or plain (words alone, for a\n"
     "screen reader or a braille display)"},
    {"--terminal-charset=C",
     "\nC is auto (the default: UTF-8 where the locale's\n"
     "character set is, else ASCII), utf8, ascii, or cp437\n"
     "(code page 437 itself, for a terminal made for\n"
     "bulletin boards)"},
};

// --terminal-graphics=M: the renderer M names, or nothing when M is none.
std::optional<TerminalGraphics> graphics_named(std::string_view m) {
  if (m == "auto") return TerminalGraphics::automatic;
  if (m == "sixel") return TerminalGraphics::sixel;
  if (m == "text") return TerminalGraphics::text;
  if (m == "plain") return TerminalGraphics::plain;
  return std::nullopt;
}

// --terminal-charset=C: the character set C names; nothing inside for auto,
// nothing at all for a name it does not know.
std::optional<std::optional<TerminalCharset>> charset_named(std::string_view c) {
  // The outer optional is full and the inner one empty, so auto passes the check in take_option
  // yet names no character set.
  if (c == "auto") return std::optional<TerminalCharset>{};
  if (c == "utf8") return TerminalCharset::utf8;
  if (c == "ascii") return TerminalCharset::ascii;
  if (c == "cp437") return TerminalCharset::cp437;
  return std::nullopt;
}

// Looks at the first argument alone, and `args` must not be empty, since front() does not check.
// An argument with neither prefix gives an empty result.
OptionTaken take_option(std::span<const std::string> args) {
  const std::string& arg = args.front();
  if (arg.starts_with(charset_option)) {
    const std::string value = arg.substr(charset_option.size());
    if (!charset_named(value)) {
      return {1, "--terminal-charset takes auto, utf8, ascii or cp437, not '" +
                     escape_controls(value) + "'"};
    }
    return {1, {}};
  }
  if (!arg.starts_with(graphics_option)) return {};
  const std::string value = arg.substr(graphics_option.size());
  if (!graphics_named(value)) {
    return {1, "--terminal-graphics takes auto, sixel, text or plain, not '" +
                   escape_controls(value) + "'"};
  }
  return {1, {}};
}

// An empty string means the terminal can be used; redirecting either input or output is enough to
// rule it out.
std::string why_not_here() {
  if (os::is_terminal(0) && os::is_terminal(1)) return {};
  return "standard input and output are not both a terminal";
}

std::unique_ptr<HostBase> make_terminal(const HostStart& start) {
  TerminalHost::Options o;
  o.glyphs = start.glyphs;
  o.chars = start.chars;
  o.layout = start.layout;
  for (const std::string& arg : start.own_args) {
    if (arg.starts_with(graphics_option)) {
      // value() throws on a name that take_option would have refused. When an option is repeated
      // the last one wins: text and then plain gives plain.
      o.graphics = graphics_named(arg.substr(graphics_option.size())).value();
    }
    if (arg.starts_with(charset_option)) {
      o.charset = charset_named(arg.substr(charset_option.size())).value();
    }
  }
  return std::make_unique<TerminalHost>(o);
}

}  // namespace

const HostRow terminal_row{
    .name = "terminal",
    .option = "--terminal",
    .help =
        "in the terminal on standard input and output (the\n"
        "default without a display when both are a terminal)",
    .options_title = "The terminal:",
    .options_help = options_help,
    .take_option = take_option,
    .default_where_it_runs = true,
    .why_not_here = why_not_here,
    .last_resort = false,
    .needs_display = false,
    .executable = {},
    .make = make_terminal,
};

}  // namespace kx
