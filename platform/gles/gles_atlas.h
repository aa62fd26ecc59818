// The GLES2 renderer's atlas pages (engine/atlas_pages decides what goes
// on them and where): a GL texture a page, and the blocks uploaded into
// it. A page is made again, empty, on a context given back after a loss;
// each picture on it then uploads its block at its old spot when next drawn.
#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <optional>

#include "engine/atlas_pages.h"
#include "platform/gles/gles_context_life.h"
#include "platform/gles/rgba_image.h"

namespace platform {

class GlesAtlasPage : public engine::AtlasPage, public GlesContextObject {
 public:
  GlesAtlasPage(int size, std::shared_ptr<GlesContextLife> life);
  ~GlesAtlasPage() override;
  // The GL name, the page made on the current context when it has none yet;
  // 0 when GL refuses it or there is no context.
  GLuint handle();
  // Uploads premultiplied texels; false when GL refuses.
  bool upload(const engine::AtlasBlock& block);
  // The filter last set on the page (see setTextureFilter).
  GLint& filterState() { return filter_; }

 private:
  void forgetGl() override;
  void remakeGl() override {}  // made when next used

  GLuint texture_ = 0;
  GLint filter_ = GL_LINEAR;
  std::shared_ptr<GlesContextLife> life_;
};

// Where a picture went: its page, and where its texel (0, 0) lies on it.
struct GlesAtlasSpot {
  std::shared_ptr<GlesAtlasPage> page;
  engine::AtlasPlace place;
};

class GlesAtlas {
 public:
  explicit GlesAtlas(std::shared_ptr<GlesContextLife> life) : life_(std::move(life)) {}
  // Copies the part `shows` of premultiplied `pixels` (an image's) onto a
  // page; nullopt when it does not fit one or GL refuses.
  std::optional<GlesAtlasSpot> add(const std::vector<uint8_t>& pixels, int width, int height,
                                   const engine::TexelRect& shows);
  // Uploads the picture's block again at its spot (a context given back).
  static bool uploadAgain(const GlesAtlasSpot& spot, const std::vector<uint8_t>& pixels, int width,
                          const engine::TexelRect& shows);
  size_t pagesMade() const { return shelves_.pagesMade(); }

 private:
  std::shared_ptr<GlesContextLife> life_;
  engine::AtlasShelves shelves_;
};

}  // namespace platform
