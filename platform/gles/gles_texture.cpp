/*
 * Turns straight-alpha RGBA images into premultiplied GL textures, each on its own or at a spot on
 * a shared atlas page, and brings them back after a lost context. fromImage uploads at once if the
 * context is alive, while deferred only stores a decoder. Both leave a source_ that handle() runs
 * when pending_ is set, so a first draw and a restored context take the same path. Every texture
 * with a life registers itself there, and the life's alive flag decides whether GL may be touched.
 */
#include "platform/gles/gles_texture.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/picture_scan.h"

namespace platform {

namespace {

struct Prepared {
  std::vector<uint8_t> pixels;  // premultiplied
  engine::PictureScan scan;     // what the straight-alpha pixels say
};

// Finds the engine's pixel facts and premultiplies a copy of the pixels.
Prepared prepare(const RgbaImage& image) {
  // The scan must read the image's own straight-alpha pixels, before the loop below changes the
  // copy. An opaque picture returns early because multiplying by 255/255 changes nothing.
  Prepared p{image.pixels, engine::scanPicture(image.pixels.data(), image.width, image.height, image.width * 4)};
  if (p.scan.opaque) return p;
  // Adding 127 rounds to nearest: colour 3 at alpha 128 is 384/255, about 1.5, and gives 511/255 =
  // 2. At alpha 0 every colour becomes 0, so filtering picks up no hidden colour.
  for (size_t i = 0; i + 3 < p.pixels.size(); i += 4) {
    uint8_t* px = p.pixels.data() + i;
    const unsigned a = px[3];
    // Rounded: 255 * 128 / 255 is 128, as a straight-alpha blend would give.
    if (a != 255)
      for (size_t c = 0; c < 3; ++c) px[c] = uint8_t((px[c] * a + 127) / 255);
  }
  return p;
}

bool wellFormed(const RgbaImage& image) {
  // A zero side passes when there are no pixels. The sign tests come first, as a negative side
  // would wrap in size_t; widening before multiplying keeps the product out of int range trouble.
  return image.width >= 0 && image.height >= 0 && image.pixels.size() == size_t(image.width) * size_t(image.height) * 4;
}

}  // namespace

GlesTexture::GlesTexture(std::string name, int width, int height, std::shared_ptr<GlesContextLife> life, int density)
    : engine::Texture(std::move(name), width, height), life_(std::move(life)), density_(std::max(1, density)) {
  // The life holds a bare pointer, so the destructor has to take it out again.
  if (life_) life_->objects.insert(this);
}

GlesTexture::~GlesTexture() {
  if (!life_) return;
  life_->objects.erase(this);
  // Only the texture's own name is deleted here; a page is shared and merely loses one reference.
  if (texture_ && life_->alive) glDeleteTextures(1, &texture_);
}

void GlesTexture::forgetGl() {
  texture_ = 0;
  // page_ stays set, so the next upload returns to the same spot. Without a source_ nothing is
  // marked pending, since handle() would call an empty std::function, which throws.
  if (source_) pending_ = true;
}

bool GlesTexture::upload(const RgbaImage& image) const {
  if (image.empty()) return true;
  const Prepared prepared = prepare(image);
  const engine::PictureScan& scan = prepared.scan;
  if (page_) {
    // A context given back: at its old spot on its page, made again.
    if (!GlesAtlas::uploadAgain({page_, pagePlace_}, prepared.pixels, image.width, scan.kept))
      engine::logLine("renderer: cannot upload the picture \"" + name() + "\" onto its atlas page again");
    return true;
  }
  // When add gives no spot, the picture falls through to a texture of its own.
  if (atlas_ && engine::AtlasRules::goesOnPage(scan)) {
    if (auto spot = atlas_->add(prepared.pixels, image.width, image.height, scan.kept)) {
      page_ = std::move(spot->page);
      pagePlace_ = spot->place;
      setPixelFacts(false, scan.kept, scan.core);
      return true;
    }
  }
  const GLuint t = createGlTexture(image.width, image.height, prepared.pixels.data(), GL_LINEAR);
  if (!t) {
    engine::logLine("renderer: cannot upload the picture \"" + name() + "\" (" + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + ")");
    return false;
  }
  texture_ = t;
  setPixelFacts(prepared.scan.opaque, prepared.scan.kept, prepared.scan.core);
  // Must match the filter the new texture was made with. After a restored context the old value
  // could still be GL_NEAREST, and setTextureFilter would then skip a change that is needed.
  filter_ = GL_LINEAR;
  return true;
}

std::shared_ptr<GlesTexture> GlesTexture::fromImage(const std::string& name, const RgbaImage& image,
                                                    std::shared_ptr<GlesContextLife> life, int density, Decoder again,
                                                    std::shared_ptr<GlesAtlas> atlas) {
  density = std::max(1, density);
  // The clamp above keeps a density of 0 out of these divisions. At density 2 an image 101 texels
  // wide is refused, as 101 % 2 is 1.
  if (!wellFormed(image) || image.width % density || image.height % density || !life) return nullptr;
  auto t = std::make_shared<GlesTexture>(name, image.width / density, image.height / density, std::move(life), density);
  t->atlas_ = std::move(atlas);
  t->source_ = again ? std::move(again) : Decoder([image](RgbaImage& out) {
    out = image;
    return true;
  });
  // life has been moved from by now, so the texture's own member is asked.
  if (!t->life_->alive) {
    t->pending_ = true;
  } else if (!t->upload(image)) {
    return nullptr;
  }
  return t;
}

std::shared_ptr<GlesTexture> GlesTexture::deferred(const std::string& name, int width, int height, Decoder decode,
                                                   std::shared_ptr<GlesContextLife> life, int density,
                                                   std::shared_ptr<GlesAtlas> atlas) {
  if (width < 0 || height < 0 || !decode || !life) return nullptr;
  auto t = std::make_shared<GlesTexture>(name, width, height, std::move(life), density);
  t->atlas_ = std::move(atlas);
  t->source_ = std::move(decode);
  t->pending_ = true;
  return t;
}

GLuint GlesTexture::handle() const {
  if (!life_ || !life_->alive) return 0;
  if (pending_) {
    // Cleared before decoding, so a picture that fails is tried and logged once, not on every
    // draw; forgetGl() sets it again. With the context lost the early return above leaves it set.
    pending_ = false;
    RgbaImage image;
    if (!source_(image) || !wellFormed(image)) {
      engine::logLine("renderer: cannot decode the picture \"" + name() + "\"; it is not drawn");
    } else if (image.width != texelWidth() || image.height != texelHeight()) {
      engine::logLine("renderer: the picture \"" + name() +
                      "\" decoded at another size than its header's; it is not drawn");
    } else {
      upload(image);
    }
  }
  return page_ ? page_->handle() : texture_;
}

GLuint createGlTexture(int width, int height, const uint8_t* pixels, GLint filter) {
  // Drains errors left by earlier calls, so that the check after glTexImage2D sees only those
  // raised here.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Any size: GLES2 takes non-power-of-two sizes when clamped and without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Rows are tightly packed. With an alignment of 8 left set, a row of 3 pixels (12 bytes) would
  // be read as 16 and the picture would skew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &t);
    return 0;
  }
  return t;
}

// Binds even when the filter is already right, because callers rely on the texture being bound.
// `current` has to be the state kept for this very texture or its page.
void setTextureFilter(GLuint texture, GLint& current, GLint wanted) {
  glBindTexture(GL_TEXTURE_2D, texture);
  if (wanted == current) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, wanted);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, wanted);
  current = wanted;
}

const GlesTexture* glesTextureOf(const engine::Texture* texture) { return dynamic_cast<const GlesTexture*>(texture); }

}  // namespace platform
