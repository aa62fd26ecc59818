#include "platform/sdl/sdl_font_renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "engine/log.h"
#include "platform/sdl/file_stream.h"
#include "platform/sdl/sdl_texture.h"
#include "platform/sdl/text_script.h"

namespace platform {

SdlFontRenderer::SdlFontRenderer(std::shared_ptr<RendererLife> life) : life_(std::move(life)) {
  started_ = TTF_Init() == 0;
  if (!started_) engine::logLine(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
}

SdlFontRenderer::~SdlFontRenderer() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (started_) TTF_Quit();
}

TTF_Font* SdlFontRenderer::font(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // The font reads its file's bytes as it renders: they stay while it lives.
  std::string why;
  auto& bytes = fontBytes_[path];
  if (!bytes && started_) bytes = readMediaFile(path, why);
  SDL_RWops* rw = bytes ? streamOver(*bytes) : nullptr;
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    if (failedLogged_.insert(path).second)
      engine::logLine("text: cannot open font " + path + ": " + (why.empty() ? TTF_GetError() : why));
    return nullptr;
  }
  fonts_[key] = f;
  return f;
}

std::shared_ptr<engine::Texture> SdlFontRenderer::render(const std::string& fontPath, float size,
                                                         const std::string& text, engine::Color3B color) {
  const int pixelSize = std::clamp(int(std::lround(std::isfinite(size) ? size : 12.0f)), 1, 1000);
  TTF_Font* f = font(fontPath, pixelSize);
  if (!f) return nullptr;
  const std::string name = "text:" + text;
  if (text.empty()) return std::make_shared<SdlTexture>(name, nullptr, 0, TTF_FontLineSkip(f), life_);
  SDL_Surface* s = renderShapedText(f, text, {color.r, color.g, color.b, 255});
  if (!s) {
    engine::logLine("text: cannot render \"" + text + "\": " + TTF_GetError());
    return std::make_shared<SdlTexture>(name, nullptr, 0, TTF_FontLineSkip(f), life_);
  }
  auto t = SdlTexture::fromPixels(name, s, life_);
  std::shared_ptr<engine::Texture> result = t;
  if (!t) result = std::make_shared<SdlTexture>(name, nullptr, s->w, s->h, life_);
  SDL_FreeSurface(s);
  return result;
}

}  // namespace platform
