// Pictures decoded by worker threads: whatever the workers have reached
// when a picture is taken (done, being decoded, not started), each take
// gives that picture's own pixels once, and pictures still queued when the
// decoder stops are decoded by whoever takes them.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/picture_decoder.h"

namespace {

namespace fs = std::filesystem;

class PictureDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    dir_ = fs::temp_directory_path() / ("plumtoddle-decoder-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    IMG_Quit();
  }
  // A PNG (with alpha) of `side` x `side` pixels of one grey, or an opaque JPEG.
  std::string write(int i, bool jpeg) {
    const int side = 8 + i;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(i * 10), 0, 0, 255));
    const std::string path = (dir_ / (std::to_string(i) + (jpeg ? ".jpeg" : ".png"))).string();
    EXPECT_EQ(jpeg ? IMG_SaveJPG(s, path.c_str(), 100) : IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
  }
  static void expectPicture(platform::DecodedPicture p, int i, bool jpeg) {
    ASSERT_NE(p.surface, nullptr) << p.error;
    EXPECT_EQ(p.surface->w, 8 + i);
    EXPECT_EQ(p.hasAlpha, !jpeg);
    EXPECT_EQ(p.surface->format->format, jpeg ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(static_cast<const Uint32*>(p.surface->pixels)[0], p.surface->format, &r, &g, &b, &a);
    EXPECT_NEAR(r, i * 10, jpeg ? 4 : 0);
    EXPECT_EQ(a, 255);
    if (!jpeg) {
      EXPECT_TRUE(p.scan.opaque);
    }
  }
  fs::path dir_;
};

TEST_F(PictureDecoderTest, EveryTakeGivesItsOwnPictureOnceWhateverTheWorkersReached) {
  constexpr int kPictures = 24;
  std::vector<std::string> paths;
  for (int i = 0; i < kPictures; ++i) paths.push_back(write(i, i % 3 == 0));
  auto decoder = std::make_unique<platform::PictureDecoder>(2);
  std::vector<std::shared_ptr<platform::PictureJob>> jobs;
  for (const std::string& p : paths) jobs.push_back(decoder->decode(p));
  // Taken from the back: the last ones are most likely not started yet.
  for (int i = kPictures - 1; i >= kPictures / 2; --i) expectPicture(jobs[size_t(i)]->take(), i, i % 3 == 0);
  EXPECT_EQ(jobs.back()->take().surface, nullptr) << "a picture is given once";
  // Stopped with pictures perhaps still queued: their takers decode them.
  decoder.reset();
  for (int i = 0; i < kPictures / 2; ++i) expectPicture(jobs[size_t(i)]->take(), i, i % 3 == 0);

  // A broken file and a missing one say why; the decoder goes on.
  decoder = std::make_unique<platform::PictureDecoder>(1);
  const std::string broken = (dir_ / "broken.png").string();
  fs::copy_file(paths[1], broken);
  fs::resize_file(broken, 40);
  auto brokenJob = decoder->decode(broken);
  auto missingJob = decoder->decode((dir_ / "missing.png").string());
  auto dropped = decoder->decode(paths[2]);
  dropped.reset();  // its texture let go before it was drawn
  auto goodJob = decoder->decode(paths[4]);
  const platform::DecodedPicture brokenPicture = brokenJob->take();
  EXPECT_EQ(brokenPicture.surface, nullptr);
  EXPECT_FALSE(brokenPicture.error.empty());
  EXPECT_FALSE(missingJob->take().error.empty());
  expectPicture(goodJob->take(), 4, false);
}

}  // namespace
