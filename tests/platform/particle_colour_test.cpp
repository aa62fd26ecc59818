// The celebration effects read on every background: rendered from the
// shipped particle files over each shipped background, half a second into
// the effect, the pixels the effect changed are coloured (mean saturation)
// and hardly ever clamped to white (additive light on a pale sky).
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "offscreen_fixture.h"

namespace {

using namespace engine;
using plumtoddle_test::Rgba;

constexpr const char* kEffects[] = {"yanhua.plist", "dress.plist", "ExplodingRing.plist", "Tool_Completion.plist"};
constexpr const char* kBackgrounds[] = {"Complete_toy_Pattern_Bg.jpeg",   "Level_Screen_Bg.jpeg",
                                        "TrainView_Train_view_Bg.jpeg",   "Touch_color_bg.jpeg",
                                        "Start_With_Letter_view_bg.jpeg", "Makepair_pattern_1_bg.jpeg",
                                        "Makepair_pattern_2_bg.jpeg",     "Board_view_bg.jpeg"};

// An effect must show colour, not white light: thresholds on what it drew.
constexpr double kMinMeanSaturation = 0.4;
constexpr double kMaxClampedWhiteShare = 0.05;

struct Measure {
  int pixels = 0;
  double saturation = 0;    // mean HSV saturation of the effect's pixels
  double clampedWhite = 0;  // share of them at or near pure white
};

class ParticleColour : public plumtoddle_test::OffscreenTest {
 protected:
  static constexpr int kW = 512, kH = 384;  // half the design size: the effects at half scale
  std::vector<Rgba> frame() {
    std::vector<Rgba> out;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) out.push_back(at(float(x), float(y)));
    return out;
  }
  static double saturation(const Rgba& c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi == 0 ? 0.0 : double(hi - lo) / hi;
  }
  Measure measure(const char* background, const char* effect) {
    Director::reset();
    Director::get().assets().setRoot(PLUMTODDLE_ASSET_DIR);
    Director::get().random().setSource(std::make_unique<SeededRandom>(11));
    useFrame(kW, kH, {1024, 768}, FitPolicy::Stretch);
    auto scene = Scene::create();
    Scene* s = scene.get();
    s->addChild(Sprite::create(background))->setPosition(512, 384);
    Director::get().runWithScene(std::move(scene));
    drawFrame();
    const std::vector<Rgba> before = frame();
    auto particles = ParticleSystem::create(effect);
    particles->setPosition(512, 384);
    s->addChild(std::move(particles));
    for (int i = 0; i < 30; ++i) Director::get().tick(1.0 / 60.0);  // mid-celebration
    drawFrame();
    const std::vector<Rgba> after = frame();
    // PLUMTODDLE_PARTICLE_SHOTS=DIR keeps each measured frame, to look at.
    if (const char* dir = std::getenv("PLUMTODDLE_PARTICLE_SHOTS"))
      IMG_SavePNG(pixels_.get(), (std::string(dir) + "/" + effect + "-" + background + ".png").c_str());
    Measure m;
    for (size_t i = 0; i < after.size(); ++i) {
      const Rgba &a = after[i], &b = before[i];
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 24) continue;
      ++m.pixels;
      m.saturation += saturation(a);
      m.clampedWhite += std::min({a.r, a.g, a.b}) >= 245;
    }
    if (m.pixels) m.saturation /= m.pixels, m.clampedWhite /= m.pixels;
    return m;
  }
};

TEST_F(ParticleColour, EveryEffectShowsItsColoursOnEveryBackground) {
  for (const char* effect : kEffects) {
    double worstSaturation = 1, worstWhite = 0;
    for (const char* background : kBackgrounds) {
      SCOPED_TRACE(std::string(effect) + " on " + background);
      const Measure m = measure(background, effect);
      ASSERT_GT(m.pixels, 500) << "the effect is hardly seen";
      EXPECT_GE(m.saturation, kMinMeanSaturation);
      EXPECT_LE(m.clampedWhite, kMaxClampedWhiteShare);
      worstSaturation = std::min(worstSaturation, m.saturation);
      worstWhite = std::max(worstWhite, m.clampedWhite);
    }
    std::printf("%-22s lowest mean saturation %.2f, most clamped white %.1f%%\n", effect, worstSaturation,
                100 * worstWhite);
  }
}

}  // namespace
