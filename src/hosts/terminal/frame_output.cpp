/*
 * Holds the unsent rest of a frame and pushes it on at each ready() or send().
 */
#include "hosts/terminal/frame_output.hpp"

namespace kx {

void FrameOutput::push() {
  while (!gone_ && sent_ < pending_.size()) {
    const auto n = write_(std::string_view(pending_).substr(sent_));
    if (!n) {
      gone_ = true;
    } else if (*n == 0) {
      return;  // the terminal takes no more now
    } else {
      sent_ += *n;
    }
  }
  // A terminal that has gone also empties the buffer, so ready() then gives true and callers must
  // ask gone().
  if (gone_ || sent_ == pending_.size()) pending_.clear(), sent_ = 0;
}

bool FrameOutput::ready() {
  push();
  return waiting() == 0;
}

bool FrameOutput::drop() {
  const bool cut = sent_ > 0 && waiting() > 0;
  pending_.clear();
  sent_ = 0;
  return cut;
}

void FrameOutput::send(std::string_view frame) {
  pending_.append(frame);
  push();
}

}  // namespace kx
