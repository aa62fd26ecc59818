// How a draw list is put on the screen: the one drawing policy every
// renderer follows. The plan says, for each quad that shows, its corners in
// target pixels, the part of its picture to sample (margins trimmed),
// whether it is blended, whether nearest sampling gives its pixels exactly;
// what a later opaque picture or colour hides is left out of whatever lies
// under it, and the opaque core of a partly transparent picture is drawn
// unblended. A renderer only batches the planned quads and submits
// them. Every choice gives the pixels of plain drawing (each quad whole,
// blended, filtered linearly), for less work.
#pragma once

#include <functional>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace engine {

// Which savings the plan makes; all on by default. Off, every quad is
// planned whole, blended and filtered linearly (the reference of the pixel
// tests and benchmarks).
struct PlanOptions {
  bool opaqueUnblended = true;    // an opaque picture (or colour) at full opacity drawn without blending
  bool nearestAtOneToOne = true;  // a quad drawn texel for pixel on whole pixels sampled nearest
  bool trimToVisible = true;      // a picture's transparent margins not drawn
  bool hideUnderOpaque = true;    // nothing drawn where a later opaque picture or colour hides it
  static PlanOptions plain() { return {false, false, false, false}; }
  bool operator==(const PlanOptions&) const = default;
};

enum class PlanBlend : uint8_t { Opaque, Normal, Additive };

struct PlannedQuad {
  const Texture* texture = nullptr;  // nullptr: a filled rectangle of `color`
  // Target pixels, origin top-left: the content's bottom-left, bottom-right,
  // top-right and top-left corners (mirrored ones included).
  Vec2 corners[4];
  // The picture's texture coordinates (v down) at those corners.
  Vec2 uv[4];
  Color4B color;
  PlanBlend blend = PlanBlend::Normal;
  bool nearest = false;  // nearest sampling gives the pixels linear would
};

// Whether the planned quad's corners are axis-aligned (mirrored or not).
bool axisAligned(const PlannedQuad& p);
// The box an axis-aligned planned quad covers, in pixels (x0 < x1, y0 < y1).
struct PixelBox {
  float x0, y0, x1, y1;
};
PixelBox boxOf(const PlannedQuad& p);
// The part of the axis-aligned planned quad `p` inside `b`, with the same
// texture mapping.
PlannedQuad pieceOf(const PlannedQuad& p, const PixelBox& b);

// A picture's decoded size in texels; empty when it has no pixels to draw.
// `sheet`: the texture it lies on when pictures share one (an atlas page),
// which draws them in one call whatever their filter; nullptr: its own.
struct PictureTexels {
  int width = 0, height = 0;
  const void* sheet = nullptr;
  bool empty() const { return width <= 0 || height <= 0; }
};

// How many quads of the list each saving applied to.
struct PlanCounts {
  size_t opaque = 0, nearest = 0, trimmed = 0;
  size_t cores = 0;   // pictures drawn unblended inside their opaque core
  size_t hidden = 0;  // quads drawn around what later quads hide of them
  // Pixels planned (the area of the pieces, on the screen), blended and not.
  double blendedPixels = 0, unblendedPixels = 0;
};

// Where quads are drawn: scene units to target pixels, and whether
// everything is clipped to the design area (a viewport was set).
struct PlanView {
  Rect viewport{0, 0, 1, 1};
  Size design{1, 1};
  bool clipped = false;
  Vec2 toPixel(Vec2 scene) const;
  // The design area's clip, whole pixels of the target (rounded).
  PixelRect clip() const;
};

class DrawPlanner {
 public:
  // The renderer's way to its pictures: decodes one when needed and tells
  // its size in texels (empty: nothing to draw, or not this renderer's).
  using TexelsOf = std::function<PictureTexels(const Texture&)>;

  // How far from a whole pixel, or from one texel a pixel, a quad may be
  // and still be sampled nearest: far below what changes an 8-bit colour.
  static constexpr float kPixelSlack = 1.0f / 512.0f;
  // An opaque part smaller than this is neither cut out of what lies under
  // it nor drawn apart: the pieces would cost more than they save.
  static constexpr int kMinHiddenPixels = 64 * 64;
  // A quad is cut into at most about this many pieces.
  static constexpr size_t kMaxPieces = 24;
  // Plans of at most this many pieces are put in the fewest calls.
  static constexpr size_t kMaxReordered = 1024;

  // The planned quads of `list`, in drawing order, into `out` (cleared
  // first). `within`: only the quads that can paint a pixel of it.
  void plan(const DrawList& list, const PlanView& view, const PlanOptions& options, const TexelsOf& texelsOf,
            std::vector<PlannedQuad>& out, const PixelRect* within = nullptr);
  // What the plans made so far saved.
  const PlanCounts& counts() const { return counts_; }

  // Whether a quad with these corners and texture coordinates of a
  // `texW` x `texH` picture shows it texel for pixel, axis-aligned
  // (mirroring allowed), on whole pixels.
  static bool oneToOne(const Vec2 corners[4], const Vec2 uv[4], int texW, int texH);

 private:
  // The whole pixels of the target that `q` paints opaque whatever lies
  // under them (an opaque colour, or a picture's opaque core, at full
  // opacity, axis-aligned), cut to the design area; empty when there are
  // fewer than kMinHiddenPixels of them.
  static PixelRect opaquePixels(const DrawQuad& q, const PlanView& view, const PictureTexels& texels);

  // What a renderer draws in one call: the same texture, blend and filter.
  struct BatchKey {
    const void* source = nullptr;
    PlanBlend blend = PlanBlend::Normal;
    bool nearest = false;
    bool operator==(const BatchKey&) const = default;
  };
  // Puts each piece in the latest run of pieces drawn alike before it that
  // nothing between them and it overlaps, else in a run of its own right
  // after the last run it overlaps: what lies on top of what stays.
  void inFewestCalls(std::vector<PlannedQuad>& planned);
  struct Bounds {
    float x0, y0, x1, y1;
    static Bounds of(const PlannedQuad& p);
    bool overlaps(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void add(const Bounds& o);
  };
  struct Run {
    BatchKey key;
    Bounds box;
    size_t first, last;  // its pieces, linked through next_
  };

  PlanCounts counts_;
  std::vector<PictureTexels> texels_;
  std::vector<BatchKey> keys_;  // of each planned piece
  std::vector<PlannedQuad> reordered_;
  std::vector<Bounds> bounds_;
  std::vector<size_t> next_;
  std::vector<Run> runs_;
  std::vector<PixelRect> opaque_;
  std::vector<PlannedQuad> pieces_, around_;
};

}  // namespace engine
