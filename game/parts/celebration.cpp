#include "game/parts/celebration.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

// The ring is listed twice: it comes twice as often as each other burst.
constexpr const char* kParticleFiles[] = {"yanhua.plist", "dress.plist", "ExplodingRing.plist", "ExplodingRing.plist",
                                          "Tool_Completion.plist"};
constexpr const char* kPraiseVoices[] = {"Fantastic!.mp3", "good.mp3",  "I like it.mp3", "nice.mp3",
                                         "nice1.mp3",      "ohwow.mp3", "Perfect.mp3"};

template <class T, size_t N>
const T& pick(const T (&table)[N]) {
  return table[engine::Director::get().random().next() % N];
}

}  // namespace

void Celebration::run(engine::Layer& layer) {
  engine::Director::get().audio().stopAllEffects();
  if (keys::isMusicOn()) playEffectOnce("spa_glitter.mp3");

  auto particles = engine::ParticleSystem::create(pick(kParticleFiles));
  particles->setScale(scaleX(), scaleY());
  particles->setPosition(point);
  lastParticles = layer.addChild(std::move(particles), 100);

  // The voice is drawn only when it is played, after the burst's draw.
  if (keys::isMusicOn()) playVoiceOnce(pick(kPraiseVoices));
}

}  // namespace plumtoddle
