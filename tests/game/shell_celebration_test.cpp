// The celebration `partice`: effects stopped, glitter, a particle burst by
// one draw, a praise voice by a second draw.
#include "engine/event_recorder.h"
#include "engine/particle_system.h"
#include "game/parts/celebration.h"
#include "game/shell/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

// Drives one Celebration object against a running scene and reads the outcome back from the
// recorded events, the particle system it remembers and the queue of random values. Each test
// builds the layer first, then queues its draws, then calls run(), which takes the burst from the
// first value and the voice from the second. Starting the scene ends with an emptied event log, so
// what the tests find in it afterwards comes from the celebration.
class CelebrationTest : public GameTest {
 protected:
  // A running scene with one plain layer to celebrate on, in a 480 x 320
  // design so that the window scale is not 1.
  engine::Layer* startLayer() {
    director().setDesignResolution({480, 320}, engine::FitPolicy::ShowAll);
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->init();
    // The scene takes ownership here and hands back a plain pointer, which stays good only while
    // that scene lives.
    engine::Layer* raw = scene->addChild(std::move(layer));
    director().runWithScene(std::move(scene));
    // Without this, events from starting the scene could come before the celebration's first one.
    director().events().clear();
    return raw;
  }

  std::vector<std::string> effectFiles() {
    std::vector<std::string> files;
    for (const auto& e : events("effect")) files.push_back(e["file"]);
    return files;
  }

  int particleSystemsOn(engine::Layer& layer) {
    int n = 0;
    // The cast gives null for a child of another type, so such a child adds 0.
    for (auto* child : layer.getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    return n;
  }

  Celebration celebration;
};

TEST_F(CelebrationTest, TwoIndependentDrawsChooseTheBurstAndTheVoice) {
  struct Case {
    uint32_t burstDraw, voiceDraw;
    const char* file;
    const char* voice;
  };
  // The burst follows the draw modulo 5 and the voice the draw modulo 7, so 5 wraps to
  // yanhua.plist and 7 to Fantastic!.mp3. Burst remainders 2 and 3 share one file. In the last row
  // 4294967295 leaves 0 modulo 5 and 3 modulo 7.
  const Case cases[] = {
      {0, 0, "yanhua.plist", "Fantastic!.mp3"},
      {1, 1, "dress.plist", "good.mp3"},
      {2, 2, "ExplodingRing.plist", "I like it.mp3"},
      {3, 3, "ExplodingRing.plist", "nice.mp3"},
      {4, 4, "Tool_Completion.plist", "nice1.mp3"},
      {5, 5, "yanhua.plist", "ohwow.mp3"},
      {4, 6, "Tool_Completion.plist", "Perfect.mp3"},
      {0, 7, "yanhua.plist", "Fantastic!.mp3"},
      // unsigned remainder of the whole 32-bit value
      {4294967295u, 4294967295u, "yanhua.plist", "nice.mp3"},
  };
  engine::Layer* layer = startLayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + c.voice);
    // The cases share one layer and one log; older sounds would otherwise add up in effectFiles().
    director().events().clear();
    queueRandom({c.burstDraw, c.voiceDraw});
    celebration.run(*layer);
    ASSERT_NE(celebration.lastParticles, nullptr);
    EXPECT_EQ(celebration.lastParticles->getFile(), c.file);
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"spa_glitter.mp3", c.voice}));
    // A value left over would become the burst draw of the next case.
    EXPECT_EQ(director().random().queued(), 0u);
  }
}

TEST_F(CelebrationTest, StopsEffectsFirstThenPlacesScaledParticlesAtThePoint) {
  engine::Layer* layer = startLayer();
  queueRandom({2, 3});
  celebration.point = {123.5f, 45.25f};
  celebration.run(*layer);

  const auto all = events();
  ASSERT_FALSE(all.empty());
  // Stopping has to come first, or it would cut off the glitter and voice just started.
  EXPECT_EQ(all.front()["type"], "effects_stopped");
  for (const auto& e : events("effect")) EXPECT_EQ(e["loop"], false);

  engine::ParticleSystem* p = celebration.lastParticles;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getParent(), layer);
  EXPECT_EQ(p->getLocalZOrder(), 100);
  // The two factors differ, 0.46875 and about 0.4167, so swapped axes would show.
  EXPECT_FLOAT_EQ(p->getScaleX(), 480.0f / 1024.0f);
  EXPECT_FLOAT_EQ(p->getScaleY(), 320.0f / 768.0f);
  EXPECT_EQ(p->getPosition(), (engine::Vec2{123.5f, 45.25f}));
  ASSERT_EQ(events("particles").size(), 1u);
  EXPECT_EQ(events("particles")[0]["file"], "ExplodingRing.plist");
}

TEST_F(CelebrationTest, WithSoundOffNoSoundButEffectsStoppedAndParticlesShown) {
  store().setBool(keys::kIsMusicOn, false);
  engine::Layer* layer = startLayer();
  queueRandom({1, 6});
  celebration.run(*layer);

  EXPECT_TRUE(events("effect").empty());
  EXPECT_EQ(events("effects_stopped").size(), 1u);
  ASSERT_NE(celebration.lastParticles, nullptr);
  EXPECT_EQ(celebration.lastParticles->getFile(), "dress.plist");
  // No voice is chosen, so the second value is still waiting.
  EXPECT_EQ(director().random().queued(), 1u);
}

TEST_F(CelebrationTest, TwoCelebrationsLeaveTwoSystemsAndRememberTheSecond) {
  engine::Layer* layer = startLayer();
  // Consumed in pairs: burst 0 and voice 0, then burst 4 and voice 0.
  queueRandom({0, 0, 4, 0});
  celebration.point = {10, 10};
  celebration.run(*layer);
  engine::ParticleSystem* first = celebration.lastParticles;
  celebration.point = {300, 200};
  celebration.run(*layer);
  step();

  EXPECT_EQ(particleSystemsOn(*layer), 2);
  EXPECT_NE(celebration.lastParticles, first);
  EXPECT_EQ(celebration.lastParticles->getFile(), "Tool_Completion.plist");
  EXPECT_EQ(celebration.lastParticles->getPosition(), (engine::Vec2{300, 200}));
}

}  // namespace
}  // namespace plumtoddle::testing
