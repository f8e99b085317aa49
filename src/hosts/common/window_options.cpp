/*
 * Parses one option from the front of the arguments and returns how many it used, with an error
 * text for a bad value. Checking runs the same parser into a throwaway WindowOptions, so both
 * accept the same input.
 */
#include "hosts/common/window_options.hpp"

#include <charconv>

#include "platform/escaped_text.hpp"

namespace kx {

// Needs at least one argument, because front() is read at once.
OptionTaken take_window_option(std::span<const std::string> args, WindowOptions& options) {
  const std::string& a = args.front();
  if (a == "--fullscreen") {
    options.fullscreen = true;
    return {1, {}};
  }
  if (a == "--square-pixels") {
    options.square_pixels = true;
    return {1, {}};
  }
  if (a != "--scale" && !a.starts_with("--scale=")) return {};
  // --scale N or --scale=N
  const bool apart = a == "--scale";
  if (apart && args.size() == 1) return {1, "option --scale needs a number"};
  // Both branches yield a new string, which the reference keeps alive until the function returns.
  const std::string& value = apart ? args[1] : a.substr(8);
  const int count = apart ? 2 : 1;
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // The end test refuses "3x", where from_chars stops after the 3; empty or overflowing values set
  // ec.
  if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > max_window_scale) {
    return {count, "--scale takes a whole number from 1 to " + std::to_string(max_window_scale) +
                       ", not '" + escape_controls(value) + "'"};
  }
  options.scale = n;
  return {count, {}};
}

OptionTaken check_window_option(std::span<const std::string> args) {
  WindowOptions checked;
  return take_window_option(args, checked);
}

}  // namespace kx
