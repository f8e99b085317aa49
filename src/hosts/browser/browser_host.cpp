/*
 * Connects the program to the web page that shows it. Input comes in through key_down and
 * text_input, which only queue strokes in typed_; poll_events later passes them to the machine in
 * order. Output goes the other way: show converts the machine's screen to RGBA for the canvas,
 * then has describe update the page's text mirror. The two waits give control back to the page's
 * side, timed on a clock that starts at construction.
 */
#include "hosts/browser/browser_host.hpp"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "hosts/browser/key_map.hpp"
#include "hosts/browser/page_bridge.hpp"
#include "os/local_time.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

double in_ms(Host::Duration d) {
  return std::chrono::duration_cast<Milliseconds>(d).count();
}

}  // namespace

BrowserHost* BrowserHost::running_ = nullptr;

BrowserHost::BrowserHost(std::span<const GlyphBox> glyphs, std::string_view chars)
    : start_ms_(emscripten_get_now()), start_tod_(os::local_time_of_day()), reader_(glyphs, chars) {
  running_ = this;
}

BrowserHost::~BrowserHost() {
  // From here on the page's exports find no host and ignore what they are handed.
  running_ = nullptr;
}

Host::Duration BrowserHost::now() {
  return std::chrono::duration_cast<Duration>(Milliseconds(emscripten_get_now() - start_ms_));
}

Host::Duration BrowserHost::refresh_period() const {
  return std::chrono::duration_cast<Duration>(Milliseconds(kx_page_refresh_period()));
}

void BrowserHost::show(const Machine& pc) {
  capture_screen(pc, image_);
  // The canvas takes RGBA bytes; wasm is little-endian, so red is the low byte.
  const FrameScaler::ColourMap colours = colour_map(image_, [](Rgb8 c) {
    // Red 0x12, green 0x34, blue 0x56 gives 0xFF563412, in memory the bytes 12 34 56 FF.
    return std::uint32_t{c.red} | std::uint32_t{c.green} << 8 | std::uint32_t{c.blue} << 16 |
           0xFF000000u;
  });
  rgba_.resize(image_.pixels.size());
  const Frame32 frame{rgba_.data(), image_.width, image_.height, image_.width};
  scaler_.draw(image_, colours, 0xFF000000u, frame, {{0, 0, image_.width, image_.height}});
  kx_page_show(reinterpret_cast<const std::uint8_t*>(rgba_.data()), image_.width, image_.height);
  describe(pc);
}

// The page's text mirror follows the screen: told only what has changed.
void BrowserHost::describe(const Machine& pc) {
  // Outside graphics mode the mirror is empty, so leaving that mode clears the page's text once.
  const ScreenMirror now = pc.display_mode() == DisplayMode::graphics
                               ? read_screen_mirror(pc.frame_buffer(), reader_, cells_)
                               : ScreenMirror{};
  if (now == described_) return;
  described_ = now;
  kx_page_describe(cp437_to_utf8(now.page).c_str(), cp437_to_utf8(now.label).c_str(),
                   cp437_to_utf8(now.answer).c_str(), now.full ? 1 : 0);
}

void BrowserHost::poll_events(Machine& pc) {
  if (quit_requested_) pc.request_quit();
  for (const KeyStroke k : typed_) pc.type_key(k);
  typed_.clear();
}

bool BrowserHost::wait_for_event(Machine& /*pc*/, os::StandardInput* /*input*/,
                                 std::optional<Duration> deadline) {
  // Input already queued must not wait for a further event.
  if (!typed_.empty() || quit_requested_) return true;
  if (!deadline) {
    kx_page_wait_for_event(-1);
    return true;
  }
  const double left = in_ms(*deadline - now());
  // Rounded up so as not to ask for less than the time left: 0.4 ms becomes 1. A deadline already
  // past asks for no wait.
  if (left > 0) kx_page_wait_for_event(std::ceil(left));
  return true;
}

void BrowserHost::sleep_until(Duration moment) {
  // The frame for `moment`: the first one the display shows from half a refresh
  // before it on, so that each present gets a frame of its own.
  const double period = kx_page_refresh_period();
  for (;;) {
    const double left = in_ms(moment - now());
    // With a period of 16 ms, 7 ms left returns now, while 20 ms left waits for another frame and
    // checks again.
    if (left < period / 2) return;
    kx_page_wait_for_frame(left + period);
  }
}

void BrowserHost::console_write(std::string_view cp437) {
  kx_page_console_write(cp437_to_utf8(cp437).c_str());
}

void BrowserHost::finish(Machine& pc) {
  present(pc);
}

void BrowserHost::end_here(Machine& pc, int status) {
  finish(pc);
  // Control never leaves the loop below, so the destructor cannot clear this.
  running_ = nullptr;
  kx_page_program_ended(status);
  for (;;) kx_page_stop();
}

KeyUse BrowserHost::key_down(std::string_view code, std::string_view key, KeyModifiers modifiers) {
  const BrowserKey k = browser_key(code, key, modifiers);
  if (k.stroke) typed_.push_back(*k.stroke);
  type_cp437(k.text);
  return k.use;
}

void BrowserHost::text_input(std::string_view utf8) {
  type_cp437(utf8_to_cp437(utf8));
}

void BrowserHost::type_cp437(std::string_view text) {
  // The cast keeps codes above 127 positive where char is signed: 0x82 is 130, not -126.
  for (const char c : text) typed_.push_back(KeyStroke::of_char(static_cast<std::uint8_t>(c)));
}

}  // namespace kx
