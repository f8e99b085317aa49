/*
 * Decodes a sixel image strictly into one register number per pixel, then compares that with an
 * area of the machine's screen. Decoding stops at the first thing malformed and reports it in the
 * error field, which shows_area checks before it looks at size, pixels and registers.
 */
#include "sixel_decoder.hpp"

#include <cctype>
#include <set>

namespace kx::test {

namespace {

struct Reader {
  std::string_view s;
  std::size_t i = 0;
  bool done() const { return i >= s.size(); }
  // The '\0' at the end matches none of the characters looked for, so callers can peek without
  // asking done() first.
  char peek() const { return done() ? '\0' : s[i]; }
  // Numbers separated by semicolons; an empty one counts as 0.
  std::vector<int> numbers() {
    // Starting with one 0 makes "1;;3" read as 1, 0, 3 and ";" as 0, 0.
    std::vector<int> n{0};
    bool any = false;
    while (!done() && (std::isdigit(static_cast<unsigned char>(peek())) || peek() == ';')) {
      if (peek() == ';') {
        n.push_back(0);
      } else {
        n.back() = n.back() * 10 + (peek() - '0');
      }
      any = true;
      ++i;
    }
    // No digits and no semicolon gives an empty list, so that a missing number differs from a 0.
    if (!any) n.clear();
    return n;
  }
};

}  // namespace

DecodedSixel decode_sixel(std::string_view data, std::string_view* rest) {
  DecodedSixel d;
  Reader r{data};
  if (data.substr(0, 2) != "\x1bP") {
    d.error = "no DCS at the start";
    return d;
  }
  r.i = 2;
  // The parameters before the 'q' are stepped over; their values play no part.
  r.numbers();
  if (r.peek() != 'q') {
    d.error = "DCS is not a sixel image";
    return d;
  }
  ++r.i;
  if (r.peek() != '"') {
    d.error = "no raster attributes";
    return d;
  }
  ++r.i;
  const std::vector<int> raster = r.numbers();
  if (raster.size() != 4 || raster[0] != 1 || raster[1] != 1) {
    d.error = "raster attributes are not 1;1;width;height";
    return d;
  }
  d.width = raster[2], d.height = raster[3];
  // -1 marks pixels that no sixel has painted, which shows_area reports as unset.
  d.pixels.assign(static_cast<std::size_t>(d.width * d.height), -1);

  int x = 0, top = 0, colour = -1;
  // r.i is already past what was read, so the position given lies after the offending byte.
  auto fail = [&](std::string what) {
    d.error = what + " at byte " + std::to_string(r.i);
    return d;
  };
  while (!r.done()) {
    const char c = r.s[r.i++];
    if (c == '\x1b') {
      if (r.peek() != '\\') return fail("ESC without string terminator");
      ++r.i;
      // Set only on this one successful way out; after an error the caller's view is unchanged.
      if (rest) *rest = data.substr(r.i);
      return d;
    }
    int repeat = 1;
    char sixel = c;
    if (c == '#') {
      const std::vector<int> n = r.numbers();
      if (n.size() == 5) {
        if (n[1] != 2) return fail("a colour that is not RGB");
        if (n[2] > 100 || n[3] > 100 || n[4] > 100) return fail("a colour above 100 %");
        // Five numbers define a register and select it, one number only selects. Pixels store the
        // register number, so a later definition also recolours those painted earlier.
        d.registers[n[0]] = {n[2], n[3], n[4]};
      } else if (n.size() != 1) {
        return fail("a colour introducer of " + std::to_string(n.size()) + " numbers");
      }
      colour = n[0];
      continue;
    }
    if (c == '$') {
      // Back to the left in the same six rows, so that another colour can be laid over them.
      x = 0;
      continue;
    }
    if (c == '-') {
      x = 0, top += 6;
      continue;
    }
    if (c == '!') {
      const std::vector<int> n = r.numbers();
      if (n.size() != 1 || r.done()) return fail("a repeat without count or character");
      repeat = n[0];
      sixel = r.s[r.i++];
    }
    if (sixel < '?' || sixel > '~') return fail(std::string("an unknown byte ") + sixel);
    // The 64 characters from '?' to '~' give 0 to 63, bit 0 being the top pixel: '@' sets only
    // that one, '~' all six.
    const int bits = sixel - '?';
    if (bits != 0 && !d.registers.count(colour)) return fail("pixels in an undefined colour");
    for (int k = 0; k < repeat; ++k, ++x) {
      for (int b = 0; b < 6; ++b) {
        if (!(bits & (1 << b))) continue;
        // Only set bits are checked. With height 200 the last line has top = 198, so just bits 0
        // and 1 may be set there.
        if (x >= d.width || top + b >= d.height) return fail("a pixel outside the image");
        d.pixels[static_cast<std::size_t>((top + b) * d.width + x)] = colour;
      }
    }
  }
  d.error = "no string terminator";
  return d;
}

::testing::AssertionResult shows_area(std::string_view sixel, const Machine& pc, SixelArea area) {
  std::string_view rest;
  const DecodedSixel d = decode_sixel(sixel, &rest);
  if (!d.error.empty()) return ::testing::AssertionFailure() << d.error;
  if (!rest.empty()) return ::testing::AssertionFailure() << rest.size() << " bytes after it";
  if (d.width != area.columns * area.scale || d.height != area.count * area.scale) {
    return ::testing::AssertionFailure() << "image of " << d.width << "x" << d.height;
  }
  std::set<int> used;
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      // Dividing by the scale maps each square of image pixels to one source pixel: at scale 3, y
      // = 5 is row first + 1.
      const int index =
          pc.frame_buffer()[(area.first + y / area.scale) * 320 + area.left + x / area.scale];
      used.insert(index);
      const int reg = d.at(x, y);
      if (reg < 0) return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") unset";
      const Rgb c = pc.palette()[index];
      const std::array<int, 3> want{dac_to_percent(c.red), dac_to_percent(c.green),
                                    dac_to_percent(c.blue)};
      // at() finds the register, since the decoder refuses pixels in an undefined one.
      if (d.registers.at(reg) != want) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") in register "
                                             << reg << " is not colour " << index;
      }
    }
  }
  // Colours are counted by palette index, so two indices that look alike still need a register
  // each.
  if (d.registers.size() != used.size()) {
    return ::testing::AssertionFailure()
           << d.registers.size() << " registers for " << used.size() << " colours";
  }
  // The keys are distinct and as many as the colours, so a highest key of size - 1 leaves no gap.
  if (d.registers.rbegin()->first != static_cast<int>(used.size()) - 1) {
    return ::testing::AssertionFailure() << "registers not numbered from 0 up";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kx::test
