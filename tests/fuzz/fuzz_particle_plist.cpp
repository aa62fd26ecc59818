// Fuzz target: the particle property-list loader, including embedded
// (base64, compressed) texture data decoded through a texture cache.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "engine/particle_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::HeadlessTextureSource source;
  static engine::TextureCache cache = [] {
    engine::setLogSink([](const std::string&) {});
    engine::TextureCache c;
    c.setSource(&source);
    return c;
  }();
  auto config =
      engine::parseParticlePlist(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist", &cache);
  if (config) (void)config->emissionRate();
  cache.clear();
  return 0;
}
