#pragma once
// Screenshots: the screen image as an indexed PNG, saved under the first free
// name screenshot-N.png (N from 1) in a directory.

#include <iosfwd>
#include <optional>
#include <string>

#include "screen/screen_image.hpp"

namespace kx {

// Saves the image as the next free screenshot-N.png in `directory`; gives its path,
// or nothing when it could not be saved.
std::optional<std::string> save_screenshot(const ScreenImage& image,
                                           const std::string& directory = ".");

// The screenshot key's whole action: saves in the current directory and says on
// `out` which file it made, or that it could not.
void save_screenshot_and_say(const ScreenImage& image, std::ostream& out);

}  // namespace kx
