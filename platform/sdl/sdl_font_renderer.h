// TrueType text through SDL2_ttf: one open font per file and pixel size,
// each text shaped by HarfBuzz in its own script and direction, in a
// texture of its own cut to what shows. (Not on the atlas pages: texts come
// and go with every screen, and a page never reuses the room of a picture
// that is gone, so pages would pile up.)
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/services.h"
#include "platform/sdl/sdl_display.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace platform {

// A text's pixels, shaped in its own script and direction: drawn with `f`
// at its own size, or at a density above 1 with `fine` (the same font at
// density times the size) into exactly density times the pixels of that
// layout. `surface` is the caller's to free; null (logged) when the text
// cannot be rendered. `density` is the one drawn: 1 when `fine` is null or
// fails.
struct TextPixels {
  SDL_Surface* surface = nullptr;
  int density = 1;
};
TextPixels renderTextPixels(TTF_Font* f, TTF_Font* fine, const std::string& text, engine::Color3B color, int density);

class SdlFontRenderer : public engine::FontRenderer {
 public:
  explicit SdlFontRenderer(std::shared_ptr<RendererLife> life);
  ~SdlFontRenderer() override;

  // The texture's size in units is the text's size at `size` pixels; an
  // empty text gives a texture of width 0 and the font's line height. At a
  // density of 2 the same text is drawn from the font at twice the size into
  // twice the pixels. nullptr when the font cannot be opened (logged once
  // per file).
  std::shared_ptr<engine::Texture> render(const std::string& fontPath, float size, const std::string& text,
                                          engine::Color3B color, int density) override;

 private:
  TTF_Font* font(const std::string& path, int pixelSize);

  std::shared_ptr<RendererLife> life_;
  bool started_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> failedLogged_;
  std::map<std::string, std::shared_ptr<const std::string>> fontBytes_;  // what the fonts read from
};

}  // namespace platform
