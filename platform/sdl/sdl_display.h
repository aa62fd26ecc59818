// The SDL display: video subsystem, one window and its renderer. A window
// display shows a real window (hardware renderer, vsync); a headless display
// uses SDL's offscreen video driver with the OpenGL renderer on Mesa, and the
// software renderer only where no GL context can be had.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/services.h"

namespace platform {

// Shared by the display and every texture made on its renderer, so that a
// texture released after the renderer is gone does not touch it.
struct RendererLife {
  SDL_Renderer* renderer = nullptr;
  bool alive = true;
};

struct DisplayOptions {
  bool headless = false;
  int width = 1024;
  int height = 768;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Plumtoddle";
};

class SdlDisplay : public engine::View {
 public:
  // nullptr and `error` set when no window or renderer could be made.
  static std::unique_ptr<SdlDisplay> open(const DisplayOptions& options, std::string* error);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // engine::View
  std::string name() const override { return title_; }
  engine::Size frameSize() const override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const std::shared_ptr<RendererLife>& life() const { return life_; }
  bool isHeadless() const { return headless_; }
  // "opengl", "opengles2", "software", ...
  const std::string& rendererName() const { return rendererName_; }
  void setTitle(const std::string& title);
  // A view for the director that shows this display under `title`. It stays
  // safe to ask after the display is gone (it then reports the last size).
  std::unique_ptr<engine::View> makeView(const std::string& title);

 private:
  SdlDisplay() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<RendererLife> life_;
  bool headless_ = false;
  bool ownsVideo_ = false;
  std::string rendererName_, title_;
};

}  // namespace platform
