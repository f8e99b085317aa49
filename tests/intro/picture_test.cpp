/*
 * Checks the intro picture, stored row by row as palette entries, one band at a time: which
 * entries a band uses, which rows stay blank and how the shading runs. entries_in() and
 * ink_columns() gather what a band holds through pixel(), both treating entry 0 as background. The
 * sets are ordered, so their first and last members are the lowest and highest entry in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "intro/intro_picture.hpp"

namespace kx::test {
namespace {

int pixel(int x, int y) {
  return IntroPicture[y * intro_picture_width + x];
}

// The entries a band's rows hold, colour 0 aside.
std::set<int> entries_in(const IntroBand& band) {
  std::set<int> used;
  for (int y = band.first_row; y <= band.last_row; ++y) {
    for (int x = 0; x < intro_picture_width; ++x) {
      if (pixel(x, y) != 0) used.insert(pixel(x, y));
    }
  }
  return used;
}

// The first and the last column that a band draws in.
std::pair<int, int> ink_columns(const IntroBand& band) {
  // Both start outside the picture, so the first inked pixel replaces them. A band without ink
  // returns {width, -1}, a range that a loop from first to last skips.
  int first = intro_picture_width, last = -1;
  for (int y = band.first_row; y <= band.last_row; ++y) {
    for (int x = 0; x < intro_picture_width; ++x) {
      if (pixel(x, y) != 0) first = std::min(first, x), last = std::max(last, x);
    }
  }
  return {first, last};
}

TEST(IntroPicture, EachBandUsesOnlyItsEntries) {
  for (const IntroBand& band : intro_bands) {
    const std::set<int> used = entries_in(band);
    // This must stop the test, because begin() and rbegin() of an empty set cannot be dereferenced
    // below.
    ASSERT_FALSE(used.empty()) << "rows " << band.first_row << "-" << band.last_row;
    EXPECT_GE(*used.begin(), band.first_entry) << "rows " << band.first_row;
    EXPECT_LE(*used.rbegin(), band.last_entry) << "rows " << band.first_row;
  }
}

TEST(IntroPicture, MarginRowsAreBlank) {
  for (int y : {0, 1, 43, 44, 59, 60, 61}) {
    for (int x = 0; x < intro_picture_width; ++x) ASSERT_EQ(pixel(x, y), 0) << x << ", " << y;
  }
}

TEST(IntroPicture, LogoIsShadedNotFlat) {
  EXPECT_GE(entries_in(logo_band).size(), 6u);
}

TEST(IntroPicture, SubtitleHueRisesFromLeftEdgeToRight) {
  const std::set<int> used = entries_in(subtitle_band);
  EXPECT_EQ(*used.begin(), subtitle_band.first_entry);
  EXPECT_EQ(*used.rbegin(), subtitle_band.last_entry);
  for (int y = subtitle_band.first_row; y <= subtitle_band.last_row; ++y) {
    // Restarts at each row, so the order is checked along a row and not from one row to the next.
    int last = 0;
    for (int x = 0; x < intro_picture_width; ++x) {
      if (pixel(x, y) == 0) continue;
      EXPECT_GE(pixel(x, y), last) << x << ", " << y;
      last = pixel(x, y);
    }
  }
}

TEST(IntroPicture, TaglineIsBrightestAtTheCentre) {
  const std::set<int> used = entries_in(tagline_band);
  EXPECT_EQ(*used.begin(), tagline_band.first_entry);
  EXPECT_EQ(*used.rbegin(), tagline_band.last_entry);
  // The greys darken as the entry grows: never lighter further from the line's centre.
  const auto [first, last] = ink_columns(tagline_band);
  std::vector<std::pair<int, int>> by_distance;  // twice the distance, entry
  for (int y = tagline_band.first_row; y <= tagline_band.last_row; ++y) {
    for (int x = first; x <= last; ++x) {
      // Doubling keeps the distance whole when the centre falls between two columns: with ink from
      // 10 to 13, columns 11 and 12 both give 1.
      if (pixel(x, y) != 0) by_distance.emplace_back(std::abs(2 * x - first - last), pixel(x, y));
    }
  }
  // Pairs sort by distance and then by entry, so pixels at equal distance may differ and comparing
  // neighbours is enough.
  std::sort(by_distance.begin(), by_distance.end());
  for (std::size_t i = 1; i < by_distance.size(); ++i) {
    ASSERT_GE(by_distance[i].second, by_distance[i - 1].second)
        << "at half-distance " << by_distance[i].first;
  }
}

}  // namespace
}  // namespace kx::test
