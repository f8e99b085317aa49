#include "hosts/terminal/sixel_encoder.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace kx {

namespace {

constexpr int width = Machine::screen_width;
constexpr int sixel_height = 6;
// A run this long or longer costs less as "!count" and one character.
constexpr int shortest_repeat = 4;

void append_number(std::string& out, int n) {
  out += std::to_string(n);
}

// One sixel character, `count` times.
void append_run(std::string& out, char c, int count) {
  if (count >= shortest_repeat) {
    out += '!';
    append_number(out, count);
    out += c;
  } else {
    out.append(static_cast<std::size_t>(count), c);
  }
}

// The bits of one colour in a band, for each of `columns` source columns; each
// stands for `scale` terminal columns.
void append_colour_line(std::string& out, const std::uint8_t* bits, int columns, int scale) {
  int end = columns;
  while (end > 0 && bits[end - 1] == 0) --end;  // blank columns at the right need not be sent
  int x = 0;
  while (x < end) {
    int run = 1;
    while (x + run < end && bits[x + run] == bits[x]) ++run;
    append_run(out, static_cast<char>('?' + bits[x]), run * scale);
    x += run;
  }
}

}  // namespace

void append_sixel(std::string& out, const Machine::FrameBuffer& frame,
                  const Machine::Palette& palette, SixelArea area) {
  const int scale = area.scale, columns = area.columns;
  const int height = area.count * scale;
  const std::uint8_t* first = frame.data() + area.first * width + area.left;

  std::array<int, 256> reg;
  reg.fill(-1);
  for (int y = 0; y < area.count; ++y) {
    for (int x = 0; x < columns; ++x) reg[first[y * width + x]] = 0;
  }
  // P2 = 1: pixels the image does not set keep what the terminal shows there.
  out += "\x1bP0;1;0q\"1;1;";
  append_number(out, columns * scale);
  out += ';';
  append_number(out, height);
  int registers = 0;
  for (int c = 0; c < 256; ++c) {
    if (reg[c] < 0) continue;
    reg[c] = registers++;
    out += '#';
    append_number(out, reg[c]);
    out += ";2;";
    append_number(out, dac_to_percent(palette[c].red));
    out += ';';
    append_number(out, dac_to_percent(palette[c].green));
    out += ';';
    append_number(out, dac_to_percent(palette[c].blue));
  }

  // For each band of six terminal rows: the colours it holds, in the order first
  // met, and each colour's bits per source column.
  std::vector<std::uint8_t> bits;
  std::array<int, 256> slot;
  std::vector<int> colours;
  for (int top = 0; top < height; top += sixel_height) {
    slot.fill(-1);
    colours.clear();
    bits.clear();
    for (int k = 0; k < sixel_height && top + k < height; ++k) {
      const std::uint8_t* line = first + ((top + k) / scale) * width;
      for (int x = 0; x < columns; ++x) {
        int& s = slot[line[x]];
        if (s < 0) {
          s = static_cast<int>(colours.size());
          colours.push_back(line[x]);
          bits.resize(bits.size() + static_cast<std::size_t>(columns), 0);
        }
        bits[static_cast<std::size_t>(s * columns + x)] |= static_cast<std::uint8_t>(1 << k);
      }
    }
    if (top > 0) out += '-';
    for (std::size_t s = 0; s < colours.size(); ++s) {
      if (s > 0) out += '$';
      out += '#';
      append_number(out, reg[colours[s]]);
      append_colour_line(out, bits.data() + s * static_cast<std::size_t>(columns), columns, scale);
    }
  }
  out += "\x1b\\";
}

}  // namespace kx
