#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/terminal_key_decoder.hpp"
#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr KeyModifiers none{}, shift{.shift = true}, ctrl{.ctrl = true}, alt{.alt = true},
    ctrl_shift{.shift = true, .ctrl = true}, ctrl_alt{.ctrl = true, .alt = true};

TerminalInput k(PcKey key, KeyModifiers m = none) {
  return TerminalKey{key, m};
}
// The value is a code page 437 byte, not Unicode: é is expected as 0x82.
TerminalInput t(std::uint8_t c) {
  return TypedCharacter{c};
}

// Turns input into text, so that a failed comparison prints something readable. Characters appear
// as their code and keys as their enum value, with the modifiers in a fixed order: t('a') gives
// "char 97; ", and a key with Ctrl and Shift ends in "+shift+ctrl; ".
std::string describe(const std::vector<TerminalInput>& in) {
  std::string s;
  for (const auto& e : in) {
    if (const auto* c = std::get_if<TypedCharacter>(&e)) {
      s += "char " + std::to_string(c->cp437) + "; ";
    } else {
      const auto& key = std::get<TerminalKey>(e);
      s += "key " + std::to_string(static_cast<int>(key.key));
      if (key.modifiers.shift) s += "+shift";
      if (key.modifiers.ctrl) s += "+ctrl";
      if (key.modifiers.alt) s += "+alt";
      s += "; ";
    }
  }
  return s;
}

// All bytes at once, then the Escape wait passed.
std::vector<TerminalInput> decode(std::string_view bytes) {
  TerminalKeyDecoder d;
  std::vector<TerminalInput> out;
  d.feed(bytes, 0ns, out);
  // One second is longer than the default wait of 250 ms, so a lone Escape at the end comes out as
  // a key and a sequence cut short is given up.
  d.expire(1s, out);
  return out;
}

struct Case {
  const char* what;
  // A std::string and not a char pointer, because one case holds a NUL byte and has to give its
  // length.
  std::string bytes;
  std::vector<TerminalInput> keys;
};

// Modifiers come as a number that is one more than a sum of Shift 1, Alt 2 and Ctrl 4. In ESC[1;6D
// the 6 stands for 5, Shift and Ctrl, so it is Left with both; in ESC[1;7H the 7 stands for 6, Alt
// and Ctrl, with Home.
TEST(TerminalKeyDecoder, SequencesOfEachTerminalFamily) {
  // The final letter alone does not decide the key. ESC[P is SCO's F4, ESC[1;5P is Ctrl+F1 and ESC
  // O P is F1; ESC[M is SCO's F1, but with mouse parameters in front of the M it is no key. ESC[A
  // is Up, while ESC[[A is F1 on the Linux console. A change for one terminal family can therefore
  // break another, which is why they stand in one table.
  const Case cases[] = {
      {"xterm arrows",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {k(PcKey::up), k(PcKey::down), k(PcKey::right), k(PcKey::left)}},
      {"application-mode arrows", "\x1bOA\x1bOD", {k(PcKey::up), k(PcKey::left)}},
      {"Home and End, every form",
       "\x1b[H\x1bOH\x1b[1~\x1b[7~\x1b[F\x1bOF\x1b[4~\x1b[8~",
       {k(PcKey::home), k(PcKey::home), k(PcKey::home), k(PcKey::home), k(PcKey::end),
        k(PcKey::end), k(PcKey::end), k(PcKey::end)}},
      {"editing block",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {k(PcKey::insert), k(PcKey::del), k(PcKey::page_up), k(PcKey::page_down)}},
      {"F1-F4 as SS3 and as VT220 numbers",
       "\x1bOP\x1bOS\x1b[11~\x1b[14~",
       {k(PcKey::f1), k(PcKey::f4), k(PcKey::f1), k(PcKey::f4)}},
      {"F5-F12",
       "\x1b[15~\x1b[17~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {k(PcKey::f5), k(PcKey::f6), k(PcKey::f9), k(PcKey::f10), k(PcKey::f11), k(PcKey::f12)}},
      {"Linux console F1-F5", "\x1b[[A\x1b[[E", {k(PcKey::f1), k(PcKey::f5)}},
      {"xterm modifiers 2-8",
       "\x1b[1;2A\x1b[1;3B\x1b[1;5C\x1b[1;6D\x1b[1;7H\x1b[1;8F",
       {k(PcKey::up, shift), k(PcKey::down, alt), k(PcKey::right, ctrl), k(PcKey::left, ctrl_shift),
        k(PcKey::home, ctrl_alt), k(PcKey::end, {.shift = true, .ctrl = true, .alt = true})}},
      {"modifiers on numbered keys",
       "\x1b[21;2~\x1b[5;5~\x1b[1;5P",
       {k(PcKey::f10, shift), k(PcKey::page_up, ctrl), k(PcKey::f1, ctrl)}},
      {"rxvt suffixes",
       "\x1b[11~\x1b[5$\x1b[5^\x1b[3@",
       {k(PcKey::f1), k(PcKey::page_up, shift), k(PcKey::page_up, ctrl),
        k(PcKey::del, ctrl_shift)}},
      {"rxvt shifted function keys and arrows",
       "\x1b[25~\x1b[34~\x1b[a\x1bOd",
       {k(PcKey::f3, shift), k(PcKey::f10, shift), k(PcKey::up, shift), k(PcKey::left, ctrl)}},
      {"old xterm modifier digit", "\x1bO5P", {k(PcKey::f1, ctrl)}},
      {"back tab", "\x1b[Z", {k(PcKey::tab, shift)}},
      {"Alt as an Escape in front",
       "\x1bx\x1bX\x1b\x1b[A\x1b"
       "1",
       {k(PcKey::x, alt), k(PcKey::x, alt), k(PcKey::up, alt), k(PcKey::other_character, alt)}},
      {"modifyOtherKeys and CSI u",
       "\x1b[27;5;97~\x1b[13;2u\x1b[97;3u",
       {k(PcKey::a, ctrl), k(PcKey::enter, shift), k(PcKey::a, alt)}},
      {"keypad in application mode",
       "\x1bOp\x1bOn\x1bOM",
       {t('0'), t('.'), k(PcKey::keypad_enter)}},
      {"reports and mouse events are no keys", "\x1b[?62;4c\x1b[<0;3;4M\x1b[?1u", {}},
      // PuTTY's settings of its function keys; its "VT400" mode sends F1-F12 as
      // "ESC[n~" does, and its F10 must save in every mode.
      {"PuTTY VT100+",
       "\x1bOP\x1bOT\x1bOW\x1bOY\x1bOZ\x1bO[",
       {k(PcKey::f1), k(PcKey::f5), k(PcKey::f8), k(PcKey::f10), k(PcKey::f11), k(PcKey::f12)}},
      {"PuTTY VT400",
       "\x1b[11~\x1b[15~\x1b[21~\x1b[24~",
       {k(PcKey::f1), k(PcKey::f5), k(PcKey::f10), k(PcKey::f12)}},
      {"PuTTY SCO function keys",
       "\x1b[M\x1b[P\x1b[V\x1b[X\x1b[Y\x1b[h\x1b[k\x1b[t\x1b[u",
       {k(PcKey::f1), k(PcKey::f4), k(PcKey::f10), k(PcKey::f12), k(PcKey::f1, shift),
        k(PcKey::f10, shift), k(PcKey::f1, ctrl), k(PcKey::f10, ctrl), k(PcKey::f11, ctrl)}},
      {"PuTTY SCO editing keys, and what other terminals send with the same bytes",
       "\x1b[H\x1b[F\x1b[L\x1b[I\x1b[G\x1b[Z\x1b[a",
       {k(PcKey::home), k(PcKey::end), k(PcKey::insert), k(PcKey::page_up), k(PcKey::page_down),
        k(PcKey::tab, shift), k(PcKey::up, shift)}},
      {"xterm's F1-F4 with modifiers are not SCO's",
       "\x1b[1;2P\x1b[1;5S",
       {k(PcKey::f1, shift), k(PcKey::f4, ctrl)}},
      {"kitty protocol: Escape, Ctrl and Alt keys",
       "\x1b[27u\x1b[99;5u\x1b[120;3u\x1b[9;2u\x1b[127;5u",
       {k(PcKey::escape), k(PcKey::c, ctrl), k(PcKey::x, alt), k(PcKey::tab, shift),
        k(PcKey::backspace, ctrl)}},
      {"kitty protocol: the keypad",
       "\x1b[57399u\x1b[57409u\x1b[57414u\x1b[57420u\x1b[57422u\x1b[57426u",
       {t('0'), t('.'), k(PcKey::keypad_enter), k(PcKey::down), k(PcKey::page_down),
        k(PcKey::del)}},
      {"unknown sequences are dropped whole", "\x1b[99~\x1b[1;99A\x1b[5Xa", {t('a')}},
  };
  // Each case gets a new decoder from decode(), so unfinished bytes of one case cannot spill into
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys));
  }
}

// The bytes PuTTY sent for Home, End, Insert, Delete, Page Up, Page Down, the
// arrows and F1-F12, in that order, recorded in each of its "Function keys and
// keypad" settings and with its Home and End set to "rxvt".
TEST(TerminalKeyDecoder, PuttysKeysInEachSettingAsRecorded) {
  const std::string arrows = "\x1b[A\x1b[B\x1b[C\x1b[D";
  const std::string blocks = "\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~" + arrows;
  // Differs from the plain blocks only in Home and End, sent as ESC[H and ESC O w in place of
  // ESC[1~ and ESC[4~.
  const std::string rxvt_blocks = "\x1b[H\x1bOw\x1b[2~\x1b[3~\x1b[5~\x1b[6~" + arrows;
  // F5's sequence comes first and is five bytes long, so substr(5) leaves F6 to F12. The Linux
  // setting needs that, as it sends F5 as ESC[[E.
  const std::string f5_f12 = "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~";
  const std::string tilde_f = "\x1b[11~\x1b[12~\x1b[13~\x1b[14~" + f5_f12;
  const std::string xterm_f = "\x1bOP\x1bOQ\x1bOR\x1bOS" + f5_f12;
  // The order is that of the recorded bytes, and code below picks keys by index: 3 is Delete, 6
  // the first arrow, 10 F1 and 18 F9. A key added or moved here shifts them all.
  const std::vector<TerminalInput> pc = {
      k(PcKey::home),      k(PcKey::end), k(PcKey::insert), k(PcKey::del),   k(PcKey::page_up),
      k(PcKey::page_down), k(PcKey::up),  k(PcKey::down),   k(PcKey::right), k(PcKey::left),
      k(PcKey::f1),        k(PcKey::f2),  k(PcKey::f3),     k(PcKey::f4),    k(PcKey::f5),
      k(PcKey::f6),        k(PcKey::f7),  k(PcKey::f8),     k(PcKey::f9),    k(PcKey::f10),
      k(PcKey::f11),       k(PcKey::f12)};
  // SCO's Delete sends DEL, read as Backspace.
  std::vector<TerminalInput> sco = pc;
  sco[3] = k(PcKey::backspace);
  // Most settings give the full list of 22 keys. The VT400 case feeds only arrows and function
  // keys, so its list starts at index 6 and holds 16. In VT100+ the bytes ESC O X arrive in F9's
  // place but are read as the character =, so index 18 is replaced in a copy.
  const Case cases[] = {
      {"ESC[n~", blocks + tilde_f, pc},
      {"ESC[n~, rxvt Home and End", rxvt_blocks + tilde_f, pc},
      {"Linux", blocks + "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E" + f5_f12.substr(5), pc},
      {"Xterm R6 and Xterm 216+", blocks + xterm_f, pc},
      {"Xterm R6, rxvt Home and End", rxvt_blocks + xterm_f, pc},
      {"VT400's function keys and arrows", arrows + tilde_f,
       std::vector<TerminalInput>(pc.begin() + 6, pc.end())},
      {"VT100+",
       blocks + "\x1bOP\x1bOQ\x1bOR\x1bOS\x1bOT\x1bOU\x1bOV\x1bOW\x1bOX\x1bOY\x1bOZ\x1bO[",
       [&] {
         auto v = pc;
         v[18] = t('=');  // its F9 is the keypad's =, which wins
         return v;
       }()},
      {"SCO, either Home and End",
       "\x1b[H\x1b[F\x1b[L\x7f\x1b[I\x1b[G" + arrows +
           "\x1b[M\x1b[N\x1b[O\x1b[P\x1b[Q\x1b[R\x1b[S\x1b[T\x1b[U\x1b[V\x1b[W\x1b[X",
       sco},
      // VT400 sends the editing block's keys as the keys in the same places on
      // a VT keyboard, with the same bytes as every other setting's other keys.
      {"VT400's editing block is read as ESC[n~'s",
       "\x1b[2~\x1b[5~\x1b[1~\x1b[4~\x1b[3~\x1b[6~\x1b[H\x1bOw",
       {k(PcKey::insert), k(PcKey::page_up), k(PcKey::home), k(PcKey::end), k(PcKey::del),
        k(PcKey::page_down), k(PcKey::home), k(PcKey::end)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys));
  }
}

// The terminal's answers to the host's status requests come among the keys:
// counted for the host, never typed, also when they come a byte at a time.
TEST(TerminalKeyDecoder, StatusAnswersAreCountedAndNoKeys) {
  for (const bool bytewise : {false, true}) {
    TerminalKeyDecoder d;
    std::vector<TerminalInput> out;
    // The last Escape is the key, typed just before an answer came.
    const std::string bytes = "a\x1b[0n\x1b[3n\x1b[0nb\x1b[?0n\x1b\x1b[0n";
    if (bytewise) {
      // Every piece comes at the same time, so no wait can run out between two bytes of a
      // sequence.
      for (const char b : bytes) d.feed(std::string_view(&b, 1), {}, out);
    } else {
      d.feed(bytes, {}, out);
    }
    // No expire() is called: the last Escape comes out as a key because another ESC follows it,
    // and that second one starts the status answer.
    EXPECT_EQ(describe(out), describe({t('a'), t('b'), k(PcKey::escape)})) << bytewise;
    // Only the three ESC[0n count. ESC[3n and ESC[?0n are swallowed as well, but add nothing.
    EXPECT_EQ(d.take_ready_answers(), 3) << bytewise;
    EXPECT_EQ(d.take_ready_answers(), 0) << "each answer counted once";
  }
}

// UTF-8 is decoded and then looked up in code page 437, so C3 A9 is typed as 0x82. Characters the
// code page lacks, such as the euro sign, give nothing. Neither do the house and the smiling face,
// whose codes there, 0x7F and 0x01, are those of control characters.
TEST(TerminalKeyDecoder, SingleBytesAndText) {
  // Broken input costs as little as possible: E9 with no continuation byte is dropped and the
  // "abc" after it is typed, and a sequence with 40 digits is swallowed up to its final byte, so
  // the z behind it still arrives. The literal is split before "abc" because a hex escape in C++
  // takes in every hex digit that follows it.
  const Case cases[] = {
      {"DEL and ^H are Backspace", "\x7f\x08", {k(PcKey::backspace), k(PcKey::backspace)}},
      {"Enter, Ctrl+Enter, Tab", "\r\n\t", {k(PcKey::enter), k(PcKey::enter, ctrl), k(PcKey::tab)}},
      {"Ctrl with letters",
       "\x01\x03\x1a",
       {k(PcKey::a, ctrl), k(PcKey::c, ctrl), k(PcKey::z, ctrl)}},
      {"NUL and Ctrl+backslash give nothing", std::string("\0\x1c", 2), {}},
      {"printable ASCII", "N o~", {t('N'), t(' '), t('o'), t('~')}},
      {"UTF-8 into code page 437", "\xc3\xa9\xce\xb1\xe2\x96\x88", {t(0x82), t(0xE0), t(0xDB)}},
      {"what the code page lacks is not typed", "\xe2\x82\xac\xf0\x9f\x98\x80z", {t('z')}},
      {"control pictures are not typed", "\xe2\x8c\x82\xe2\x98\xba", {}},
      {"stray continuation bytes", "\x80\xbfq", {t('q')}},
      {"a Latin-1 byte is dropped alone",
       "Jos\xe9"
       "abc\xc3",
       {t('J'), t('o'), t('s'), t('a'), t('b'), t('c')}},
      {"a lead byte cut off by a sequence", "\xe2\x96\x1b[B", {k(PcKey::down)}},
      {"a lone Escape", "\x1b", {k(PcKey::escape)}},
      {"two Escapes", "\x1b\x1b", {k(PcKey::escape), k(PcKey::escape)}},
      {"Escape, O and nothing more is Alt+O", "\x1bO", {k(PcKey::o, alt)}},
      {"a sequence cut short is dropped", "\x1b[1;5", {}},
      {"endless parameters are dropped",
       "\x1bO" + std::string(40, '1') + "P\x1b[" + std::string(40, '9') + "~z",
       {t('z')}},
      {"a sequence broken by a control byte", "\x1b[1\rx", {k(PcKey::enter), t('x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys));
  }
}

// Inside a paste CR LF is one Enter, and a bare LF is a plain Enter too, though outside it is
// Ctrl+Enter. DEL and ESC are dropped there, so ESC[21~, which is F10 elsewhere, types only the
// characters [21~. Pasted text could otherwise press the key that saves, or leave the program. The
// DEL after the end marker is Backspace again, which shows that the paste is over.
TEST(TerminalKeyDecoder, BracketedPasteIsTypedAndNeverSavesOrLeaves) {
  // The second case puts an Escape directly before the end marker: the marker must still be
  // recognised.
  const Case cases[] = {
      {"text and line ends",
       "\x1b[200~ab\r\ncd\ne\x1b[201~",
       {t('a'), t('b'), k(PcKey::enter), t('c'), t('d'), k(PcKey::enter), t('e')}},
      {"DEL, Escape and a sequence inside are not keys",
       "\x1b[200~\x7f\x1b[21~x\x1b\x1b[201~\x7f",
       {t('['), t('2'), t('1'), t('~'), t('x'), k(PcKey::backspace)}},
      {"UTF-8 and tabs", "\x1b[200~\xc3\xa9\t\x1b[201~", {t(0x82), k(PcKey::tab)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys));
  }
}

TEST(TerminalKeyDecoder, BytesInPiecesWaitForTheRestUntilTheDeadline) {
  TerminalKeyDecoder d;
  std::vector<TerminalInput> out;
  // Down, whose bytes a laggy link delivers 80 ms and then 200 ms apart: the
  // wait counts from the last byte, so it is still Down.
  d.feed("\x1b", 0ms, out);
  EXPECT_EQ(d.deadline(), 250ms);
  d.expire(80ms, out);
  d.feed("[", 80ms, out);
  // 80 + 250: the second byte starts the wait anew.
  EXPECT_EQ(d.deadline(), 330ms);
  // Past the first deadline of 250 ms but before the new one, so the two bytes are still held.
  d.expire(279ms, out);
  d.feed("B", 280ms, out);
  EXPECT_EQ(describe(out), describe({k(PcKey::down)}));
  EXPECT_EQ(d.deadline(), std::nullopt);

  // A lone Escape: nothing until its deadline, then Escape, and the next byte is itself.
  out.clear();
  d.feed("\x1b", 1s, out);
  d.expire(1s + 249ms, out);
  EXPECT_TRUE(out.empty());
  // The wait is over at the deadline itself: 249 ms after the byte gives nothing, 250 ms gives the
  // key.
  d.expire(1s + 250ms, out);
  d.feed("[", 1s + 251ms, out);
  EXPECT_EQ(describe(out), describe({k(PcKey::escape), t('[')}));

  // Escape as the kitty keyboard protocol sends it needs no wait at all.
  out.clear();
  d.feed("\x1b[27u", 1500ms, out);
  EXPECT_EQ(describe(out), describe({k(PcKey::escape)}));
  EXPECT_EQ(d.deadline(), std::nullopt);

  // A UTF-8 character split across reads.
  out.clear();
  d.feed("\xc3", 2s, out);
  d.feed("\xa9", 2s + 1ms, out);
  EXPECT_EQ(describe(out), describe({t(0x82)}));

  // A paste whose end marker never comes stops swallowing keys after a while.
  out.clear();
  d.feed("\x1b[200~a", 3s, out);
  // Two seconds without a byte end the paste. The next Escape is then a key once its own wait has
  // passed, where inside the paste it would be dropped.
  d.expire(5s, out);
  d.feed("\x1b", 5s, out);
  d.expire(6s, out);
  EXPECT_EQ(describe(out), describe({t('a'), k(PcKey::escape)}));
}

// A control sequence longer than any key or answer (a terminal's reply of a
// megabyte) goes whole, however it is cut into reads: none of its bytes is
// typed, and the keys on either side of it are.
TEST(TerminalKeyDecoder, ASequenceTooLongToBeAKeyIsDroppedWhole) {
  const std::string digits(1 << 20, '1');
  const struct {
    const char* what;
    std::string bytes;
    std::vector<TerminalInput> keys;
  } cases[] = {
      {"a megabyte of parameters", "a\x1b[?62;" + digits + "cb", {t('a'), t('b')}},
      {"with an Alt Escape before it", "\x1b\x1b[" + digits + "~b", {t('b')}},
      {"of an SS3 sequence", "\x1bO" + digits + "Pb", {t('b')}},
      {"broken off by a key's Escape", "\x1b[" + digits + "\x1b[A", {k(PcKey::up)}},
      {"broken off by Ctrl+C",
       "\x1b[" + digits + "\x03" + "11",
       {k(PcKey::c, ctrl), t('1'), t('1')}},
      {"just short of the bound, which is no key either",
       "\x1b[" + std::string(longest_control_sequence - 3, '1') + "cb",
       {t('b')}},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{4096}, std::size_t{7}}) {
      TerminalKeyDecoder d;
      std::vector<TerminalInput> out;
      for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
        d.feed(std::string_view(c.bytes).substr(at, piece), 0ms, out);
      }
      d.expire(1s, out);
      EXPECT_EQ(describe(out), describe(c.keys)) << c.what << ", in pieces of " << piece;
    }
  }
  // One that never ends is dropped while its bytes come; what is typed once they
  // have stopped for the Escape wait is keys again.
  TerminalKeyDecoder d;
  std::vector<TerminalInput> out;
  d.feed("\x1b[" + digits, 0ms, out);
  d.feed("123", 100ms, out);
  EXPECT_EQ(d.deadline(), 350ms);
  d.expire(350ms, out);
  d.feed("12", 400ms, out);
  EXPECT_EQ(describe(out), describe({t('1'), t('2')}));
}

// Only a whole number in range is taken. Unset, empty, negative or too large values and text with
// anything after the digits, like "100ms", fall back to 250 ms, while 0 is accepted as it stands.
TEST(TerminalKeyDecoder, EscapeWaitAsEscdelaySaysIt) {
  const struct {
    const char* escdelay;
    std::chrono::milliseconds wait;
  } cases[] = {
      {nullptr, 250ms}, {"", 250ms},   {"1000", 1000ms}, {"0", 0ms},        {"25", 25ms},
      {"x", 250ms},     {"-5", 250ms}, {"100ms", 250ms}, {"999999", 250ms},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escape_wait_from(c.escdelay), c.wait) << (c.escdelay ? c.escdelay : "unset");
  }
  // A wait handed to the constructor replaces the default: nothing at 39 ms, Escape at 40 ms.
  TerminalKeyDecoder d(40ms);
  std::vector<TerminalInput> out;
  d.feed("\x1b", 0ms, out);
  d.expire(39ms, out);
  EXPECT_TRUE(out.empty());
  d.expire(40ms, out);
  EXPECT_EQ(describe(out), describe({k(PcKey::escape)}));
}

// 127 is what saves: F10 as the program assigns it, and Ctrl+Backspace as on the
// PC where the terminal sends it as a key of its own (CSI u, modifyOtherKeys).
TEST(TerminalKeyDecoder, TheProgramReadsBackspaceAsBackspaceAndOnlyF10AndCtrlBackspaceAs127) {
  BareMachine m;
  // F10 gives 127 only through this assignment; the decoder itself reports it as a function key.
  m.pc.assign_function_key(10, "\x7f");
  // The reads below take the six inputs in this order. DEL and ^H both arrive as 8, although the
  // terminal's DEL byte is itself 127; then come F10, the Delete key as an extended key, and
  // Ctrl+Backspace in its two forms.
  for (const auto& in : decode("\x7f\x08\x1b[21~\x1b[3~\x1b[127;5u\x1b[27;5;127~")) {
    type_terminal_input(m.pc, in);
  }
  EXPECT_TRUE(m.pc.read_key().is_character(8));
  EXPECT_TRUE(m.pc.read_key().is_character(8));
  EXPECT_TRUE(m.pc.read_key().is_character(127));
  EXPECT_TRUE(m.pc.read_key().is_extended(scan::del));
  EXPECT_TRUE(m.pc.read_key().is_character(127));
  EXPECT_TRUE(m.pc.read_key().is_character(127));
}

}  // namespace
}  // namespace kx::test
