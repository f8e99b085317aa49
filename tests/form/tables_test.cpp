/*
 * Pins the font's character order, the page titles and the form's labels to literal values, so
 * that an accidental change to a table fails here and not as shifted text on the screen or in the
 * saved file.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "form/form_table.hpp"
#include "form/glyph_table.hpp"

namespace kx {
namespace {

TEST(FontChars, HoldsNinetySixCharactersAsTheGlyphsAreOrdered) {
  ASSERT_EQ(font_chars.size(), 96u);
  EXPECT_EQ(font_chars[2], '\'');
  EXPECT_EQ(font_chars[7], '\'');
  EXPECT_EQ(font_chars[69], '\xDB');
  EXPECT_EQ(font_chars.find('"'), std::string_view::npos);
  // The range has 95 characters; without the double quote, and with 0xDB and a second apostrophe
  // added, they make the 96.
  for (int c = 32; c <= 126; ++c) {
    EXPECT_EQ(form_font.covers(static_cast<std::uint8_t>(c)), c != '"') << c;
  }
  // Glyph numbers count from 1 and a repeated character takes its first place: index 2 gives 3,
  // not 8.
  EXPECT_EQ(form_font.glyph_number('\''), 3);
  EXPECT_EQ(form_font.glyph_number('\xDB'), 70);
  EXPECT_EQ(form_font.glyph_number(' '), 1);
  EXPECT_EQ(form_font.glyph_number('z'), 96);
  EXPECT_FALSE(form_font.covers(0));
  EXPECT_FALSE(form_font.covers(128));
}

TEST(PageTitles, AreTheFourPages) {
  EXPECT_EQ(page_titles,
            (std::array<std::string_view, 4>{"Your Info", "BBS Info", "Net Info", "Other Info"}));
}

TEST(FormTable, LabelsKeepTheirBlanksAndUsedSlotsComeFirst) {
  const std::array<std::array<std::string_view, 9>, 4> labels{{
      {"Your Handle:", "Your Real Name:", "Your Voice Phone #", "Your Age:"},
      {"BBS Name:", "BBS Number(s):", "Nodes:", "Months Up:", "City/State:", "Megs:", "Users:",
       "Posts per Day:"},
      {"Other Nets:", "You Have  :", "Do you want to be a Hub for your area?",
       "Do you have a mailer set up?", "If yes, is it up 24 Hours?  "},
      {"Other boards you :", "can be reached on:", "Other affiliations:", "of your board     :",
       "Comments:", "         ", "         "},
  }};
  // Labels made only of blanks count as used, hence 7 on page 4; the ninth slot is unused on all
  // four pages.
  const std::array<int, 4> used{4, 8, 5, 7};
  for (int p = 0; p < 4; ++p) {
    for (int f = 0; f < 9; ++f) {
      SCOPED_TRACE(::testing::Message() << "page " << p + 1 << " slot " << f + 1);
      const FieldDef& slot = FormTable[p][f];
      EXPECT_EQ(slot.label, labels[p][f]);
      EXPECT_EQ(!slot.label.empty(), f < used[p]);
      // Unused slots hold 1, not 0, as row, column and width.
      if (slot.label.empty()) {
        EXPECT_EQ(slot.row, 1);
        EXPECT_EQ(slot.column, 1);
        EXPECT_EQ(slot.width, 1);
      }
    }
  }
}

}  // namespace
}  // namespace kx
