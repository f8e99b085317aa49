/*
 * Three separate checks of the terminal, each with an answer for when its source says nothing: no
 * TERM refuses the terminal, no usable locale means ASCII, and no terminfo entry means an
 * alternate screen.
 */
#include "hosts/terminal/terminal_kind.hpp"

#include <langinfo.h>
#include <locale.h>
#include <term.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kx {

namespace {

// Dropping hyphens and case lets UTF-8 and utf8 match alike; searching within the text lets a
// whole locale name such as en_US.UTF-8 match too.
bool names_utf8(std::string_view codeset) {
  std::string lower;
  for (char c : codeset) {
    if (c != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower.find("utf8") != std::string::npos;
}

}  // namespace

std::optional<std::string> unusable_terminal(const char* term) {
  const std::string_view t = term ? term : "";
  if (t.empty()) {
    return "--terminal needs to know the terminal's type, and TERM is not set: set it (for "
           "example TERM=xterm-256color), or use --headless";
  }
  if (t == "dumb") {
    return "--terminal needs a terminal that can place its cursor, and TERM=dumb cannot: run it "
           "in a full terminal, or use --headless";
  }
  return std::nullopt;
}

TerminalCharset charset_from_locale() {
  // The locale as the C library reads it, without making it the program's own.
  if (const locale_t loc = ::newlocale(LC_CTYPE_MASK, "", nullptr)) {
    // Decided before the locale is freed, as the codeset's text may go with it.
    const bool utf8 = names_utf8(::nl_langinfo_l(CODESET, loc));
    ::freelocale(loc);
    return utf8 ? TerminalCharset::utf8 : TerminalCharset::ascii;
  }
  // A locale that is not installed: its name says the character set it would have.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // The first name that is not empty decides, even if a later one names UTF-8.
    const char* v = std::getenv(name);
    if (v && *v) return names_utf8(v) ? TerminalCharset::utf8 : TerminalCharset::ascii;
  }
  return TerminalCharset::ascii;
}

bool has_alternate_screen(const char* term) {
  if (!term || !*term) return true;
  int status = 0;
  TERMINAL* before = cur_term;
  if (::setupterm(term, -1, &status) != 0 /* OK */ || status != 1) {
    set_curterm(before);
    return true;
  }
  char* smcup = ::tigetstr("smcup");
  const bool has = smcup != nullptr && smcup != reinterpret_cast<char*>(-1) && *smcup;
  // Restores the caller's terminal and frees the one set up here, which owns the smcup text: that
  // must be examined first.
  del_curterm(set_curterm(before));
  return has;
}

}  // namespace kx
