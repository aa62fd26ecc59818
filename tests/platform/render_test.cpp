// Offscreen rendering read back on the SDL renderer: screenshots,
// placeholders and text, decoding, sharp pictures, the software renderer.
// Geometry, blending, fit policies, transition draws, batching and the
// plan's savings are the pixel table both renderers run (tests/gles).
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

// Picture files are decoded when first drawn, or, decoding ahead (a
// window), by worker threads from the moment they are loaded: either way
// set-up knows their size from the header, nothing is uploaded before the
// picture is drawn, an opaque JPEG and a PNG with alpha draw their pixels,
// and a file whose pixels are broken shows the checker board at that size
// instead of nothing.
TEST_F(Render, PictureFilesDecodeWhenFirstDrawnOrAheadAndBrokenPixelsShowTheCheckerBoard) {
  useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  const auto dir = std::filesystem::temp_directory_path() / ("plumtoddle-lazy-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  const std::string good = (dir / "good.png").string(), broken = (dir / "broken.png").string();
  const std::string opaque = (dir / "opaque.jpeg").string();
  ASSERT_EQ(IMG_SavePNG(s, good.c_str()), 0) << IMG_GetError();
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SaveJPG(s, opaque.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  {
    // The header and a little more: the size reads, the pixels do not.
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40);
  }

  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when drawn");
    textures_->setDecodeAhead(ahead);
    auto goodTexture = textures_->load(good, "good.png", 1);
    auto brokenTexture = textures_->load(broken, "broken.png", 1);
    auto opaqueTexture = textures_->load(opaque, "opaque.jpeg", 1);
    ASSERT_NE(goodTexture, nullptr);
    ASSERT_NE(brokenTexture, nullptr);
    ASSERT_NE(opaqueTexture, nullptr);
    EXPECT_EQ(goodTexture->width(), 40);
    EXPECT_EQ(brokenTexture->height(), 30);
    auto* lazy = dynamic_cast<platform::SdlTexture*>(goodTexture.get());
    ASSERT_NE(lazy, nullptr);
    EXPECT_FALSE(lazy->isDecoded());
    // Loaded and let go before it is drawn: its decoding is dropped.
    textures_->load(good, "dropped.png", 1).reset();

    auto& cache = Director::get().textures();
    cache.put("good.png", goodTexture);
    cache.put("broken.png", brokenTexture);
    cache.put("opaque.jpeg", opaqueTexture);
    auto scene = Scene::create();
    Sprite* a = scene->addChild(Sprite::create("good.png"));
    Sprite* b = scene->addChild(Sprite::create("broken.png"));
    Sprite* c = scene->addChild(Sprite::create("opaque.jpeg"));
    a->setPosition(60, 60);
    b->setPosition(200, 60);
    c->setPosition(60, 160);
    Director::get().runWithScene(std::move(scene));
    drawFrame();
    EXPECT_TRUE(lazy->isDecoded());
    EXPECT_TRUE(opaqueTexture->isOpaque());
    EXPECT_TRUE(near(atScene({60, 60}), kBlue));
    EXPECT_TRUE(near(atScene({60, 160}), kRed, 8));
    // A checker cell of the board: magenta or white, never empty.
    const Rgba cell = atScene({200 - 20 + 4, 60 + 15 - 4});
    EXPECT_TRUE(near(cell, {255, 0, 255, 255}) || near(cell, kWhite)) << cell.r << "," << cell.g << "," << cell.b;
    // A new director for the second way.
    TearDown();
    SetUp();
    useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  }
  textures_->setDecodeAhead(false);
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
