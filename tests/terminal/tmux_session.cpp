/*
 * Drives a tmux server by running one tmux command line per operation through a shell and parsing
 * what it prints. The constructor starts the server and its single pane, the later calls type into
 * that pane or read it back, and the destructor kills the server. Nothing is pushed to the test,
 * so the waiting methods poll captures of the pane until a condition holds or time runs out. The
 * socket name ties the calls of one session together, and the stored column count must follow the
 * pane's width because captured rows are padded to it.
 */
#include "tmux_session.hpp"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/shell_quote.hpp"

namespace kx::test {

namespace {

// Returns the command's standard output. A failed popen gives an empty string, which callers
// cannot tell from a command that printed nothing.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

// A server of its own for each session, never one name twice: a session made
// where the one before stood (the same address) would otherwise reach that
// session's server while it shuts down, and end with it.
std::string new_socket() {
  // The process id separates test programs running at once, the counter the sessions within one:
  // process 812 gets kestrix-test-812-1, then kestrix-test-812-2.
  static std::atomic<int> made = 0;
  return "kestrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
}

}  // namespace

bool tmux_available() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

std::u32string from_utf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length and the first bits: C3 A9 has length 2, and 0x03 <<
    // 6 | 0x29 makes U+00E9.
    const int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    // The bound on s.size() keeps a sequence cut off at the end from reading past the text.
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// Reading /dev/null as the configuration keeps the user's own tmux settings out of the tests. The
// escaped semicolon passes through the shell, so tmux gets both commands in one call.
TmuxSession::TmuxSession(int columns, int rows, const std::string& command)
    : socket_(new_socket()), columns_(columns) {
  // The pane stays after the command ends, so that what it left can still be read.
  tmux("-f /dev/null new-session -d -s t -x " + std::to_string(columns) + " -y " +
       std::to_string(rows) + " " + shell_quoted(command) + " \\; set-option -g remain-on-exit on");
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
}

// The arguments go through a shell, so callers must quote free text. Error output is dropped, and
// a failed command usually shows only as an empty result.
std::string TmuxSession::tmux(const std::string& args) {
  return run("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxSession::keys(const std::vector<std::string>& names) {
  std::string args;
  for (const auto& n : names) args += " " + n;
  tmux("send-keys -t t" + args);
}

// With -l, text such as "Enter" is typed as five letters instead of being taken as a key name.
void TmuxSession::type(std::string_view text) {
  tmux("send-keys -t t -l " + shell_quoted(text));
}

void TmuxSession::bytes(const std::vector<std::string>& pieces) {
  std::string args;
  char buf[4];
  for (const std::string& piece : pieces) {
    // The pieces ESC and "[A" become send-keys -H 1b \; send-keys -H 5b 41.
    args += args.empty() ? "send-keys -t t -H" : " \\; send-keys -t t -H";
    for (char c : piece) {
      // The cast stops bytes from 0x80 up from being sign-extended, which would not fit the space,
      // two digits and terminator in buf.
      std::snprintf(buf, sizeof buf, " %02x", static_cast<unsigned char>(c));
      args += buf;
    }
  }
  tmux(args);
}

std::vector<std::u32string> TmuxSession::screen() {
  std::vector<std::u32string> rows;
  std::istringstream in(tmux("capture-pane -t t -p"));
  for (std::string line; std::getline(in, line);) {
    std::u32string row = from_utf8(line);
    // capture-pane leaves out trailing blanks, so short rows are filled up to let tests index any
    // column.
    if (static_cast<int>(row.size()) < columns_)
      row.resize(static_cast<std::size_t>(columns_), U' ');
    rows.push_back(row);
  }
  return rows;
}

bool TmuxSession::wait_for(const std::function<bool(const std::vector<std::u32string>&)>& holds,
                           std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  for (;;) {
    // The screen is checked before the clock, so even a zero time gets one look.
    if (holds(screen())) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool TmuxSession::wait_for_text(std::u32string_view text, std::chrono::milliseconds time) {
  return wait_for(
      [&](const std::vector<std::u32string>& rows) {
        for (const auto& r : rows) {
          if (r.find(text) != std::u32string::npos) return true;
        }
        return false;
      },
      time);
}

bool TmuxSession::wait_still(std::chrono::milliseconds quiet, std::chrono::milliseconds time) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + time;
  std::string last = tmux("capture-pane -t t -e -p");
  auto since = Clock::now();
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string now = tmux("capture-pane -t t -e -p");
    // Any difference restarts the quiet period; only an unbroken run of equal captures lasting
    // `quiet` succeeds.
    if (now != last) {
      last = std::move(now);
      since = Clock::now();
    } else if (Clock::now() - since >= quiet) {
      return true;
    }
  }
  return false;
}

std::string TmuxSession::format(const std::string& text) {
  std::string out = tmux("display-message -p -t t " + shell_quoted(text));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::pair<int, int> TmuxSession::cursor() {
  std::istringstream in(tmux("display-message -p -t t '#{cursor_x} #{cursor_y}'"));
  // Stays at -1, -1 when tmux prints nothing.
  std::pair<int, int> at{-1, -1};
  in >> at.first >> at.second;
  return at;
}

bool TmuxSession::cursor_shown() {
  return tmux("display-message -p -t t '#{cursor_flag}'").starts_with('1');
}

void TmuxSession::resize(int columns, int rows) {
  // screen() pads to this width from now on.
  columns_ = columns;
  tmux("resize-window -t t -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::vector<std::vector<long>> TmuxSession::foregrounds() {
  std::vector<std::vector<long>> rows;
  std::istringstream in(tmux("capture-pane -t t -e -p"));
  long fg = -1;  // tmux does not repeat on a line the colours that the line before left
  for (std::string line; std::getline(in, line);) {
    std::vector<long> row;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find('m', i);
        if (end == std::string::npos) break;
        std::vector<long> p;
        std::istringstream params(line.substr(i + 2, end - i - 2));
        // An empty parameter counts as 0, so a bare ESC[m is a reset too.
        for (std::string n; std::getline(params, n, ';');)
          p.push_back(n.empty() ? 0 : std::stol(n));
        if (p.empty()) p.push_back(0);
        // Colour arguments must be skipped, or the zeros in 48;2;0;0;0 would be read as resets of
        // the foreground. For 38;2;255;128;0 the result is 0xFF8000 and k moves on by 4; a palette
        // colour (38;5;n) gives -1 and moves k by 2.
        for (std::size_t k = 0; k < p.size(); ++k) {
          if (p[k] == 0 || p[k] == 39) {
            fg = -1;
          } else if ((p[k] == 38 || p[k] == 48) && k + 1 < p.size()) {
            const bool rgb = p[k + 1] == 2;
            if (p[k] == 38)
              fg = rgb && k + 4 < p.size() ? (p[k + 2] << 16) | (p[k + 3] << 8) | p[k + 4] : -1;
            k += rgb ? 4 : 2;
          }
        }
        i = end + 1;
        continue;
      }
      const auto b = static_cast<unsigned char>(line[i]);
      // Steps over the whole UTF-8 sequence, so a row gets one entry per character; unlike
      // screen(), rows are not padded.
      i += b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
      row.push_back(fg);
    }
    rows.push_back(row);
  }
  return rows;
}

std::optional<int> TmuxSession::child_pid() {
  const std::string pane = tmux("display-message -p -t t '#{pane_pid}'");
  if (pane.empty()) return std::nullopt;
  const int pid = std::stoi(pane);
  // Linux lists a thread's children here, and the pane's process is the shell. An empty or
  // unreadable list gives nullopt.
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  int child = 0;
  if (children >> child) return child;
  return std::nullopt;
}

// The pane can still be asked after its command ends because remain-on-exit keeps it; an empty
// answer counts as not ended.
bool TmuxSession::ended() {
  return tmux("display-message -p -t t '#{pane_dead}'").starts_with("1");
}

}  // namespace kx::test
