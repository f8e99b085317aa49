#include "hosts/terminal/device_attributes.hpp"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

TEST(DeviceAttributes, SixelIsFeatureFourAndKeysAroundTheAnswerAreKept) {
  const struct {
    const char* bytes;
    bool answered, sixel;
    const char* typed;
  } cases[] = {
      {"\x1b[?62;4;6;22c", true, true, ""},      // a VT340-like terminal
      {"\x1b[?63;1;2;6;4c", true, true, ""},     // 4 last
      {"\x1b[?1;2c", true, false, ""},           // a VT100 with advanced video
      {"\x1b[?64;14;22c", true, false, ""},      // 14 and 22 are not 4
      {"ab\x1b[?62;4cx", true, true, "abx"},     // typed before and after
      {"\x1b[?62;", false, false, "\x1b[?62;"},  // not all there yet
      {"", false, false, ""},                    // no answer at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const DeviceAttributes da = read_device_attributes(c.bytes);
    EXPECT_EQ(da.answered, c.answered);
    EXPECT_EQ(da.sixel, c.sixel);
    EXPECT_EQ(da.typed, c.typed);
  }
}

}  // namespace
}  // namespace kx::test
