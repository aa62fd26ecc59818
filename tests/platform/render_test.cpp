// Offscreen rendering read back: geometry, blending, fit policies,
// transition draws, batching and screenshots.
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "offscreen_fixture.h"
#include "platform/sdl/screenshot.h"

namespace {

using namespace engine;
using plumtoddle_test::near;
using plumtoddle_test::Rgba;

class Render : public plumtoddle_test::OffscreenTest {};

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

TEST_F(Render, NestedRotatedNonUniformSpriteLandsWhereItsTransformSays) {
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  // Quadrants in picture space (y down): red top-left, green top-right,
  // blue bottom-left, yellow bottom-right.
  makeTexture("quadrants.png", 40, 20, [](int x, int y) {
    if (y < 10) return x < 20 ? kRed : kGreen;
    return x < 20 ? kBlue : kYellow;
  });
  auto scene = Scene::create();
  Node* parent = scene->addChild(Node::create());
  parent->setPosition(160, 120);
  parent->setRotation(30);
  parent->setScale(1.6f, 0.7f);  // with the child's rotation: a shear
  Sprite* child = parent->addChild(Sprite::create("quadrants.png"));
  child->setPosition(10, -5);
  child->setRotation(45);
  child->setScale(2.5f, 2.0f);
  Director::get().runWithScene(std::move(scene));
  drawFrame();

  const AffineTransform m = child->getNodeToWorldTransform();
  // Quadrant centres in node units (y up: the picture's top is at y = 20).
  struct Probe {
    Vec2 node;
    Rgba colour;
  };
  const Probe inside[] = {{{10, 15}, kRed}, {{30, 15}, kGreen}, {{10, 5}, kBlue}, {{30, 5}, kYellow}};
  for (const Probe& p : inside) EXPECT_TRUE(near(atScene(m.apply(p.node)), p.colour)) << p.node.x << "," << p.node.y;
  for (Vec2 outside : {Vec2{-6, 10}, Vec2{46, 10}, Vec2{20, -6}, Vec2{20, 26}})
    EXPECT_TRUE(near(atScene(m.apply(outside)), kBlack)) << outside.x << "," << outside.y;
}

TEST_F(Render, OpacityAndAdditiveBlending) {
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  makeSolid("white.png", kWhite);
  makeSolid("grey.png", {100, 100, 100, 255});
  auto scene = Scene::create();
  scene->addChild(ColorLayer::create({255, 0, 0, 255}), -1);
  Sprite* half = scene->addChild(Sprite::create("white.png"));
  half->setPosition(60, 120);
  half->setScale(4);
  half->setOpacity(64);
  Sprite* a = scene->addChild(Sprite::create("grey.png"));
  Sprite* b = scene->addChild(Sprite::create("grey.png"));
  for (Sprite* s : {a, b}) {
    s->setBlendAdditive(true);
    s->setScale(4);
  }
  a->setPosition(200, 120);
  b->setPosition(230, 120);
  Director::get().runWithScene(std::move(scene));
  drawFrame();

  EXPECT_TRUE(near(atScene({60, 120}), {255, 64, 64, 255}, 4));     // a quarter white over red
  EXPECT_TRUE(near(atScene({180, 120}), {255, 100, 100, 255}, 4));  // one additive layer
  EXPECT_TRUE(near(atScene({215, 120}), {255, 200, 200, 255}, 4));  // two add up
  EXPECT_TRUE(near(atScene({300, 20}), kRed));
}

TEST_F(Render, ShowAllLeavesBlackBordersAndStretchFills) {
  makeSolid("white.png", kWhite);
  auto build = [] {
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({0, 0, 255, 255}), -1);
    // Reaches far beyond the design area: must not paint the borders.
    Sprite* big = scene->addChild(Sprite::create("white.png"));
    big->setPosition(100, 90);
    big->setScale(20, 4);  // 320 x 64 units: y 58..122, x -60..260
    return scene;
  };
  // 200 x 100 design in a 300 x 300 frame: scale 1.5, design area y 75..225.
  useFrame(300, 300, {200, 100}, FitPolicy::ShowAll);
  Director::get().runWithScene(build());
  drawFrame();
  EXPECT_TRUE(near(at(150, 10), kBlack));
  EXPECT_TRUE(near(at(150, 290), kBlack));
  EXPECT_TRUE(near(at(150, 73), kBlack));
  EXPECT_TRUE(near(at(150, 78), kWhite));  // the sprite, clipped at the edge
  EXPECT_TRUE(near(at(5, 220), kBlue));    // design area below the sprite
  EXPECT_TRUE(near(at(150, 227), kBlack));

  Director::reset();
  SetUp();
  makeSolid("white.png", kWhite);
  useFrame(300, 300, {200, 100}, FitPolicy::Stretch);
  Director::get().runWithScene(build());
  drawFrame();
  EXPECT_TRUE(near(at(150, 10), kWhite));
  EXPECT_TRUE(near(at(5, 295), kBlue));
}

// The three transition draws, on targets filled with one colour each.
TEST_F(Render, TransitionDrawsSweepFadeAndSlide) {
  constexpr int w = 200, h = 200;
  useFrame(w, h, {float(w), float(h)}, FitPolicy::Stretch);
  const Rect vp = Director::get().getViewportRect();
  auto filled = [&](Color4B c) {
    auto t = renderer_->createTarget(w, h);
    renderer_->setTarget(t.get());
    renderer_->setViewport(vp, {float(w), float(h)});
    renderer_->clear(c);
    return t;
  };
  auto oldScene = filled({255, 0, 0, 255});
  auto newScene = filled({0, 255, 0, 255});
  auto frame = renderer_->createTarget(w, h);
  renderer_->setFrameTarget(frame.get());
  auto compose = [&](auto draw) {
    renderer_->setTarget(nullptr);
    renderer_->setViewport(vp, {float(w), float(h)});
    renderer_->clear({0, 0, 0, 255});
    draw();
    readBack(frame.get());
  };

  // Radial: clockwise from 12 o'clock, angles measured on screen.
  struct Sweep {
    float progress;
    Vec2 pixel;
    Rgba colour;
  };
  const Sweep sweeps[] = {
      {0.25f, {150, 50}, kGreen}, {0.25f, {50, 50}, kRed},  {0.25f, {150, 150}, kRed},
      {0.6f, {150, 150}, kGreen}, {0.6f, {50, 150}, kRed},  {0.6f, {50, 50}, kRed},
      {0.0f, {150, 50}, kRed},    {1.0f, {50, 50}, kGreen}, {0.99f, {60, 20}, kGreen},
  };
  for (const Sweep& s : sweeps) {
    compose([&] {
      renderer_->drawTarget(oldScene.get(), 255);
      renderer_->drawTargetRadial(newScene.get(), s.progress);
    });
    EXPECT_TRUE(near(at(s.pixel.x, s.pixel.y), s.colour)) << s.progress << " at " << s.pixel.x << "," << s.pixel.y;
  }

  // Fade: a half-faded copy over black.
  compose([&] { renderer_->drawTarget(oldScene.get(), 128); });
  EXPECT_TRUE(near(at(100, 100), {128, 0, 0, 255}, 3));

  // Split columns: three columns, even ones up, odd ones down, by half the height.
  compose([&] {
    renderer_->drawTarget(newScene.get(), 255);
    renderer_->drawTargetColumns(oldScene.get(), 3, 0.5f);
  });
  EXPECT_TRUE(near(at(33, 50), kRed));     // column 0 moved up: its top half still old
  EXPECT_TRUE(near(at(33, 150), kGreen));  // ... and the new scene below it
  EXPECT_TRUE(near(at(100, 50), kGreen));  // column 1 moved down
  EXPECT_TRUE(near(at(100, 150), kRed));
  EXPECT_TRUE(near(at(166, 150), kGreen));  // column 2 up again
  renderer_->setFrameTarget(nullptr);
}

TEST_F(Render, QuadsSharingTextureAndBlendGoInOneCall) {
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  makeSolid("a.png", kWhite);
  makeSolid("b.png", kRed);
  auto scene = Scene::create();
  for (int i = 0; i < 100; ++i) scene->addChild(Sprite::create("a.png"))->setPosition(float(i * 3), 100);
  Director::get().runWithScene(std::move(scene));
  size_t before = renderer_->geometryCalls();
  drawFrame();
  EXPECT_EQ(renderer_->geometryCalls() - before, 1u);

  // Alternating textures cannot share a call; an additive quad breaks a run too.
  Director::reset();
  SetUp();
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  makeSolid("a.png", kWhite);
  makeSolid("b.png", kRed);
  auto mixed = Scene::create();
  for (int i = 0; i < 10; ++i) mixed->addChild(Sprite::create(i % 2 ? "a.png" : "b.png"));
  mixed->addChild(Sprite::create("b.png"))->setBlendAdditive(true);
  Director::get().runWithScene(std::move(mixed));
  before = renderer_->geometryCalls();
  drawFrame();
  EXPECT_EQ(renderer_->geometryCalls() - before, 11u);
}

TEST_F(Render, ScreenshotWritesTheFrameAsPng) {
  useFrame(kWindowW, kWindowH, {160, 120}, FitPolicy::Stretch);
  auto scene = Scene::create();
  scene->addChild(ColorLayer::create({0, 255, 0, 255}));
  Director::get().runWithScene(std::move(scene));
  const std::string path = (std::filesystem::temp_directory_path() / "plumtoddle-render-shot.png").string();
  auto result = platform::writeScreenshot(
      *renderer_, kWindowW, kWindowH, [](Renderer& r) { Director::get().drawFrame(r); }, path);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.width, kWindowW);
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, kWindowW);
  EXPECT_EQ(png->h, kWindowH);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const Uint8*>(rgba->pixels) + 100 * rgba->pitch + 100 * 4;
  EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, kGreen));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  std::filesystem::remove(path);

  auto refused = platform::writeScreenshot(
      *renderer_, kWindowW, kWindowH, [](Renderer&) {}, "/nonexistent/dir/x.png");
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.error.empty());
}

TEST_F(Render, MissingPictureShowsThePlaceholderAndTextHasItsSize) {
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  auto t = Director::get().textures().get("no-such-picture.png");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isPlaceholder());
  EXPECT_EQ(t->width(), platform::SdlTextureSource::kPlaceholderSize);
  EXPECT_NE(platform::sdlHandleOf(t.get()), nullptr);

  const std::string font = std::string(PLUMTODDLE_ASSET_DIR) + "/Marker Felt.ttf";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "the game's font is not in the asset folder yet";
  auto text = fonts_->render(font, 40, "Hello", {255, 255, 255}, 1);
  ASSERT_NE(text, nullptr);
  EXPECT_GT(text->width(), 40);
  EXPECT_GT(text->height(), 30);
  auto empty = fonts_->render(font, 40, "", {255, 255, 255}, 1);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->width(), 0);
  EXPECT_EQ(fonts_->render("/no/such/font.ttf", 40, "x", {255, 255, 255}, 1), nullptr);
}

// Picture files are decoded when first drawn: set-up knows their size from
// the header, and a file whose pixels are broken shows the checker board at
// that size instead of nothing.
TEST_F(Render, PictureFilesDecodeWhenFirstDrawnAndBrokenPixelsShowTheCheckerBoard) {
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  const auto dir = std::filesystem::temp_directory_path() / ("plumtoddle-lazy-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  const std::string good = (dir / "good.png").string(), broken = (dir / "broken.png").string();
  ASSERT_EQ(IMG_SavePNG(s, good.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  {
    // The header and a little more: the size reads, the pixels do not.
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40);
  }

  auto goodTexture = textures_->load(good, "good.png", 1);
  auto brokenTexture = textures_->load(broken, "broken.png", 1);
  ASSERT_NE(goodTexture, nullptr);
  ASSERT_NE(brokenTexture, nullptr);
  EXPECT_EQ(goodTexture->width(), 40);
  EXPECT_EQ(brokenTexture->height(), 30);
  auto* lazy = dynamic_cast<platform::SdlTexture*>(goodTexture.get());
  ASSERT_NE(lazy, nullptr);
  EXPECT_FALSE(lazy->isDecoded());

  auto& cache = Director::get().textures();
  cache.put("good.png", goodTexture);
  cache.put("broken.png", brokenTexture);
  auto scene = Scene::create();
  Sprite* a = scene->addChild(Sprite::create("good.png"));
  Sprite* b = scene->addChild(Sprite::create("broken.png"));
  a->setPosition(60, 60);
  b->setPosition(200, 60);
  Director::get().runWithScene(std::move(scene));
  drawFrame();
  EXPECT_TRUE(lazy->isDecoded());
  EXPECT_TRUE(near(atScene({60, 60}), kBlue));
  // A checker cell of the board: magenta or white, never empty.
  const Rgba cell = atScene({200 - 20 + 4, 60 + 15 - 4});
  EXPECT_TRUE(near(cell, {255, 0, 255, 255}) || near(cell, kWhite)) << cell.r << "," << cell.g << "," << cell.b;
  std::filesystem::remove_all(dir);
}

// A sharp picture (two pixels per unit) is laid out at its size in units and
// drawn whole into it.
TEST_F(Render, DoubleDensityPicturesDrawAtTheirSizeInUnits) {
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  const auto dir = std::filesystem::temp_directory_path() / ("plumtoddle-2x-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 40, 60};
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  const std::string file = (dir / "sharp.png").string();
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);

  auto texture = textures_->load(file, "sharp.png", 2);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->size(), Size(40, 30));
  Director::get().textures().put("sharp.png", texture);
  auto scene = Scene::create();
  Sprite* sprite = scene->addChild(Sprite::create("sharp.png"));
  sprite->setPosition(100, 100);
  EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
  Director::get().runWithScene(std::move(scene));
  drawFrame();
  EXPECT_TRUE(near(atScene({85, 100}), kRed));
  EXPECT_TRUE(near(atScene({115, 100}), kBlue));
  EXPECT_FALSE(near(atScene({125, 100}), kBlue));  // nothing beyond its 40 units
  std::filesystem::remove_all(dir);
}

// The software renderer (no GL at all) draws a full-window picture in
// pieces (SDL's own triangle filler breaks on some that large, as on the
// game's backgrounds); the pieces join without seams.
TEST_F(Render, SoftwareRendererDrawsFullWindowPictures) {
  constexpr int w = 1024, h = 768;
  SDL_Window* window = SDL_CreateWindow("software", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  auto life = std::make_shared<platform::RendererLife>();
  life->renderer = sdl;
  {
    platform::SdlRenderer software(life);
    // An opaque picture, as a decoded JPEG background is.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)  // left half red, right half blue
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
          static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 3 + c] =
              Uint8(x < w / 2 ? (c == 0 ? 255 : 0) : (c == 2 ? 255 : 0));
    auto picture = platform::SdlTexture::fromSurface("background.png", s, life);
    SDL_FreeSurface(s);
    ASSERT_NE(picture, nullptr);

    DrawList list;
    list.add(texturedQuad(picture.get(), AffineTransform::identity(), {float(w), float(h)}, 255));
    auto target = software.createTarget(w, h);
    software.setFrameTarget(target.get());
    software.setViewport({0, 0, float(w), float(h)}, {float(w), float(h)});
    software.clear({0, 0, 0, 255});
    software.draw(list);
    const platform::SurfacePtr pixels = software.readPixels(target.get());
    ASSERT_NE(pixels, nullptr);
    auto px = [&](int x, int y) {
      const auto* p = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
      return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(px(100, 100), kRed));
    EXPECT_TRUE(near(px(900, 700), kBlue));
    EXPECT_TRUE(near(px(511, 384), kRed, 40));  // no seam or gap between pieces
    EXPECT_TRUE(near(px(1, 766), kRed));
    software.setFrameTarget(nullptr);
    life->alive = false;
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
}

// Embedded particle pictures arrive as bytes.
TEST_F(Render, PicturesDecodeFromMemoryAndGarbageIsRefused) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  std::vector<uint8_t> png(4096);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
  ASSERT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
  png.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);

  auto t = textures_->loadFromMemory(png, "embedded.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 24);
  EXPECT_EQ(t->height(), 12);
  EXPECT_NE(platform::sdlHandleOf(t.get()), nullptr);

  EXPECT_EQ(textures_->loadFromMemory({}, "empty.png"), nullptr);
  EXPECT_EQ(textures_->loadFromMemory({1, 2, 3, 4, 5, 6, 7, 8}, "garbage.png"), nullptr);
  std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
  EXPECT_EQ(textures_->loadFromMemory(truncated, "truncated.png"), nullptr);
  EXPECT_EQ(textures_->load("/no/such/file.png", "missing.png", 1), nullptr);
}

}  // namespace
