// The particle system node: emission, the two emitter modes, duration and
// finishing, drawing, and its life inside a running scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "svc_test_support.h"

using engine::Director;
using engine::DrawList;
using engine::EmitterMode;
using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::Vec2;

namespace {

// Steps particle systems in frames of a sixtieth of a second and judges them by their particle
// count and by the quads they draw, from which positions, sizes and colours are worked out. The
// plain tests update a system by hand through run or runFromFirstBirth. The scene tests let the
// director tick it, which needs the headless services installed and the director reset around the
// test. Most tests start from steadyConfig and change just the fields they are about.
constexpr float kFrame = 1.0f / 60.0f;

// Emits without end and sets no speed, so particles rest on the emitter unless a test adds
// movement. Equal start and finish sizes keep the quads 8 units wide for a whole life.
ParticleConfig steadyConfig() {
  ParticleConfig c;
  c.maxParticles = 20;
  c.lifespan = 1.0f;  // 20 particles a second
  c.duration = -1;
  c.startSize = 8;
  c.finishSize = 8;
  return c;
}

// The centres of the drawn particles, in the coordinates of `world`.
std::vector<Vec2> centres(const ParticleSystem& s, const engine::AffineTransform& world = {}) {
  DrawList list;
  s.draw(list, world);
  std::vector<Vec2> out;
  // A quad starts at its local origin, so its middle is half its size. Mapping the middle instead
  // of a corner gives the particle's position whatever the quad's rotation or scale.
  for (const auto& q : list.quads()) out.push_back(q.transform.apply({q.size.width / 2, q.size.height / 2}));
  return out;
}

void run(ParticleSystem& s, float seconds) {
  // Rounding matters: the division in floats can land just under a whole number, and cutting it
  // off would lose a frame. Half a second is 30 frames.
  for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) s.update(kFrame);
}

// Steps frames until the first particle is born, then `frames` more; the
// particle is then (frames + 1) frames old (it ages in its birth frame).
void runFromFirstBirth(ParticleSystem& s, int frames) {
  // The limit of 1000 frames lets a system that emits nothing fail its test instead of hanging it.
  for (int i = 0; i < 1000 && s.getParticleCount() == 0; ++i) s.update(kFrame);
  for (int i = 0; i < frames; ++i) s.update(kFrame);
}

TEST(ParticleSystem, EmitsAtMaxParticlesOverLifespanAndNeverMore) {
  auto s = ParticleSystem::createWithConfig(steadyConfig());
  EXPECT_FLOAT_EQ(s->getConfig().emissionRate(), 20.0f);
  run(*s, 0.5f);
  // Half a second at 20 a second is 10 births; the tolerance of one covers a birth that falls just
  // before or after the last frame.
  EXPECT_NEAR(s->getParticleCount(), 10, 1);
  run(*s, 2.0f);
  // Steady state: every particle lives one second, 20 are born a second.
  EXPECT_LE(s->getParticleCount(), 20);
  // 19 is allowed because one particle may have died in a frame before its successor is born.
  EXPECT_GE(s->getParticleCount(), 19);
  EXPECT_TRUE(s->isActive());
  EXPECT_FALSE(s->isFinished());
}

TEST(ParticleSystem, StopsEmittingWhenTheDurationEndsAndFinishesWhenAllAreDead) {
  auto c = steadyConfig();
  c.duration = 0.5f;
  auto s = ParticleSystem::createWithConfig(c);
  run(*s, 0.5f);
  EXPECT_FALSE(s->isActive());
  const int born = s->getParticleCount();
  EXPECT_GT(born, 0);
  run(*s, 0.5f);
  EXPECT_LE(s->getParticleCount(), born);  // nothing new
  EXPECT_FALSE(s->isFinished());
  run(*s, 0.6f);
  EXPECT_EQ(s->getParticleCount(), 0);
  EXPECT_TRUE(s->isFinished());
  // A finished system can be used again: after the reset it emits anew, about four particles in
  // 0.2 s.
  s->resetSystem();
  run(*s, 0.2f);
  EXPECT_GT(s->getParticleCount(), 0);
}

TEST(ParticleSystem, OddTimeStepsChangeNothing) {
  auto s = ParticleSystem::createWithConfig(steadyConfig());
  // Zero, negative, NaN and infinite steps must neither give birth to particles nor spoil the
  // emission state for the update that follows.
  for (float dt : {0.0f, -1.0f, std::nanf(""), INFINITY}) s->update(dt);
  EXPECT_EQ(s->getParticleCount(), 0);
  // One huge step is bounded by maxParticles.
  s->update(1000.0f);
  // A step of 1000 seconds at 20 a second would owe 20000 births.
  EXPECT_LE(s->getParticleCount(), 20);
}

TEST(ParticleSystem, GravityModeMovesAlongTheAngleUnderGravity) {
  auto c = steadyConfig();
  c.speed = 100;
  c.angle = 0;  // to the right
  auto s = ParticleSystem::createWithConfig(c);
  run(*s, 0.5f);
  ASSERT_GT(s->getParticleCount(), 0);
  for (Vec2 p : centres(*s)) {
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_GT(p.x, 0.0f);
    // The oldest particle is at most half a second old, so at speed 100 it is no further than 50
    // units away.
    EXPECT_LE(p.x, 100 * 0.5f + 1e-3f);
  }
  // With no speed of their own the particles move by gravity alone, straight down. Even the
  // youngest is strictly below the emitter, since it ages in its birth frame.
  c.angle = 90;
  c.speed = 0;
  c.gravity = {0, -100};
  s = ParticleSystem::createWithConfig(c);
  run(*s, 0.5f);
  for (Vec2 p : centres(*s)) {
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_LT(p.y, 0.0f);  // falling
  }
}

TEST(ParticleSystem, RadialAccelerationPushesAwayFromTheEmitter) {
  auto c = steadyConfig();
  // The small speed takes particles off the emitter, where there would be no outward direction to
  // push in. Alone it carries them about 5 units in half a second; an acceleration of 400 adds
  // roughly 50 for the oldest.
  c.speed = 10;
  c.angleVariance = 180;
  auto slow = ParticleSystem::createWithConfig(c);
  c.radialAcceleration = 400;
  auto fast = ParticleSystem::createWithConfig(c);
  run(*slow, 0.5f);
  run(*fast, 0.5f);
  auto farthest = [](const std::vector<Vec2>& ps) {
    float m = 0;
    for (Vec2 p : ps) m = std::max(m, std::hypot(p.x, p.y));
    return m;
  };
  EXPECT_GT(farthest(centres(*fast)), 2 * farthest(centres(*slow)));
}

TEST(ParticleSystem, RadiusModeCirclesAtItsRadius) {
  auto c = steadyConfig();
  c.mode = EmitterMode::Radius;
  // Equal radii leave the angle as the one thing that changes, so the distance must stay 50
  // wherever a particle is on its circle.
  c.maxRadius = 50;
  c.minRadius = 50;
  c.rotatePerSecond = 90;
  c.angleVariance = 180;
  auto s = ParticleSystem::createWithConfig(c);
  run(*s, 0.5f);
  ASSERT_GT(s->getParticleCount(), 0);
  for (Vec2 p : centres(*s)) EXPECT_NEAR(std::hypot(p.x, p.y), 50.0f, 1e-2f);

  // From max to min radius over the lifespan.
  c.minRadius = 0;
  c.angleVariance = 0;
  // A single particle at a time makes the age of the drawn one known. Half way from 50 to 0 the
  // radius is 25.
  c.maxParticles = 1;
  c.lifespan = 1;
  s = ParticleSystem::createWithConfig(c);
  runFromFirstBirth(*s, 29);  // 30 frames old: half its life
  auto ps = centres(*s);
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_NEAR(std::hypot(ps[0].x, ps[0].y), 25.0f, 1e-2f);
}

TEST(ParticleSystem, DrawsOneQuadPerParticleWithTheFilesBlendAndColours) {
  auto c = steadyConfig();
  c.startColor = {1, 0, 0, 1};
  c.finishColor = {1, 0, 0, 1};
  c.texture = std::make_shared<engine::Texture>("spark.png", 32, 32);
  c.startSize = c.finishSize = 16;
  auto additive = ParticleSystem::createWithConfig(c);
  // The first system already took its configuration with the default blend, which has to come out
  // as additive; just the second one gets this destination factor.
  c.blendFuncDestination = 771;  // one minus source alpha
  auto normal = ParticleSystem::createWithConfig(c);
  for (auto* s : {additive.get(), normal.get()}) {
    run(*s, 0.3f);
    s->setOpacity(128);
    DrawList list;
    s->draw(list, {});
    ASSERT_EQ(int(list.size()), s->getParticleCount());
    for (const auto& q : list.quads()) {
      EXPECT_EQ(q.texture, c.texture.get());
      EXPECT_EQ(q.blend, s == additive.get() ? engine::BlendMode::Additive : engine::BlendMode::Normal);
      EXPECT_EQ(q.color, (engine::Color4B{255, 0, 0, 128}));
      // A 32-unit picture drawn 16 units wide.
      const Vec2 a = q.transform.apply({0, 0}), b = q.transform.apply({32, 0});
      EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 16.0f, 1e-3f);
    }
  }
}

TEST(ParticleSystem, ColourAndSizeMoveFromStartToFinishOverTheLifespan) {
  auto c = steadyConfig();
  c.maxParticles = 1;
  c.startColor = {1, 1, 1, 1};
  c.finishColor = {0, 0, 0, 0};
  c.startSize = 20;
  c.finishSize = 10;
  auto s = ParticleSystem::createWithConfig(c);
  runFromFirstBirth(*s, 29);  // half its life
  DrawList list;
  s->draw(list, {});
  ASSERT_EQ(list.size(), 1u);
  const auto& q = list.quads()[0];
  // Half way from 1 to 0 is 127.5 on the 0 to 255 scale, so either neighbour is accepted.
  EXPECT_NEAR(q.color.r, 128, 1);
  EXPECT_NEAR(q.color.a, 128, 1);
  const Vec2 a = q.transform.apply({0, 0}), b = q.transform.apply({1, 0});
  // Without a texture the quad is one unit wide and the transform carries the size: half way from
  // 20 to 10 is 15.
  EXPECT_NEAR(b.x - a.x, 15.0f, 1e-2f);
}

// The director is one object shared by the whole process, so it is reset before the services are
// installed and again at the end. The destructor body runs before the members go, so the services
// and the folder still exist while the director is being reset.
struct ParticleSceneTest : ::testing::Test {
  svc_test::TempDir assets;
  engine::HeadlessServices services;
  svc_test::LogCapture log;
  ParticleSceneTest() {
    Director::reset();
    services.install(assets.path().string());
  }
  ~ParticleSceneTest() override { Director::reset(); }
};

TEST_F(ParticleSceneTest, RunsInItsNodeSpaceAndRecordsWhereItWasPlaced) {
  auto scene = engine::Scene::create();
  auto system = ParticleSystem::createWithConfig(steadyConfig(), "yanhua.plist");
  system->setPosition(300, 200);
  system->setScale(2.0f);
  // The scene takes ownership of the system. The plain pointer stays usable because the director
  // then holds the scene for the rest of the test.
  ParticleSystem* s = scene->addChild(std::move(system), 100);
  Director::get().runWithScene(std::move(scene));
  for (int i = 0; i < 30; ++i) Director::get().tick(kFrame);
  EXPECT_GT(s->getParticleCount(), 5);  // updated by the director

  auto events = Director::get().events().ofType("particles");
  // One event for 30 frames: the system is recorded when it enters the scene, with its position at
  // that time, and not again at each tick.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["file"], "yanhua.plist");
  EXPECT_EQ(events[0]["x"], 300);
  EXPECT_EQ(events[0]["y"], 200);

  // Still motionless particles sit on the emitter, wherever it moves.
  s->setPosition(10, 20);
  DrawList list;
  Director::get().buildDrawList(Director::get().getRunningScene(), list);
  ASSERT_EQ(int(list.size()), s->getParticleCount());
  for (const auto& q : list.quads()) {
    const Vec2 centre = q.transform.apply({q.size.width / 2, q.size.height / 2});
    EXPECT_NEAR(centre.x, 10, 1e-3);
    EXPECT_NEAR(centre.y, 20, 1e-3);
    // The node's scale carries over to the particles: 8 units at scale 2.
    const Vec2 a = q.transform.apply({0, 0}), b = q.transform.apply({q.size.width, 0});
    EXPECT_NEAR(b.x - a.x, 16, 1e-3);
  }
}

TEST_F(ParticleSceneTest, VarianceNeverDrawsOnTheGamesRandomSource) {
  auto c = steadyConfig();
  c.angleVariance = 180;
  c.speed = 50;
  c.speedVariance = 20;
  c.sourcePositionVariance = {10, 10};
  auto scene = engine::Scene::create();
  scene->addChild(ParticleSystem::createWithConfig(c, "ring.plist"));
  // Queued before the scene starts, so a draw made on entering the scene would be noticed as well
  // as one made during a tick.
  Director::get().random().queue({11, 22});
  Director::get().runWithScene(std::move(scene));
  for (int i = 0; i < 60; ++i) Director::get().tick(kFrame);
  EXPECT_EQ(Director::get().random().queued(), 2u);
  EXPECT_EQ(Director::get().random().next(), 11u);
}

TEST_F(ParticleSceneTest, CreateFromAFileOrAnEmptySystemForAMissingOne) {
  svc_test::writeFile(assets.file("dress.plist"),
                      std::string("<plist><dict><key>maxParticles</key><integer>30</integer>"
                                  "<key>particleLifespan</key><real>0.5</real>"
                                  "<key>textureFileName</key><string>spark.png</string></dict></plist>"));
  svc_test::writeFile(assets.file("spark.png"), svc_test::pngHeader(20, 20));
  auto loaded = ParticleSystem::create("dress.plist");
  EXPECT_EQ(loaded->getFile(), "dress.plist");
  EXPECT_EQ(loaded->getConfig().maxParticles, 30);
  ASSERT_NE(loaded->getConfig().texture, nullptr);
  EXPECT_EQ(loaded->getConfig().texture->width(), 20);
  EXPECT_EQ(log.count(), 0u);

  // Both a missing file and a name with a path give a system that is finished from the start and
  // emits nothing when updated. It still reports the name it was asked for.
  for (const char* bad : {"missing.plist", "../dress.plist"}) {
    SCOPED_TRACE(bad);
    log.clear();
    auto empty = ParticleSystem::create(bad);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(empty->isFinished());
    empty->update(1.0f);
    EXPECT_EQ(empty->getParticleCount(), 0);
    EXPECT_EQ(empty->getFile(), bad);
  }
}

}  // namespace
