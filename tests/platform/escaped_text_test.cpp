#include "platform/escaped_text.hpp"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

// What a message shows of outside text: nothing that a terminal would act on,
// and everything else as it came.
TEST(EscapeControls, ShowsEachByteOfAControlCharacterAndNothingElseChanges) {
  const struct {
    std::string_view in, shown;
  } cases[] = {
      {"kestrix.app", "kestrix.app"},
      {"", ""},
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},  // the terminal's title
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
      {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
      {std::string_view("nul\0end", 7), "nul\\x00end"},
      {"\x7f", "\\x7f"},
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},  // CSI as a C1 character in UTF-8
      {"\x9b"
       "2J",
       "\\x9b2J"},  // and as a byte of 8-bit controls
      {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x93\x81", "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x93\x81"},
      {"\xc2\xa0", "\xc2\xa0"},              // the first character after C1
      {"caf\xe9", "caf\\xe9"},               // Latin-1, not UTF-8
      {"\xe2\x80", "\\xe2\\x80"},            // cut off
      {"\xc0\x9b", "\\xc0\\x9b"},            // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},   // a surrogate
      {"C:\\Users\\x1b", "C:\\Users\\x1b"},  // backslashes stay as they are
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(escape_controls(c.in), c.shown);
  }
}

}  // namespace
}  // namespace kx::test
