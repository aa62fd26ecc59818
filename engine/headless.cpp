/*
 * Stands in for pictures, text, web addresses and render targets with sizes and records alone,
 * without pixels. A texture's size comes from the table filled by setSize(), else from the image
 * header; a text's comes from arithmetic on the string. services() hands out raw pointers to the
 * members of HeadlessServices and install() passes them to the director, so that object must
 * outlive their use and not move.
 */
#include "engine/headless.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/event_recorder.h"
#include "engine/web_address.h"

namespace engine {

std::shared_ptr<Texture> HeadlessTextureSource::load(const std::string& path, const std::string& name, int density) {
  // Looked up before the file is touched, so a name without a file works; the set size is not
  // divided by density.
  if (auto it = sizes_.find(name); it != sizes_.end())
    return std::make_shared<Texture>(name, it->second.first, it->second.second);
  int w = 0, h = 0;
  if (!readImageFileSize(path, w, h)) return nullptr;
  if (!isPictureSizeAllowed(w, h)) {
    logPictureTooLarge(name, w, h);
    return placeholder(name);
  }
  // At least 1, so the division cannot be by zero; it rounds down: 101 pixels at density 2 give
  // 50.
  density = std::max(1, density);
  return std::make_shared<Texture>(name, w / density, h / density);
}

std::shared_ptr<Texture> HeadlessTextureSource::loadFromMemory(const std::vector<uint8_t>& bytes,
                                                               const std::string& name) {
  if (auto it = sizes_.find(name); it != sizes_.end())
    return std::make_shared<Texture>(name, it->second.first, it->second.second);
  int w = 0, h = 0;
  // Unlike load(), a picture over the bound gives nullptr here, not a placeholder.
  if (!readImageSize(bytes, w, h) || !isPictureSizeAllowed(w, h)) return nullptr;
  return std::make_shared<Texture>(name, w, h);
}

std::shared_ptr<Texture> HeadlessTextureSource::placeholder(const std::string& name) {
  auto t = std::make_shared<Texture>(name, kPlaceholderSize, kPlaceholderSize);
  t->markPlaceholder();
  return t;
}

void HeadlessTextureSource::setSize(const std::string& name, int width, int height) {
  sizes_[name] = {std::max(0, width), std::max(0, height)};
}

std::shared_ptr<Texture> HeadlessFontRenderer::render(const std::string& fontPath, float size, const std::string& text,
                                                      Color3B, int) {
  size_t longest = 0, current = 0, lines = 1;
  for (unsigned char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else if ((c & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
      longest = std::max(longest, ++current);
    }
  }
  // NaN and infinity count as 0, since converting them to int is undefined.
  const float s = std::isfinite(size) && size > 0 ? size : 0.0f;
  // Rounded up, but float noise (1.2f * 10 * 2 = 24.000002) is not a pixel.
  auto up = [](float v) { return int(std::ceil(v - 1e-3f)); };
  // "abc" at size 15: 22.5 gives width 23, and one line gives height 18.
  const int w = up(0.5f * s * float(longest));
  // lines starts at 1, so empty text needs its own case to get height 0.
  const int h = text.empty() ? 0 : up(1.2f * s * float(lines));
  return std::make_shared<Texture>(fontPath + ":" + text, w, h);
}

bool FixedDevice::openUrl(const std::string& url) {
  if (!isWebAddress(url)) return false;
  opened_.push_back(url);
  if (sink_) sink_({{"type", "url"}, {"url", url}});
  return true;
}

namespace {
class HeadlessTarget : public RenderTarget {
 public:
  HeadlessTarget(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

 private:
  int w_, h_;
};
}  // namespace

std::unique_ptr<RenderTarget> HeadlessRenderer::createTarget(int width, int height) {
  return std::make_unique<HeadlessTarget>(width, height);
}

Services HeadlessServices::services() {
  Services s;
  s.textures = &textures;
  s.fonts = &fonts;
  s.audio = &audio;
  s.device = &device;
  // frameSize is read at each call, so a later change reaches views made after it.
  s.makeView = [this](const std::string& name) { return std::make_unique<HeadlessView>(name, frameSize); };
  return s;
}

void HeadlessServices::install(const std::string& assetRoot) {
  Director& director = Director::get();
  director.setServices(services());
  director.assets().setRoot(assetRoot);
  device.setEventSink([](nlohmann::json event) { Director::get().events().record(std::move(event)); });
}

}  // namespace engine
