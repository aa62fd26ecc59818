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
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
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

namespace {

SDL_Surface* shaped(TTF_Font* f, const std::string& text, engine::Color3B color) {
  SDL_Surface* s = renderShapedText(f, text, {color.r, color.g, color.b, 255});
  if (!s) engine::logLine("text: cannot render \"" + text + "\": " + TTF_GetError());
  return s;
}

// `fine` (the text drawn from the font at `density` times the size) in a
// surface of exactly `density` times the layout's size: centred where it is
// a pixel or two smaller (a font's sizes do not scale exactly), smoothly
// fitted where it is larger, so that no ink is cut off.
SDL_Surface* toLayoutSize(SDL_Surface* fine, int width, int height, int density) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width * density, height * density, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* rgba = out ? SDL_ConvertSurfaceFormat(fine, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (!rgba) {
    if (out) SDL_FreeSurface(out);
    return nullptr;
  }
  bool ok;
  if (rgba->w <= out->w && rgba->h <= out->h) {
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_Rect at{(out->w - rgba->w) / 2, (out->h - rgba->h) / 2, rgba->w, rgba->h};
    ok = SDL_BlitSurface(rgba, nullptr, out, &at) == 0;
  } else {
    ok = SDL_SoftStretchLinear(rgba, nullptr, out, nullptr) == 0;
  }
  SDL_FreeSurface(rgba);
  if (!ok) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

}  // namespace

TextPixels renderTextPixels(TTF_Font* f, TTF_Font* fine, const std::string& text, engine::Color3B color, int density) {
  // The layout: the text's size at its own size, at every density.
  SDL_Surface* s = shaped(f, text, color);
  if (!s || density <= 1 || !fine) return {s, 1};
  SDL_Surface* drawn = shaped(fine, text, color);
  SDL_Surface* sharp = drawn ? toLayoutSize(drawn, s->w, s->h, density) : nullptr;
  if (drawn) SDL_FreeSurface(drawn);
  if (!sharp) return {s, 1};  // the plain text rather than none
  SDL_FreeSurface(s);
  return {sharp, density};
}

std::shared_ptr<engine::Texture> SdlFontRenderer::render(const std::string& fontPath, float size,
                                                         const std::string& text, engine::Color3B color, int density) {
  const int pixelSize = std::clamp(int(std::lround(std::isfinite(size) ? size : 12.0f)), 1, 1000);
  density = std::clamp(density, 1, 4);
  TTF_Font* f = font(fontPath, pixelSize);
  if (!f) return nullptr;
  const std::string name = "text:" + text;
  if (text.empty()) return std::make_shared<SdlTexture>(name, nullptr, 0, TTF_FontLineSkip(f), life_);
  const TextPixels pixels =
      renderTextPixels(f, density > 1 ? font(fontPath, pixelSize * density) : nullptr, text, color, density);
  SDL_Surface* s = pixels.surface;
  if (!s) return std::make_shared<SdlTexture>(name, nullptr, 0, TTF_FontLineSkip(f), life_);
  density = pixels.density;
  auto t = SdlTexture::fromPixels(name, s, life_, density);
  std::shared_ptr<engine::Texture> result = t;
  if (!t) result = std::make_shared<SdlTexture>(name, nullptr, s->w / density, s->h / density, life_);
  SDL_FreeSurface(s);
  return result;
}

}  // namespace platform
