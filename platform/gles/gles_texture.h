// A picture held as a GL texture of one GLES2 context. Made from RGBA8
// pixels that any decoder hands in (straight alpha, rows from the top); the
// texture keeps them premultiplied and knows whether every pixel is opaque.
#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"
#include "platform/gles/gles_context_life.h"
#include "platform/gles/rgba_image.h"

namespace platform {

class GlesTexture : public engine::Texture {
 public:
  // Decodes a picture's pixels; false when they cannot be had.
  using Decoder = std::function<bool(RgbaImage& out)>;

  // Uploads `image` to the current context; nullptr when GL refuses it (too
  // large for the driver, out of memory) or the image is malformed. An empty
  // image gives a texture with no GL name, which draws nothing (the
  // rendering of an empty text).
  static std::shared_ptr<GlesTexture> fromImage(const std::string& name, const RgbaImage& image,
                                                std::shared_ptr<GlesContextLife> life);
  // A picture whose size is known (from its header) and whose pixels are
  // decoded and uploaded only when first drawn. When `decode` fails, or
  // gives another size, the picture draws nothing and says so once in the log.
  static std::shared_ptr<GlesTexture> deferred(const std::string& name, int width, int height, Decoder decode,
                                               std::shared_ptr<GlesContextLife> life);

  GlesTexture(std::string name, int width, int height, std::shared_ptr<GlesContextLife> life);
  ~GlesTexture() override;
  GlesTexture(const GlesTexture&) = delete;
  GlesTexture& operator=(const GlesTexture&) = delete;

  // The GL name, decoding a deferred picture first; 0 when there is nothing to draw.
  GLuint handle() const;
  bool isDecoded() const { return !decode_; }
  // Every pixel has alpha 255 (known once decoded): drawn at full opacity it
  // needs no blending.
  bool isOpaque() const { return opaque_; }

  // The filter last set on the texture, so the renderer changes it only
  // when a run needs the other one.
  GLint filter() const { return filter_; }
  void setFilter(GLint filter) const;

 private:
  bool upload(const RgbaImage& image) const;

  mutable GLuint texture_ = 0;
  mutable bool opaque_ = false;
  mutable GLint filter_ = GL_LINEAR;
  mutable Decoder decode_;
  std::shared_ptr<GlesContextLife> life_;
};

// The GLES texture behind an engine texture, or nullptr (none, or one made
// by another backend).
const GlesTexture* glesTextureOf(const engine::Texture* texture);

}  // namespace platform
