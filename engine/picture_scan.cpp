#include "engine/picture_scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// The largest all-opaque rectangle: row by row, how many opaque pixels stand
// above each column (a histogram), and the largest rectangle under that
// histogram with a stack of rising bars.
TexelRect largestOpaqueRectangle(const uint8_t* rgba, int w, int h, int pitch) {
  std::vector<int> height(size_t(w) + 1, 0);  // one bar of 0 closes every row
  std::vector<int> stack;
  stack.reserve(size_t(w) + 1);
  TexelRect best{0, 0, 0, 0};
  long bestArea = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + long(y) * pitch;
    for (int x = 0; x < w; ++x) height[size_t(x)] = row[x * 4 + 3] == 255 ? height[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      while (!stack.empty() && height[size_t(stack.back())] >= height[size_t(x)]) {
        const int bar = height[size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = long(bar) * long(x - left);
        if (area > bestArea) {
          bestArea = area;
          best = {left, y - bar + 1, x - left, bar};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

// The pieces of a partly transparent picture, band by band. A texel must be
// drawn when it or one beside it (filtering reads them) has some alpha; a
// pixel inside an opaque run samples only texels of alpha 255, so the run
// and one texel around it must be opaque, never beyond the picture's edge
// (on an atlas page the next texels are another picture's).
std::vector<TexelPiece> bandPieces(const uint8_t* rgba, int w, int h, int pitch, const std::vector<int>& first,
                                   const std::vector<int>& last, const TexelRect& kept, const TexelRect& core) {
  struct Spans {
    int left, opaqueLeft, opaqueRight, right;  // [left, right): drawn; [opaqueLeft, opaqueRight): opaque
    bool operator==(const Spans&) const = default;
  };
  std::vector<TexelPiece> pieces;
  std::vector<uint8_t> allOpaque(static_cast<size_t>(w));
  Spans before{0, 0, 0, 0};
  size_t beforeAt = 0, beforeCount = 0;
  for (int y0 = 0; y0 < h; y0 += PictureScan::kBandRows) {
    const int y1 = std::min(h, y0 + PictureScan::kBandRows);
    // The rows read: the band's and one on each side.
    const int r0 = std::max(0, y0 - 1), r1 = std::min(h, y1 + 1);
    int left = w, right = -1;
    for (int y = r0; y < r1; ++y)
      if (first[size_t(y)] >= 0) left = std::min(left, first[size_t(y)]), right = std::max(right, last[size_t(y)]);
    if (right < 0) {
      beforeCount = 0;
      continue;
    }
    Spans spans{std::max(0, left - 1), 0, 0, std::min(w, right + 2)};
    if (y0 > 0 && y1 < h) {
      std::fill(allOpaque.begin(), allOpaque.end(), uint8_t(1));
      for (int y = r0; y < r1; ++y) {
        const uint8_t* row = rgba + long(y) * pitch;
        for (int x = 0; x < w; ++x) allOpaque[size_t(x)] &= uint8_t(row[x * 4 + 3] == 255);
      }
      // The longest run, or the one through the core's middle: the core
      // hides what lies under it, so it is best drawn unblended.
      const int middle = core.width > 0 && y0 >= core.y && y1 <= core.y + core.height ? core.x + core.width / 2 : -1;
      int bestFrom = 0, bestLength = 0;
      bool throughMiddle = false;
      for (int x = 0; x < w;) {
        if (!allOpaque[size_t(x)]) {
          ++x;
          continue;
        }
        const int from = x;
        while (x < w && allOpaque[size_t(x)]) ++x;
        const bool through = from <= middle && middle < x;
        if (!throughMiddle && (through || x - from > bestLength))
          bestFrom = from, bestLength = x - from, throughMiddle = through;
      }
      // One column in from each end: those beside it are read too.
      const int opaqueLeft = std::max(bestFrom + 1, 1), opaqueRight = std::min(bestFrom + bestLength - 1, w - 1);
      if (opaqueRight - opaqueLeft >= PictureScan::kMinOpaqueRun)
        spans.opaqueLeft = opaqueLeft, spans.opaqueRight = opaqueRight;
    }
    if (beforeCount > 0 && spans == before) {
      // Alike to the band above: that band's pieces grow down.
      for (size_t i = beforeAt; i < beforeAt + beforeCount; ++i)
        pieces[i].rect.height = std::min(y1, kept.y + kept.height) - pieces[i].rect.y;
      continue;
    }
    before = spans;
    beforeAt = pieces.size();
    // Only the rows that must be drawn.
    const int top = std::max(y0, kept.y), bottom = std::min(y1, kept.y + kept.height);
    auto add = [&](int x0, int x1, bool opaque) {
      if (x1 > x0) pieces.push_back({{x0, top, x1 - x0, bottom - top}, opaque});
    };
    if (spans.opaqueRight > spans.opaqueLeft) {
      add(spans.left, spans.opaqueLeft, false);
      add(spans.opaqueLeft, spans.opaqueRight, true);
      add(spans.opaqueRight, spans.right, false);
    } else {
      add(spans.left, spans.right, false);
    }
    beforeCount = pieces.size() - beforeAt;
  }
  return pieces;
}

}  // namespace

PictureScan scanPicture(const uint8_t* rgba, int w, int h, int pitch) {
  PictureScan scan;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  bool opaque = true;
  // Each row's first and last texel with some alpha (-1: none).
  std::vector<int> firsts(size_t(std::max(h, 0)), -1), lasts(size_t(std::max(h, 0)), -1);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + long(y) * pitch;
    int& first = firsts[size_t(y)];
    int& last = lasts[size_t(y)];
    for (int x = 0; x < w; ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a != 255) opaque = false;
      if (a != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  scan.opaque = opaque && w > 0 && h > 0;
  if (x1 < 0) return scan;
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(w - 1, x1 + 1);
  y1 = std::min(h - 1, y1 + 1);
  scan.kept = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  if (w >= PictureScan::kCoreMinSide && h >= PictureScan::kCoreMinSide) {
    // An opaque picture is opaque to its edges, however it is filtered.
    const TexelRect r = scan.opaque ? TexelRect{0, 0, w, h} : largestOpaqueRectangle(rgba, w, h, pitch);
    const TexelRect core = scan.opaque ? r : TexelRect{r.x + 1, r.y + 1, r.width - 2, r.height - 2};
    if (core.width >= PictureScan::kCoreMinSide && core.height >= PictureScan::kCoreMinSide) scan.core = core;
    if (!scan.opaque) scan.pieces = bandPieces(rgba, w, h, pitch, firsts, lasts, scan.kept, scan.core);
  }
  return scan;
}

}  // namespace engine
