// A picture held as a GL texture of one GLES2 context. Made from RGBA8
// pixels that any decoder hands in (straight alpha, rows from the top); the
// texture keeps them premultiplied and tells the engine's pixel facts once
// they are uploaded: whether every pixel is opaque, and the part of it that
// shows (pixelRect, in texels of the image).
// Its size (the engine's width() and height()) is in units; a sharp picture
// for large screens holds `density` pixels per unit (2), so its texels are
// that many times its size.
// It keeps a way to have its pixels again (its file decoded again, its text
// drawn again, else a copy of the pixels it was made from), so that after a
// lost context is given back it uploads itself again when next drawn.
#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"
#include "platform/gles/gles_atlas.h"
#include "platform/gles/gles_context_life.h"
#include "platform/gles/rgba_image.h"

namespace platform {

class GlesTexture : public engine::Texture, public GlesContextObject {
 public:
  // Decodes a picture's pixels; false when they cannot be had.
  using Decoder = std::function<bool(RgbaImage& out)>;

  // Uploads `image` to the current context; nullptr when GL refuses it (too
  // large for the driver, out of memory) or the image is malformed. An empty
  // image gives a texture with no GL name, which draws nothing (the
  // rendering of an empty text).
  // The size in units is the image's divided by `density` (1 or more; an
  // image that is not a whole number of units is refused).
  // `again` gives the same pixels again for a new context; without it the
  // texture keeps a copy of `image` for that. While the context is lost the
  // texture is made all the same and uploaded when it is back.
  // With `atlas`, a picture that goes on a page (engine::AtlasRules) is
  // drawn from a page shared with others.
  static std::shared_ptr<GlesTexture> fromImage(const std::string& name, const RgbaImage& image,
                                                std::shared_ptr<GlesContextLife> life, int density = 1,
                                                Decoder again = {}, std::shared_ptr<GlesAtlas> atlas = nullptr);
  // A picture whose size in units is known (from its header) and whose
  // pixels are decoded and uploaded only when first drawn. When `decode`
  // fails, or gives another size than width x height times `density`, the
  // picture draws nothing and says so once in the log. `decode` is kept: it
  // runs again after a lost context is given back.
  static std::shared_ptr<GlesTexture> deferred(const std::string& name, int width, int height, Decoder decode,
                                               std::shared_ptr<GlesContextLife> life, int density = 1,
                                               std::shared_ptr<GlesAtlas> atlas = nullptr);

  GlesTexture(std::string name, int width, int height, std::shared_ptr<GlesContextLife> life, int density = 1);
  ~GlesTexture() override;
  GlesTexture(const GlesTexture&) = delete;
  GlesTexture& operator=(const GlesTexture&) = delete;

  // The GL name (of its page when it is on one), decoding a deferred
  // picture first; 0 when there is nothing to draw (or no context).
  GLuint handle() const;
  // On a page shared with other pictures; where its texel (0, 0) lies there.
  bool onPage() const { return page_ != nullptr; }
  const GlesAtlasPage* page() const { return page_.get(); }
  const engine::AtlasPlace& pagePlace() const { return pagePlace_; }
  bool isDecoded() const { return !pending_; }
  // Pixels per unit, and the size in texels.
  int density() const { return density_; }
  int texelWidth() const { return width() * density_; }
  int texelHeight() const { return height() * density_; }

  // The filter last set on the texture (or its page: GL_LINEAR or
  // GL_NEAREST), so that the renderer changes it only when a run needs the
  // other one.
  GLint& filterState() const { return page_ ? page_->filterState() : filter_; }

 private:
  bool upload(const RgbaImage& image) const;
  void forgetGl() override;
  void remakeGl() override {}  // uploaded again when next drawn

  mutable GLuint texture_ = 0;
  mutable GLint filter_ = GL_LINEAR;
  std::shared_ptr<GlesAtlas> atlas_;             // where a picture may go on a page
  mutable std::shared_ptr<GlesAtlasPage> page_;  // the page it went on
  mutable engine::AtlasPlace pagePlace_;
  Decoder source_;                // the pixels again
  mutable bool pending_ = false;  // to be decoded and uploaded when drawn
  std::shared_ptr<GlesContextLife> life_;
  int density_ = 1;
};

// Makes an RGBA texture of `width` x `height` from premultiplied `pixels`
// (nullptr: contents undefined, for a render target), clamped at its edges
// and sampled with `filter`; leaves it bound. 0 (GL errors cleared) when GL
// refuses it.
GLuint createGlTexture(int width, int height, const uint8_t* pixels, GLint filter);

// Sets the sampling filter of `texture` to `wanted` unless `current` says it
// already is; leaves it bound.
void setTextureFilter(GLuint texture, GLint& current, GLint wanted);

// The GLES texture behind an engine texture, or nullptr (none, or one made
// by another backend).
const GlesTexture* glesTextureOf(const engine::Texture* texture);

}  // namespace platform
