#include "platform/gles/gles_texture.h"

#include "engine/log.h"

namespace platform {

namespace {

// Premultiplies a copy of the pixels; tells whether every alpha is 255.
std::vector<uint8_t> premultiplied(const RgbaImage& image, bool& opaque) {
  std::vector<uint8_t> out(image.pixels);
  opaque = true;
  for (size_t i = 0; i + 3 < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    if (a == 255) continue;
    opaque = false;
    // Rounded: 255 * 128 / 255 is 128, as a straight-alpha blend would give.
    for (size_t c = 0; c < 3; ++c) out[i + c] = uint8_t((out[i + c] * a + 127) / 255);
  }
  return out;
}

bool wellFormed(const RgbaImage& image) {
  return image.width >= 0 && image.height >= 0 &&
         image.pixels.size() == size_t(image.width) * size_t(image.height) * 4;
}

}  // namespace

GlesTexture::GlesTexture(std::string name, int width, int height, std::shared_ptr<GlesContextLife> life)
    : engine::Texture(std::move(name), width, height), life_(std::move(life)) {}

GlesTexture::~GlesTexture() {
  if (texture_ && life_ && life_->alive) glDeleteTextures(1, &texture_);
}

bool GlesTexture::upload(const RgbaImage& image) const {
  if (image.empty()) return true;
  bool opaque = false;
  const std::vector<uint8_t> pixels = premultiplied(image, opaque);
  const GLuint t = createGlTexture(image.width, image.height, pixels.data(), GL_LINEAR);
  if (!t) {
    engine::logLine("renderer: cannot upload the picture \"" + name() + "\" (" + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + ")");
    return false;
  }
  texture_ = t;
  opaque_ = opaque;
  filter_ = GL_LINEAR;
  return true;
}

std::shared_ptr<GlesTexture> GlesTexture::fromImage(const std::string& name, const RgbaImage& image,
                                                    std::shared_ptr<GlesContextLife> life) {
  if (!wellFormed(image) || !life || !life->alive) return nullptr;
  auto t = std::make_shared<GlesTexture>(name, image.width, image.height, std::move(life));
  if (!t->upload(image)) return nullptr;
  return t;
}

std::shared_ptr<GlesTexture> GlesTexture::deferred(const std::string& name, int width, int height, Decoder decode,
                                                   std::shared_ptr<GlesContextLife> life) {
  if (width < 0 || height < 0 || !decode || !life) return nullptr;
  auto t = std::make_shared<GlesTexture>(name, width, height, std::move(life));
  t->decode_ = std::move(decode);
  return t;
}

GLuint GlesTexture::handle() const {
  if (decode_) {
    Decoder decode = std::move(decode_);
    decode_ = nullptr;
    RgbaImage image;
    if (!life_->alive) return 0;
    if (!decode(image) || !wellFormed(image)) {
      engine::logLine("renderer: cannot decode the picture \"" + name() + "\"; it is not drawn");
    } else if (image.width != width() || image.height != height()) {
      engine::logLine("renderer: the picture \"" + name() + "\" decoded at another size than its header's; it is not drawn");
    } else {
      upload(image);
    }
  }
  return life_->alive ? texture_ : 0;
}

GLuint createGlTexture(int width, int height, const uint8_t* pixels, GLint filter) {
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
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &t);
    return 0;
  }
  return t;
}

void setTextureFilter(GLuint texture, GLint& current, GLint wanted) {
  glBindTexture(GL_TEXTURE_2D, texture);
  if (wanted == current) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, wanted);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, wanted);
  current = wanted;
}

const GlesTexture* glesTextureOf(const engine::Texture* texture) { return dynamic_cast<const GlesTexture*>(texture); }

}  // namespace platform
