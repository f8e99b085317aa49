#pragma once
// The screen image moved to src/screen; the end-to-end tests still include it
// from here until their fixtures are reworked.
#include "screen/screen_image.hpp"
