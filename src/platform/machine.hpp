#pragma once
// The PC that the program runs on: graphics screen and palette, text screen,
// keyboard, clock tick, the one output file, the start-up display and the ways
// the program ends. It is the single source of truth for what is shown; hosts
// only present it and feed it keys and time.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/host.hpp"
#include "platform/key_code.hpp"
#include "platform/keyboard.hpp"
#include "platform/output_file.hpp"
#include "platform/program_end.hpp"
#include "platform/text_screen.hpp"

namespace kx {

enum class DisplayMode { text40, text80, graphics };

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;  // 0-63 each
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct MachineConfig {
  // Standard input is the key source: every byte is one key code.
  bool keys_redirected = false;
  // Console output is not seen on a display (the failure report does not wait for a key).
  bool console_redirected = false;
  DisplayMode start_display = DisplayMode::text80;
  FileSystem* file_system = nullptr;  // the real one when null
};

class Machine {
 public:
  static constexpr int screen_width = 320, screen_height = 200;
  static constexpr int frame_size = screen_width * screen_height;
  using FrameBuffer = std::array<std::uint8_t, frame_size>;
  using Palette = std::array<Rgb, 256>;

  explicit Machine(Host& host, MachineConfig config = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- Graphics screen ---
  void set_graphics_mode();
  void load_palette(int first, int count, const std::uint8_t* rgb);
  void set_palette_entry(int index, long colour);  // red + 256 green + 65536 blue; -1 keeps
  void plot_pixel(double x, double y, int colour);
  void fill_rectangle(int x1, int y1, int x2, int y2, int colour);
  // The display memory, for block copies that bypass the services.
  std::span<std::uint8_t, frame_size> video_memory();

  // --- Text screen ---
  void set_text_mode();
  void set_text_width(int columns);
  void set_text_colour(int colour);
  void clear_screen();
  void print_line(std::string_view text);

  // --- Keyboard ---
  KeyCode read_key();  // never waits
  void assign_function_key(int n, std::string_view text);
  // Polls read_key until it returns a key; the host presents and sleeps meanwhile.
  KeyCode wait_key();

  // --- Clock ---
  std::uint32_t read_tick_count();
  // Presents, then sleeps until the time of the next tick (or input, whichever comes first
  // is the host's business; callers re-check the counter).
  void sleep_until_next_tick();
  // The counter runs from 0 to ticks_per_day - 1 and starts again at midnight.
  static constexpr std::uint32_t ticks_per_day = 86400LL * 1193182 / 65536 + 1;

  // --- Files ---
  void open_output_file(std::string_view name);
  void write_line(std::string_view text);
  void close_files();
  [[noreturn]] void file_error(int code);

  // --- Program ---
  [[noreturn]] void end_program();
  [[noreturn]] void fatal_error(int code);
  // The same, with a line that names the cause after the message; and a line
  // for the host's console alone (a file's name and the system's reason), which
  // the PC's own screen does not show.
  [[noreturn]] void fatal_error(int code, std::string_view detail,
                                std::string_view host_detail = {});

  // --- What hosts and tests read ---
  DisplayMode display_mode() const { return mode_; }
  const FrameBuffer& frame_buffer() const { return pixels_; }
  const Palette& palette() const { return palette_; }
  const TextScreen& text_screen() const { return text_; }
  const Keyboard& keyboard() const { return keyboard_; }
  // Grows whenever anything shown changes: pixels, palette, text, mode.
  std::uint64_t generation() const { return generation_; }
  bool keys_redirected() const { return config_.keys_redirected; }
  EndReason end_reason() const { return end_reason_; }
  int exit_status() const { return exit_status_; }

  // --- What hosts feed in ---
  void type_key(KeyStroke k) { keyboard_.push(k); }
  template <typename Bytes>
  void feed_input(const Bytes& bytes) {
    stream_.append(bytes);
  }
  void end_input() { stream_.end(); }
  std::size_t input_waiting() const { return stream_.waiting(); }
  bool input_ended() const { return stream_.ended(); }
  // The window was closed or a signal came: the program ends as Escape ends it.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

 private:
  void touch() { ++generation_; }
  void poll_host();
  void check_quit();
  // Console output: to the host, and on the display in whatever mode is in force.
  void console_write(std::string_view text);
  void graphics_console_put(std::uint8_t ch);
  void graphics_console_new_line();
  [[noreturn]] void finish(EndReason reason, int status);
  void restore_start_display();

  Host& host_;
  MachineConfig config_;
  OutputFile output_;

  DisplayMode mode_;
  FrameBuffer pixels_{};
  Palette palette_{};
  TextScreen text_;
  int graphics_cursor_row_ = 0, graphics_cursor_column_ = 0;  // console in the graphics mode

  Keyboard keyboard_;
  KeyStream stream_;
  bool quit_requested_ = false;

  std::uint64_t generation_ = 0;
  EndReason end_reason_ = EndReason::running;
  int exit_status_ = 0;
  bool in_fatal_ = false;
};

// The standard VGA palette that the graphics mode loads.
const std::array<Rgb, 256>& vga_default_palette();

}  // namespace kx
