#pragma once
// What kind of terminal the program is on, as far as the environment and the
// terminfo database tell before anything is sent to it: whether it can be used
// at all, which characters it shows, and whether it has an alternate screen.

#include <optional>
#include <string>
#include <string_view>

#include "hosts/terminal/terminal_charset.hpp"

namespace kx {

// Why a terminal of this TERM cannot show the screen: a dumb terminal, or none named.
std::optional<std::string> unusable_terminal(const char* term);

// The characters of the locale that LC_ALL, LC_CTYPE and LANG name: UTF-8, or
// ASCII alone where its character set is another.
TerminalCharset charset_from_locale();

// Whether the terminfo entry of `term` has an alternate screen (smcup). A
// terminal that terminfo does not know is taken to have one, as most do.
bool has_alternate_screen(const char* term);

}  // namespace kx
