// Two screenshots compared pixel by pixel: how many pixels differ by more
// than a channel tolerance. Text is drawn by another rasteriser in the
// browser, so its edges differ by a few hundred pixels; a sprite missing or
// moved differs by thousands.
#pragma once

#include <string>

namespace plumtoddle_test {

struct PictureDifference {
  bool comparable = false;  // both read, same size
  std::string problem;      // when not comparable
  int width = 0, height = 0;
  long differing = 0;  // pixels with a channel off by more than the tolerance
  double fraction() const { return width > 0 && height > 0 ? double(differing) / double(width * height) : 1.0; }
};

// A channel off by more than this counts (of 255).
inline constexpr int kChannelTolerance = 48;
// More than this share of differing pixels is a different picture: 0.35% of
// 1024 x 768 is about 2,750 pixels, less than one 64 x 64 sprite.
inline constexpr double kMostDifferingShare = 0.0035;

PictureDifference comparePictures(const std::string& a, const std::string& b);
// Test fixture: a copy of `from` at `to` with a square of `side` pixels at
// (x, y) painted over in the colour of the pixel left of it (a sprite gone).
bool paintOver(const std::string& from, const std::string& to, int x, int y, int side);

}  // namespace plumtoddle_test
