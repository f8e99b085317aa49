#pragma once
// The frames for a terminal that may read slower than the program draws (a
// slow link, a paused pane): a frame goes out as far as the terminal takes it
// now, and the rest waits; no new frame is drawn until it has all gone, so
// that the terminal gets the newest screen when it is ready instead of every
// frame in between. Nothing here blocks.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class FrameOutput {
 public:
  // Writes what it can of the bytes without waiting: how many it took (0: the
  // terminal takes none now), or nothing when the terminal has gone.
  using Write = std::function<std::optional<std::size_t>(std::string_view)>;

  explicit FrameOutput(Write write) : write_(std::move(write)) {}

  // Whether the last frame has gone out whole, so that a new one may be drawn;
  // first sends what it can of the rest.
  bool ready();
  // Sends a frame (when ready()); what the terminal does not take now waits.
  void send(std::string_view frame);
  // Bytes still waiting for the terminal.
  std::size_t waiting() const { return pending_.size() - sent_; }
  // Gives up what waits; true when a frame was cut off part way.
  bool drop();
  bool gone() const { return gone_; }

 private:
  void push();

  Write write_;
  std::string pending_;
  std::size_t sent_ = 0;
  bool gone_ = false;
};

}  // namespace kx
