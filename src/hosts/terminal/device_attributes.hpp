#pragma once
// The device attributes query (ESC [ c) and its answer (ESC [ ? 62 ; 4 ; ... c),
// whose list of features names 4 where the terminal draws sixel images.

#include <string>
#include <string_view>

namespace kx {

inline constexpr std::string_view device_attributes_query = "\x1b[c";

struct DeviceAttributes {
  bool answered = false;  // the whole answer is in the bytes read
  bool sixel = false;     // it lists sixel graphics
  std::string typed;      // the bytes around the answer: keys typed meanwhile
};

// Finds the answer in what the terminal sent after the query.
DeviceAttributes read_device_attributes(std::string_view bytes);

}  // namespace kx
