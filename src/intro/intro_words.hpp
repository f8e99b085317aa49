#pragma once
// What the title picture's three bands say, in words: the picture's tool draws
// them, and a host that cannot show the picture shows them as text.

#include <array>
#include <string_view>

namespace kx {

inline constexpr std::string_view intro_name = "Kestrix";
inline constexpr std::string_view intro_subtitle = "APPLICATION GENERATOR";
inline constexpr std::string_view intro_tagline = "Kestrix is the official network of Dravenhold";

// In the order of intro_bands.
inline constexpr std::array<std::string_view, 3> intro_band_words{intro_name, intro_subtitle,
                                                                  intro_tagline};

}  // namespace kx
