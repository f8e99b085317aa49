// The relay's wait: on the quit request's event, standard input's and an event
// of its own, which cuts it short.
#include <windows.h>

#include "os/relay_wait.hpp"
#include "os/standard_input.hpp"
#include "os/windows/input_state.hpp"
#include "os/windows/wake_event.hpp"

namespace kx::os {

namespace {
HANDLE own_event(const std::intptr_t (&own)[2]) {
  return reinterpret_cast<HANDLE>(own[0]);
}
}  // namespace

RelayWait::RelayWait() {
  own_[0] = reinterpret_cast<std::intptr_t>(CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

RelayWait::~RelayWait() {
  CloseHandle(own_event(own_));
}

// Starts the input's reading thread, on the thread that owns the input.
std::intptr_t RelayWait::watched(StandardInput* input) {
  return input && !input->ended() ? reinterpret_cast<std::intptr_t>(windows::input_ready(*input))
                                  : 0;
}

bool RelayWait::wait(std::intptr_t watched) {
  HANDLE events[3] = {own_event(own_), windows::quit_event(), reinterpret_cast<HANDLE>(watched)};
  return WaitForMultipleObjects(watched ? 3 : 2, events, FALSE, INFINITE) != WAIT_OBJECT_0;
}

void RelayWait::cut_short() {
  SetEvent(own_event(own_));
}

}  // namespace kx::os
