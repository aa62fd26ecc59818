// The optimised drawing paths (small pictures on atlas pages, transparent
// margins of pictures and text not drawn, opaque pictures unblended, nearest sampling
// at exactly 1:1, no clear under a full-screen opaque background, nothing
// drawn of what lies outside the design area) draw the same pixels as plain
// drawing: every game screen, and unusual quads, within 2 per channel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/random.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture.h"
#include "platform/sdl/sdl_texture_source.h"
#include "tests/platform/surface_difference.h"
#include "tests/support/in_process_game.h"
#include "tests/support/screen_builds.h"

namespace {

using plumtoddle::testing::InProcessGame;
using plumtoddle::testing::InProcessOptions;

using Pixels = platform::SurfacePtr;
using plumtoddle_test::compareSurfaces;
using plumtoddle_test::SurfaceDifference;

// One screen built afresh (its pictures decoded anew, the same random
// draws), run for `frames` frames, drawn once plainly or optimised into a
// frame first painted magenta, so that a clear wrongly skipped shows.
Pixels drawScreen(InProcessGame& game, const std::string& name, bool plain, int frames) {
  auto& d = engine::Director::get();
  auto* renderer = game.runtime().renderer();
  auto* source = dynamic_cast<platform::SdlTextureSource*>(d.services().textures);
  if (!renderer || !source) return nullptr;
  d.replaceScene(engine::Scene::create());
  for (int i = 0; i < 2; ++i) d.tick(1.0 / 60.0);
  d.textures().releaseUnused();
  d.textures().clear();
  source->setAtlas(!plain);
  renderer->setPlainDrawing(plain);
  d.random().setSource(std::make_unique<engine::SeededRandom>(11));
  auto scene = plumtoddle::testing::buildScreen(name);
  if (!scene) return nullptr;
  d.replaceScene(std::move(scene));
  for (int i = 0; i < frames; ++i) d.tick(1.0 / 60.0);

  const engine::Size size = d.getFrameSize();
  auto target = renderer->createTarget(int(size.width), int(size.height));
  if (!target) return nullptr;
  renderer->setFrameTarget(target.get());
  // A first frame decodes the pictures: what a renderer knows of their
  // pixels (opaque parts, margins) is then known for the frame compared.
  d.drawFrame(*renderer);
  SDL_SetRenderDrawColor(renderer->sdl(), 255, 0, 255, 255);
  SDL_RenderClear(renderer->sdl());
  d.drawFrame(*renderer);
  Pixels pixels(renderer->readPixels(target.get()));
  renderer->setFrameTarget(nullptr);
  renderer->setPlainDrawing(false);
  source->setAtlas(true);
  return pixels;
}

class OptimisedDrawing : public ::testing::TestWithParam<engine::Size> {};

TEST_P(OptimisedDrawing, EveryScreenDrawsThePixelsOfPlainDrawing) {
  InProcessOptions options;
  options.assetDir = PLUMTODDLE_ASSET_DIR;
  options.width = int(GetParam().width);
  options.height = int(GetParam().height);
  InProcessGame game(options);
  ASSERT_NE(game.runtime().renderer(), nullptr) << "no offscreen renderer";
  for (const std::string& name : plumtoddle::testing::screenNames()) {
    // Early, while things fly in and turn, and later when they stand still.
    for (int frames : {20, 200}) {
      SCOPED_TRACE(name + " after " + std::to_string(frames) + " frames");
      Pixels before = drawScreen(game, name, true, frames);
      Pixels after = drawScreen(game, name, false, frames);
      ASSERT_TRUE(before && after);
      const SurfaceDifference d = compareSurfaces(before.get(), after.get(), 2);
      if (d.worst > 2 && std::getenv("PLUMTODDLE_KEEP_DIFFERENCES")) {
        SDL_SaveBMP(before.get(), ("/tmp/before_" + name + ".bmp").c_str());
        SDL_SaveBMP(after.get(), ("/tmp/after_" + name + ".bmp").c_str());
      }
      EXPECT_LE(d.worst, 2) << d.differing << " pixels differ by more than 2; the worst at (" << d.x << ", " << d.y
                            << ")";
    }
  }
}

// Hand-made draw lists drawn plainly and optimised, each into a frame
// painted magenta after a first draw that decodes its pictures (what a
// renderer learns of their pixels is then known), and compared.
class HandMadeList : public ::testing::Test {
 protected:
  using Pictures = std::vector<std::shared_ptr<engine::Texture>>;
  // Builds the list, loading its pictures (kept in `pictures`) once the
  // drawing is set up.
  using MakeList = std::function<engine::DrawList(Pictures& pictures)>;

  static InProcessOptions withAssets() {
    InProcessOptions o;
    o.assetDir = PLUMTODDLE_ASSET_DIR;
    return o;
  }

  Pixels draw(const MakeList& make, bool plain) {
    auto& d = engine::Director::get();
    d.textures().clear();
    source->setAtlas(!plain);
    renderer->setPlainDrawing(plain);
    Pictures pictures;
    const engine::DrawList list = make(pictures);
    auto target = renderer->createTarget(int(design.width), int(design.height));
    Pixels pixels;
    if (target) {
      renderer->setFrameTarget(target.get());
      for (int pass = 0; pass < 2; ++pass) {
        SDL_SetRenderDrawColor(renderer->sdl(), 255, 0, 255, 255);
        SDL_RenderClear(renderer->sdl());
        renderer->setViewport({0, 0, design.width, design.height}, design);
        renderer->draw(list);
      }
      pixels = renderer->readPixels(target.get());
      renderer->setFrameTarget(nullptr);
    }
    renderer->setPlainDrawing(false);
    source->setAtlas(true);
    return pixels;
  }

  void expectSamePixels(const MakeList& make) {
    Pixels before = draw(make, true);
    Pixels after = draw(make, false);
    ASSERT_TRUE(before && after);
    const SurfaceDifference diff = compareSurfaces(before.get(), after.get(), 2);
    EXPECT_LE(diff.worst, 2) << diff.differing << " pixels differ by more than 2; the worst at (" << diff.x << ", "
                             << diff.y << ")";
  }

  InProcessGame game{withAssets()};
  platform::SdlRenderer* renderer = game.runtime().renderer();
  platform::SdlTextureSource* source =
      dynamic_cast<platform::SdlTextureSource*>(engine::Director::get().services().textures);
  engine::Size design = engine::Director::get().getWinSize();
};

// Quads the screens seldom or never draw, one at a time: a picture with
// transparent margins mirrored by its texture coordinates or by its
// transform, drawn in part as a loading bar draws its bar (ending inside the
// margin, or showing only margin), turned, half and wholly outside the
// design area; an opaque picture at half opacity and added (both must still
// blend).
TEST_F(HandMadeList, UnusualQuadsDrawThePixelsOfPlainDrawing) {
  ASSERT_TRUE(renderer && source) << "no offscreen renderer";
  struct Case {
    const char* what;
    const char* picture;  // Count_toys_Toy_box.png: 176 x 126, rows 0-19 transparent
    engine::DrawQuad quad;
  };
  auto at = [](float x, float y, float sx = 1, float sy = 1) { return engine::AffineTransform{sx, 0, 0, sy, x, y}; };
  auto quad = [](engine::AffineTransform m, engine::Size size, float u0, float v0, float u1, float v1,
                 uint8_t opacity = 255, engine::BlendMode blend = engine::BlendMode::Normal) {
    engine::DrawQuad q;
    q.transform = m;
    q.size = size;
    q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
    q.color.a = opacity;
    q.blend = blend;
    return q;
  };
  const char* box = "Count_toys_Toy_box.png";
  const float turn = 0.5f, cosT = std::cos(turn), sinT = std::sin(turn);
  const Case cases[] = {
      {"mirrored in u", box, quad(at(100.5f, 200.25f), {176, 126}, 1, 0, 0, 1)},
      {"mirrored in v", box, quad(at(100.5f, 200.25f), {176, 126}, 0, 1, 1, 0)},
      {"mirrored by its transform", box, quad(at(400, 200, -1, 1), {176, 126}, 0, 0, 1, 1)},
      {"a bar drawn to 40%", box, quad(at(300, 300), {70.4f, 126}, 0, 0, 0.4f, 1)},
      {"a bar ending inside the margin", box, quad(at(300, 300), {176, 12.6f}, 0, 0, 1, 0.1f)},
      {"a bar of margin only", box, quad(at(300, 300), {176, 12.6f}, 0, 0.02f, 1, 0.12f)},
      {"scaled 1.7 by 0.6", box, quad(at(50.3f, 60.7f, 1.7f, 0.6f), {176, 126}, 0, 0, 1, 1)},
      {"turned", box, quad({cosT, sinT, -sinT, cosT, 500, 300}, {176, 126}, 0, 0, 1, 1)},
      {"half outside", box, quad(at(-88, design.height - 63), {176, 126}, 0, 0, 1, 1)},
      {"wholly outside", box, quad(at(design.width + 1, 10), {176, 126}, 0, 0, 1, 1)},
      {"an opaque picture at half opacity", "Level_Screen_Bg.jpeg", quad(at(0, 0), design, 0, 0, 1, 1, 128)},
      {"an opaque picture added", "Level_Screen_Bg.jpeg",
       quad(at(0, 0), design, 0, 0, 1, 1, 255, engine::BlendMode::Additive)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectSamePixels([&](Pictures& pictures) {
      pictures.push_back(engine::Director::get().textures().get(c.picture));
      engine::DrawQuad q = c.quad;
      q.texture = pictures.back().get();
      engine::DrawList list;
      list.add(q);
      return list;
    });
  }
}

// A picture with an opaque middle over a full-screen background hides the
// background there, which is then not drawn: to the pixel, even at the
// picture's half-transparent rim, moved and scaled off whole pixels.
TEST_F(HandMadeList, WhatAnOpaquePictureHidesOfTheBackgroundIsLeftOutExactly) {
  ASSERT_TRUE(renderer && source) << "no offscreen renderer";
  // 100 x 80: opaque green inside a rim of one half-transparent red pixel.
  Pixels card(SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(card);
  for (int y = 0; y < card->h; ++y)
    for (int x = 0; x < card->w; ++x) {
      const bool rim = x == 0 || y == 0 || x == card->w - 1 || y == card->h - 1;
      auto* p = static_cast<uint8_t*>(card->pixels) + y * card->pitch + x * 4;
      const uint8_t rgba[4] = {uint8_t(rim ? 220 : 30), uint8_t(rim ? 20 : 200), 40, uint8_t(rim ? 128 : 255)};
      std::copy(rgba, rgba + 4, p);
    }
  std::shared_ptr<engine::Texture> picture = platform::SdlTexture::fromPixels("card", card.get(), renderer->life());
  ASSERT_TRUE(picture);
  ASSERT_GT(picture->opaqueCore().width, 0);
  for (const engine::AffineTransform& at :
       {engine::AffineTransform{1, 0, 0, 1, 200, 150}, engine::AffineTransform{1.37f, 0, 0, 1.37f, 200.3f, 150.6f},
        engine::AffineTransform{3.1f, 0, 0, 2.2f, 333.7f, 99.2f}}) {
    SCOPED_TRACE("at " + std::to_string(at.tx) + ", scaled " + std::to_string(at.a));
    expectSamePixels([&](Pictures& pictures) {
      pictures.push_back(engine::Director::get().textures().get("Level_Screen_Bg.jpeg"));
      engine::DrawList list;
      list.add(engine::texturedQuad(pictures.back().get(), {}, design, 255));
      list.add(engine::texturedQuad(picture.get(), at, picture->size(), 255));
      return list;
    });
  }
}

// The window of the design size (backgrounds at exactly 1:1), and a larger
// one where every picture is scaled and the sharp pictures are used.
INSTANTIATE_TEST_SUITE_P(Windows, OptimisedDrawing,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1600, 1200}), [](const auto& param) {
                           return std::to_string(int(param.param.width)) + "x" +
                                  std::to_string(int(param.param.height));
                         });

}  // namespace
