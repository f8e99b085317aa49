#include "platform/cp437.hpp"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

TEST(Cp437TypedText, TypedTextBecomesCp437AndWhatItLacksIsDropped) {
  const struct {
    const char* utf8;
    std::string cp437;
  } cases[] = {
      {"Night Owl ~", "Night Owl ~"},
      {"\xc3\xa9", "\x82"},              // é
      {"\xc3\xbc\xc2\xbd", "\x81\xab"},  // ü½
      {"\xce\xb1", "\xe0"},              // α: code 224, a character, not a key prefix
      {"a\xe2\x82\xac"
       "b",
       "ab"},                    // € has no CP437 form
      {"\xf0\x9f\x98\x80", ""},  // an emoji, four bytes
      {"x\xc3", "x"},            // cut short
      {"\xa9y", "y"},            // a stray continuation byte
      {"\xe2\x8c\x82", ""},      // the picture of 127: it would read as F10
      {"\xe2\x98\xba!", "!"},    // the picture of 1: it would read as Ctrl+A
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437);
  }
}

}  // namespace
}  // namespace kx::test
