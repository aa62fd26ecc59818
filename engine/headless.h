// Headless implementations of the services: what tests and the headless
// executable use where no window, GPU or sound card is wanted.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/services.h"

namespace engine {

// Reads the width and height from PNG and JPEG headers (no decoding), so hit
// tests use real picture sizes. Sizes can also be given directly; they win
// over the file. Unreadable files give nullptr (the cache then asks for the
// placeholder, kPlaceholderSize square).
class HeadlessTextureSource : public TextureSource {
 public:
  std::shared_ptr<Texture> load(const std::string& path, const std::string& name, int density) override;
  std::shared_ptr<Texture> loadFromMemory(const std::vector<uint8_t>& bytes, const std::string& name) override;
  std::shared_ptr<Texture> placeholder(const std::string& name) override;
  // Overrides the size reported for an asset name (even one without a file).
  // Set it before the picture is first used: the cache keeps what it got.
  void setSize(const std::string& name, int width, int height);
  static constexpr int kPlaceholderSize = 64;

 private:
  std::map<std::string, std::pair<int, int>> sizes_;
};

// Sizes text as width = 0.5 * size per character (UTF-8 code point) of the
// longest line, height = 1.2 * size per line; both rounded up.
class HeadlessFontRenderer : public FontRenderer {
 public:
  // Sizes only: the same at every density.
  std::shared_ptr<Texture> render(const std::string& fontPath, float size, const std::string& text, Color3B color,
                                  int density) override;
};

class SilentAudio : public AudioBackend {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void setMusicVolume(float) override {}
  int playEffect(const std::string&, bool, float, float, float) override { return ++next_; }
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}

 private:
  int next_ = 0;
};

// A device with a fixed language that records the addresses it was asked to
// open (http and https only; others are refused) and hands a "url" event for
// each to its event sink, when it has one.
class FixedDevice : public Device {
 public:
  explicit FixedDevice(std::string lang = "en") : lang_(std::move(lang)) {}
  std::string languageCode() const override { return lang_; }
  bool openUrl(const std::string& url) override;
  void setLanguage(std::string lang) { lang_ = std::move(lang); }
  void setEventSink(std::function<void(nlohmann::json)> sink) { sink_ = std::move(sink); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::string lang_;
  std::function<void(nlohmann::json)> sink_;
  std::vector<std::string> opened_;
};

class HeadlessView : public View {
 public:
  HeadlessView(std::string name, Size frame) : name_(std::move(name)), frame_(frame) {}
  std::string name() const override { return name_; }
  Size frameSize() const override { return frame_; }

 private:
  std::string name_;
  Size frame_;
};

// Counts what it is asked to draw; draws nothing.
class HeadlessRenderer : public Renderer {
 public:
  void setViewport(const Rect&, Size) override {}
  void clear(Color4B) override {}
  void draw(const DrawList& list) override { quads_ += list.size(); }
  std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
  void setTarget(RenderTarget*) override {}
  void drawTarget(RenderTarget*, uint8_t) override {}
  void drawTargetRadial(RenderTarget*, float) override {}
  void drawTargetColumns(RenderTarget*, int, float) override {}
  void present() override { ++frames_; }
  size_t quadsDrawn() const { return quads_; }
  size_t framesPresented() const { return frames_; }

 private:
  size_t quads_ = 0, frames_ = 0;
};

// Owns one of each headless service and installs them in the director.
struct HeadlessServices {
  HeadlessTextureSource textures;
  HeadlessFontRenderer fonts;
  SilentAudio audio;
  FixedDevice device;
  Size frameSize{1024, 768};
  // The services, with a view factory of frameSize.
  Services services();
  // Installs the services, the asset root and a view factory of frameSize,
  // and lets the device record into the director's events (looked up at each
  // call, so Director::reset() leaves nothing dangling).
  void install(const std::string& assetRoot);
};

// Picture size from PNG (IHDR) or JPEG (first SOFn) header bytes; false when
// neither, or truncated before the size. Safe on any bytes.
bool readImageSize(const std::vector<uint8_t>& bytes, int& width, int& height);
bool readImageFileSize(const std::string& path, int& width, int& height);

// The largest picture side that is decoded: beyond it a picture would cost
// gigabytes and seconds (16000 x 16000 takes 1 GB), and no asset comes close.
inline constexpr int kMaxPictureSide = 4096;
bool isPictureSizeAllowed(int width, int height);
// For a picture of a file over the bound: one log line naming it and its size.
void logPictureTooLarge(const std::string& name, int width, int height);

}  // namespace engine
