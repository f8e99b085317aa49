#include "hosts/terminal/terminal_reports.hpp"

#include <vector>

#include "hosts/common/terminal_key_decoder.hpp"
#include "os/quit_requests.hpp"
#include "os/terminal.hpp"
#include "os/wake.hpp"

namespace kx {

namespace {

enum class Parsed { report, other, cut_off, too_long };

// A control sequence at the start of `s` (which starts with ESC): whether it is a
// report, and how long it is. Its length is found first, so that a sequence
// too long to be a report is never read for numbers.
Parsed parse_report(std::string_view s, std::size_t& length, TerminalReports& r) {
  if (s.size() < 2) return Parsed::cut_off;
  if (s[1] != '[') return Parsed::other;
  std::size_t end = 2;
  while (end < s.size() && inside_control_sequence(s[end])) {
    if (++end > longest_control_sequence) return Parsed::too_long;
  }
  if (end == s.size()) return Parsed::cut_off;
  std::size_t i = 2;
  const bool private_marker = s[i] == '?';
  const bool secondary = s[i] == '>';  // the secondary device attributes
  if (private_marker || secondary) ++i;
  std::vector<int> n{0};
  for (; i < end; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      if (n.back() < 100000) n.back() = n.back() * 10 + (c - '0');
    } else if (c == ';') {
      n.push_back(0);
    } else {
      break;
    }
  }
  length = i + 1;
  const char final = s[i];
  if (final == 'c' && secondary) {
    r.terminal_type = n[0];
    return Parsed::report;
  }
  if (final == 'c' && private_marker) {
    r.answered = true;
    for (std::size_t k = 1; k < n.size(); ++k) r.sixel = r.sixel || n[k] == 4;
    return Parsed::report;
  }
  if (final == 'u' && private_marker && n.size() == 1) {
    r.kitty_keys = true;
    return Parsed::report;
  }
  if (final == 'n' && !private_marker && !secondary && n.size() == 1 && n[0] == 0 && length > 3) {
    r.status = true;
    return Parsed::report;
  }
  if (final == 't' && !private_marker && !secondary && n.size() == 3 && (n[0] == 6 || n[0] == 4)) {
    if (n[0] == 6) {
      if (const auto cell = real_cell(n[2], n[1])) r.cell = cell;
    } else {
      const CellSize area{os::within_display(n[2], os::most_window_pixels),
                          os::within_display(n[1], os::most_window_pixels)};
      if (area.width > 0 && area.height > 0) r.text_area = area;
    }
    return Parsed::report;
  }
  return Parsed::other;
}

}  // namespace

std::optional<CellSize> TerminalReports::cell_size(int columns, int rows) const {
  if (cell) return cell;
  if (!text_area || columns <= 0 || rows <= 0) return std::nullopt;
  return real_cell(text_area->width / columns, text_area->height / rows);
}

std::string take_reports(std::string_view bytes, ReportsPending& pending,
                         TerminalReports& reports) {
  std::string typed;
  // Only a report cut off at the end of the last bytes is read again: at most
  // one sequence's length.
  const std::string joined =
      pending.cut_off.empty() ? std::string() : pending.cut_off + std::string(bytes);
  std::string_view data = pending.cut_off.empty() ? bytes : std::string_view(joined);
  pending.cut_off.clear();
  while (!data.empty()) {
    if (pending.dropping) {
      // The rest of a sequence too long to be a report goes too, up to its last byte.
      std::size_t i = 0;
      while (i < data.size() && inside_control_sequence(data[i])) ++i;
      if (i == data.size()) break;
      pending.dropping = false;
      data.remove_prefix(ends_control_sequence(data[i]) ? i + 1 : i);
      continue;
    }
    const std::size_t esc = data.find('\x1b');
    typed.append(data.substr(0, esc));
    if (esc == std::string_view::npos) break;
    data.remove_prefix(esc);
    std::size_t length = 0;
    switch (parse_report(data, length, reports)) {
      case Parsed::report:
        data.remove_prefix(length);
        break;
      case Parsed::other:
        typed += data[0];
        data.remove_prefix(1);
        break;
      case Parsed::cut_off:
        pending.cut_off = std::string(data);
        return typed;
      case Parsed::too_long:
        pending.dropping = true;
        data.remove_prefix(2);
        break;
    }
  }
  return typed;
}

namespace {
constexpr std::size_t most_typed_while_asking = 64 * 1024;
}  // namespace

TerminalReports ask_terminal(os::StandardInput& in, int out_fd, std::chrono::milliseconds timeout,
                             std::string& typed) {
  TerminalReports reports;
  if (!os::write_all(out_fd, terminal_queries)) return reports;
  const auto end = std::chrono::steady_clock::now() + timeout;
  ReportsPending pending;
  char buf[4096];
  // The deadline holds however many bytes come: a terminal that never stops
  // sending is waited for no longer than one that sends nothing.
  for (;;) {
    if (reports.answered || in.ended() || os::quit_requested()) break;
    // Keys beyond what anyone types meanwhile are left unread, for the key
    // reader, which takes them a bounded piece at a time.
    if (typed.size() >= most_typed_while_asking) break;
    const auto left = end - std::chrono::steady_clock::now();
    if (left.count() <= 0) break;
    if (const std::size_t n = in.read_now(buf)) {
      typed += take_reports(std::string_view(buf, n), pending, reports);
    } else if (!in.ended()) {
      os::wait_for_wake({.input = &in}, left);
    }
  }
  typed += pending.rest();
  return reports;
}

}  // namespace kx
