// Interfaces of the services the platform provides. The engine and the game
// speak only to these; platform/sdl implements them on SDL2 and headless.h
// gives the implementations that tests use.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// Where a picture's visible pixels lie, in texels of its decoded image
// (origin top-left; a sharp picture has twice as many texels as units).
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const TexelRect&) const = default;
};

// A decoded picture. Platforms derive from it to hold their own handle.
class Texture {
 public:
  Texture(std::string name, int width, int height)
      : name_(std::move(name)),
        width_(width),
        height_(height),
        serial_(nextSerial()),
        pixelRect_{0, 0, width, height} {}
  virtual ~Texture() = default;
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {float(width_), float(height_)}; }
  bool isPlaceholder() const { return placeholder_; }
  void markPlaceholder() { placeholder_ = true; }
  // Unique for the process, never reused: tells two pictures apart even when
  // one is made where a released one lived.
  uint64_t serial() const { return serial_; }

  // Facts a renderer may use, known once the pixels are decoded (until then:
  // not opaque, the whole picture).
  // Every pixel's alpha is 255, so where it is drawn at full opacity with
  // normal blending it may be drawn without blending.
  bool isOpaque() const { return opaque_; }
  // The part of the picture a renderer needs to draw: every pixel outside it
  // is fully transparent and not next to a visible one, so drawing only this
  // part of a quad (its logical size and anchor unchanged) gives the same
  // pixels, filtering included. Empty (no width or height) when nothing of
  // the picture shows.
  TexelRect pixelRect() const { return pixelRect_; }
  // A rectangle of texels drawn opaque however it is filtered: all of them
  // and all they are filtered with have alpha 255. Where the picture is drawn
  // at full opacity with normal blending, a pixel whose centre falls inside
  // it hides whatever lies under it. Empty when there is none to speak of.
  TexelRect opaqueCore() const { return opaqueCore_; }

 protected:
  // Platforms tell these when they decode, which may happen lazily on a
  // const draw path.
  void setPixelFacts(bool opaque, TexelRect pixelRect, TexelRect opaqueCore = {}) const {
    opaque_ = opaque;
    pixelRect_ = pixelRect;
    opaqueCore_ = opaqueCore;
  }

 private:
  static uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
  }
  std::string name_;
  int width_, height_;
  uint64_t serial_;
  bool placeholder_ = false;
  mutable bool opaque_ = false;
  mutable TexelRect pixelRect_;
  mutable TexelRect opaqueCore_;
};

// Decodes pictures into textures.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  // Decodes the file at `path`, which holds `density` pixels per unit: the
  // texture's size is the file's size divided by it. nullptr when the file
  // cannot be read or decoded.
  virtual std::shared_ptr<Texture> load(const std::string& path, const std::string& name, int density) = 0;
  // Decodes picture bytes held in memory (embedded particle textures).
  virtual std::shared_ptr<Texture> loadFromMemory(const std::vector<uint8_t>& bytes, const std::string& name) = 0;
  // The visible stand-in for a missing picture: a fixed size, one per name.
  virtual std::shared_ptr<Texture> placeholder(const std::string& name) = 0;
};

// Renders text into textures.
class FontRenderer {
 public:
  virtual ~FontRenderer() = default;
  // `fontPath` is the resolved asset path of the TrueType file. The text is
  // laid out as at `size` pixels per unit and drawn with `density` pixels
  // per unit (2: as sharp as the 2x pictures): the texture's size in units
  // is the same at every density, only its pixels are finer.
  virtual std::shared_ptr<Texture> render(const std::string& fontPath, float size, const std::string& text,
                                          Color3B color, int density) = 0;
};

// Music and sound-effect playback. The engine's Audio wraps it and records.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(float v) = 0;  // 0..1
  virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float v) = 0;  // 0..1
  // The length of the effect file at `path` in seconds; 0 when unknown.
  virtual double effectSeconds(const std::string& path) {
    (void)path;
    return 0.0;
  }
};

// Device facts and services.
class Device {
 public:
  virtual ~Device() = default;
  // Two-letter code of the device language ("en", "fr", ...).
  virtual std::string languageCode() const = 0;
  // Opens an http or https address in the browser; false if refused.
  virtual bool openUrl(const std::string& url) = 0;
  // False where no address is ever opened (a kiosk), so that a button can
  // say so instead of doing nothing.
  virtual bool opensUrls() const { return true; }
};

// The display view: the window (or the headless surface) and its size in pixels.
class View {
 public:
  virtual ~View() = default;
  virtual std::string name() const = 0;
  virtual Size frameSize() const = 0;
};

// Source of 32-bit unsigned random values.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint32_t next() = 0;
};

}  // namespace engine
