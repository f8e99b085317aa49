#pragma once
// The four pages of the form: their titles and the nine slots of each.

#include <array>
#include <string_view>

#include "form/field_def.hpp"

namespace kx {

inline constexpr int page_count = 4;

inline constexpr std::array<std::string_view, page_count> page_titles{"Your Info", "BBS Info",
                                                                      "Net Info", "Other Info"};

// Labels keep their blanks: they line the boxes up. Used slots come first on
// every page and slot 9 is always empty; an empty slot is {"", 1, 1, 1}.
inline constexpr std::array<PageSlots, page_count> FormTable{{
    {{
        {"Your Handle:", 13, 1, 36},
        {"Your Real Name:", 15, 1, 33},
        {"Your Voice Phone #", 17, 1, 14},
        {"Your Age:", 19, 1, 3},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
    }},
    {{
        {"BBS Name:", 13, 1, 30},
        {"BBS Number(s):", 15, 1, 34},
        {"Nodes:", 17, 1, 3},
        {"Months Up:", 17, 20, 4},
        {"City/State:", 19, 1, 37},
        {"Megs:", 21, 1, 5},
        {"Users:", 21, 20, 5},
        {"Posts per Day:", 23, 1, 5},
        {"", 1, 1, 1},
    }},
    {{
        {"Other Nets:", 13, 1, 37},
        {"You Have  :", 14, 1, 37},
        {"Do you want to be a Hub for your area?", 16, 1, 4},
        {"Do you have a mailer set up?", 18, 1, 4},
        {"If yes, is it up 24 Hours?  ", 20, 1, 4},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
    }},
    {{
        {"Other boards you :", 13, 1, 30},
        {"can be reached on:", 14, 1, 30},
        {"Other affiliations:", 16, 1, 29},
        {"of your board     :", 17, 1, 29},
        {"Comments:", 19, 1, 35},
        {"         ", 20, 1, 35},
        {"         ", 21, 1, 35},
        {"", 1, 1, 1},
        {"", 1, 1, 1},
    }},
}};

}  // namespace kx
