#pragma once
// The palette entries that the form's texts are drawn in; the page loop fades
// form_text in and sets answer once a page is painted.

namespace kx::colour {

inline constexpr int form_text = 255;  // page number, title, labels, boxes
inline constexpr int answer = 9;
inline constexpr int notice = 4;  // "Wait..." and the cursor block

}  // namespace kx::colour
