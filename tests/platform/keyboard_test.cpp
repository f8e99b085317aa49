/*
 * Follows a key from type_key() through the queue to read_key(), which returns one code a call and
 * an empty one when nothing waits. A character gives one byte, while an extended key gives a zero
 * byte and a second byte. Text assigned to a function key is delivered in place of that key's
 * code. With redirected keys the bytes come from feed_input() instead, and reading past their end
 * ends the program.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

// A key code as its bytes, for readable comparisons.
std::string code(const KeyCode& k) {
  return std::string(k.bytes());
}

// The expected code is a std::string because a zero byte inside it would cut a C string short.
struct KeyCase {
  const char* key;
  KeyStroke stroke;
  std::string code;  // empty: dropped
};

TEST(KeyCodes, EachKeyReadsAsTheTableSays) {
  using namespace std::string_literals;
  // The s suffix keeps the leading zero byte of the extended codes. F1 is scan code 59 and reads
  // as zero and ';', which is character 59; the grey keys read the same as their keypad twins.
  const KeyCase cases[] = {
      {"a", {'a', 30}, "a"},
      {"Enter", {13, scan::enter}, "\r"},
      {"Backspace", {8, scan::backspace}, "\b"},
      {"Tab", {9, scan::tab}, "\t"},
      {"Escape", {27, scan::escape}, "\x1b"},
      {"Ctrl+A", {1, 30}, "\x01"},
      {"Ctrl+C", {3, 46}, "\x03"},
      {"Ctrl+Backspace", {127, scan::backspace}, "\x7f"},
      {"code 224 typed on the keypad", {224, 0}, "\xe0"},
      {"Up", KeyStroke::extended(scan::up), "\0H"s},
      {"Down", KeyStroke::extended(scan::down), "\0P"s},
      {"Left", KeyStroke::extended(scan::left), "\0K"s},
      {"Right", KeyStroke::extended(scan::right), "\0M"s},
      {"grey Up", KeyStroke::grey(scan::up), "\0H"s},
      {"Page Up", KeyStroke::extended(scan::page_up), "\0I"s},
      {"Page Down", KeyStroke::extended(scan::page_down), "\0Q"s},
      {"Home", KeyStroke::extended(scan::home), "\0G"s},
      {"End", KeyStroke::extended(scan::end), "\0O"s},
      {"Insert", KeyStroke::extended(scan::insert), "\0R"s},
      {"Delete", KeyStroke::extended(scan::del), "\0S"s},
      {"grey Delete", KeyStroke::grey(scan::del), "\0S"s},
      {"F1", KeyStroke::extended(59), "\0;"s},
      {"F10", KeyStroke::extended(68), "\0D"s},
      {"F11", KeyStroke::extended(133), "\0\x85"s},
      {"F12", KeyStroke::extended(134), "\0\x86"s},
      {"Alt+A", KeyStroke::extended(30), "\0\x1e"s},
      {"Ctrl+Break", KeyStroke::ctrl_break(), ""},
      {"Ctrl+Up", KeyStroke::extended(141), ""},
  };
  for (const KeyCase& c : cases) {
    BareMachine m;
    m.pc.type_key(c.stroke);
    EXPECT_EQ(code(m.pc.read_key()), c.code) << c.key;
    // One stroke must not leave a second code behind; for a dropped key both reads are empty.
    EXPECT_TRUE(m.pc.read_key().empty()) << c.key;
  }
}

TEST(KeyQueue, KeysComeOutOneACallInOrderThenEmpty) {
  BareMachine m;
  for (char c : std::string("xyz")) m.pc.type_key(KeyStroke::of_char(static_cast<std::uint8_t>(c)));
  EXPECT_EQ(code(m.pc.read_key()), "x");
  EXPECT_EQ(code(m.pc.read_key()), "y");
  EXPECT_EQ(code(m.pc.read_key()), "z");
  EXPECT_TRUE(m.pc.read_key().empty());
}

TEST(KeyQueue, DroppedKeysAreSkippedNotReturnedAsEmpty) {
  BareMachine m;
  m.pc.type_key(KeyStroke::of_char('a'));
  m.pc.type_key(KeyStroke::ctrl_break());
  m.pc.type_key(KeyStroke::extended(141));
  m.pc.type_key(KeyStroke::of_char('b'));
  EXPECT_EQ(code(m.pc.read_key()), "a");
  // An empty code means that no key waits, so this read has to pass over both dropped strokes and
  // reach b.
  EXPECT_EQ(code(m.pc.read_key()), "b");
  EXPECT_TRUE(m.pc.read_key().empty());
}

TEST(FunctionKeys, AnAssignedTextIsDeliveredACharacterACall) {
  using namespace std::string_literals;
  BareMachine m;
  // Function keys are numbered from 1 here but typed by scan code below: key 10 is 68, key 1 is 59
  // and key 2 is 60.
  m.pc.assign_function_key(10, "\x7f");
  m.pc.assign_function_key(1, "0123456789abcdefghij");  // keeps the first 15
  m.pc.assign_function_key(2, "set");
  m.pc.assign_function_key(2, "");  // restores the key's own code
  m.pc.type_key(KeyStroke::extended(68));
  // Neither this key nor the next has a text assigned. The next one yields the same byte as F10's
  // text, so the order of the reads tells them apart.
  m.pc.type_key(KeyStroke::extended(scan::del));
  m.pc.type_key(KeyStroke::of_char(127, scan::backspace));
  m.pc.type_key(KeyStroke::extended(59));
  m.pc.type_key(KeyStroke::extended(60));
  EXPECT_EQ(code(m.pc.read_key()), "\x7f");
  EXPECT_EQ(code(m.pc.read_key()), "\0S"s);
  EXPECT_EQ(code(m.pc.read_key()), "\x7f");
  std::string f1;
  // Fifteen reads use up the text of F1. The read after them must already give F2's own code,
  // which shows that the last five characters were cut and not queued.
  for (int i = 0; i < 15; ++i) f1 += code(m.pc.read_key());
  EXPECT_EQ(f1, "0123456789abcde");
  EXPECT_EQ(code(m.pc.read_key()), "\0<"s);
  EXPECT_TRUE(m.pc.read_key().empty());
}

TEST(FunctionKeys, KeyZeroIsAnIllegalFunctionCall) {
  BareMachine m;
  EXPECT_EQ(ending_status([&] { m.pc.assign_function_key(0, "x"); }), 5);
  EXPECT_EQ(m.console.str(), "\nIllegal function call\n");
}

TEST(RedirectedKeys, EveryByteIsOneCodeAndTheEndEndsTheProgram) {
  using namespace std::string_literals;
  MachineConfig config = BareMachine::redirected();
  config.keys_redirected = true;
  BareMachine m(config);
  // Leaves the text display, so that the return to it at the end can be checked.
  m.pc.set_graphics_mode();
  m.pc.type_key(KeyStroke::of_char('k'));  // the keyboard is not read
  // In redirected input a zero byte is a code by itself and not the start of an extended key, so
  // these four bytes take four reads.
  m.pc.feed_input("a\0\xe0\x1b"s);
  m.pc.end_input();
  EXPECT_EQ(code(m.pc.read_key()), "a");
  EXPECT_EQ(code(m.pc.read_key()), "\0"s);
  EXPECT_EQ(code(m.pc.read_key()), "\xe0");
  EXPECT_EQ(code(m.pc.read_key()), "\x1b");
  // The end of input shows only when a read finds no byte left, and it counts as a normal end with
  // status 0.
  EXPECT_EQ(ending_status([&] { m.pc.read_key(); }), 0);
  EXPECT_EQ(m.pc.end_reason(), EndReason::end_of_input);
  EXPECT_EQ(m.pc.display_mode(), DisplayMode::text80);  // as end_program leaves it
  EXPECT_EQ(m.console.str(), "");
}

}  // namespace
}  // namespace kx::test
