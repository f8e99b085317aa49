/*
 * Cuts the terminal's answer out of the bytes read and searches its feature list; without a
 * complete answer all the bytes count as typed.
 */
#include "hosts/terminal/device_attributes.hpp"

namespace kx {

DeviceAttributes read_device_attributes(std::string_view bytes) {
  DeviceAttributes da;
  const std::size_t start = bytes.find("\x1b[?");
  const std::size_t end = start == std::string_view::npos ? start : bytes.find('c', start);
  if (end == std::string_view::npos) {
    da.typed = bytes;
    return da;
  }
  da.answered = true;
  da.typed = std::string(bytes.substr(0, start)) + std::string(bytes.substr(end + 1));
  std::string_view params = bytes.substr(start + 3, end - start - 3);
  for (;;) {
    const std::size_t semi = params.find(';');
    // Whole fields are compared: "62;4" sets sixel, while "64" does not.
    if (params.substr(0, semi) == "4") da.sixel = true;
    if (semi == std::string_view::npos) break;
    params.remove_prefix(semi + 1);
  }
  return da;
}

}  // namespace kx
