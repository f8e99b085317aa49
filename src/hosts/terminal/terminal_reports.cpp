/*
 * Asks the terminal about itself and separates its answers from keys typed meanwhile.
 * ask_terminal() sends the queries and reads until the device attributes arrive or time runs out;
 * take_reports() splits each read, with parse_report() judging every sequence at an ESC. A
 * sequence cut off by the end of a read waits in `pending` and is parsed again, from its ESC, with
 * the next bytes.
 */
#include "hosts/terminal/terminal_reports.hpp"

#include <vector>

#include "os/quit_requests.hpp"
#include "os/terminal.hpp"
#include "os/wake.hpp"

namespace kx {

namespace {

enum class Parsed { report, other, cut_off };

// A control sequence at the start of `s` (which starts with ESC): whether it is a
// report, and how long it is.
Parsed parse_report(std::string_view s, std::size_t& length, TerminalReports& r) {
  if (s.size() < 2) return Parsed::cut_off;
  if (s[1] != '[') return Parsed::other;
  std::size_t i = 2;
  const bool private_marker = i < s.size() && s[i] == '?';
  const bool secondary = i < s.size() && s[i] == '>';  // the secondary device attributes
  if (private_marker || secondary) ++i;
  // Starts with one zero, so a parameter left out counts as 0.
  std::vector<int> n{0};
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      // Digits beyond this limit are skipped, so a number stays below a million and cannot
      // overflow.
      if (n.back() < 100000) n.back() = n.back() * 10 + (c - '0');
    } else if (c == ';') {
      n.push_back(0);
    } else {
      break;
    }
  }
  if (i == s.size()) return Parsed::cut_off;
  length = i + 1;
  const char final = s[i];
  if (final == 'c' && secondary) {
    r.terminal_type = n[0];
    return Parsed::report;
  }
  if (final == 'c' && private_marker) {
    r.answered = true;
    // The first parameter is the terminal's class, not a feature, so the search for 4 (sixel)
    // starts at the second.
    for (std::size_t k = 1; k < n.size(); ++k) r.sixel = r.sixel || n[k] == 4;
    return Parsed::report;
  }
  if (final == 'u' && private_marker && n.size() == 1) {
    r.kitty_keys = true;
    return Parsed::report;
  }
  // The length check demands a written 0: a bare ESC [ n also parses as one zero but is only 3
  // long.
  if (final == 'n' && !private_marker && !secondary && n.size() == 1 && n[0] == 0 && length > 3) {
    r.status = true;
    return Parsed::report;
  }
  if (final == 't' && !private_marker && !secondary && n.size() == 3 && (n[0] == 6 || n[0] == 4)) {
    // Height comes before width in the report: 6;20;10 is a cell 10 wide and 20 high. A size with
    // a zero is consumed but not stored.
    const CellSize size{n[2], n[1]};
    if (size.width > 0 && size.height > 0) (n[0] == 6 ? r.cell : r.text_area) = size;
    return Parsed::report;
  }
  return Parsed::other;
}

}  // namespace

std::optional<CellSize> TerminalReports::cell_size(int columns, int rows) const {
  if (cell) return cell;
  // An area of at least one pixel per cell keeps the division from giving 0; 800x480 over 80x24
  // gives 10x20.
  if (text_area && columns > 0 && rows > 0 && text_area->width >= columns &&
      text_area->height >= rows) {
    return CellSize{text_area->width / columns, text_area->height / rows};
  }
  return std::nullopt;
}

std::string take_reports(std::string_view bytes, std::string& pending, TerminalReports& reports) {
  std::string data = pending + std::string(bytes);
  pending.clear();
  std::string typed;
  std::size_t i = 0;
  while (i < data.size()) {
    if (data[i] != '\x1b') {
      typed += data[i++];
      continue;
    }
    std::size_t length = 0;
    switch (parse_report(std::string_view(data).substr(i), length, reports)) {
      case Parsed::report:
        i += length;
        break;
      case Parsed::other:
        // Only the ESC is passed on here; the rest of the sequence follows as plain characters, so
        // a key's sequence stays whole and in order.
        typed += data[i++];
        break;
      case Parsed::cut_off:
        pending = data.substr(i);
        return typed;
    }
  }
  return typed;
}

// `typed` is appended to, not cleared. If the queries cannot be written, the reports come back
// empty. Bytes already there are read before the deadline is looked at.
TerminalReports ask_terminal(os::StandardInput& in, int out_fd, std::chrono::milliseconds timeout,
                             std::string& typed) {
  TerminalReports reports;
  if (!os::write_all(out_fd, terminal_queries)) return reports;
  const auto end = std::chrono::steady_clock::now() + timeout;
  std::string pending;
  char buf[256];
  while (!reports.answered && !in.ended() && !os::quit_requested()) {
    const std::size_t n = in.read_now(buf);
    if (n > 0) {
      typed += take_reports(std::string_view(buf, n), pending, reports);
      continue;
    }
    const auto left = end - std::chrono::steady_clock::now();
    if (left.count() <= 0) break;
    os::wait_for_wake({.input = &in}, left);
  }
  // What is still cut off is handed back as typed; a lone Escape key press ends up here.
  typed += pending;
  return reports;
}

}  // namespace kx
