/*
 * Simulates a particle emitter and draws each living particle as one quad. A ParticleConfig enters
 * through create or createWithConfig, and onEnter asks for the per-frame update, which first emits
 * what is due and then ages, moves or removes particles. emit rolls the random values once at
 * birth and stores changes per second, so advance only adds rate times dt. Positions stay relative
 * to the emitter until draw applies the world transform. Clearing active_ stops emission only;
 * living particles run out their time.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/event_recorder.h"
#include "engine/json_number.h"
#include "engine/particle_loader.h"
#include "engine/services.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
float radians(float degrees) { return degrees * kPi / 180.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F clamped(Color4F c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

// Clamping comes first so that the cast cannot wrap; 0.5 gives 127.5 and rounds to 128.
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

// translate(p) * rotate(clockwise degrees) * scale(s) * translate(-half)
AffineTransform particleTransform(Vec2 p, float degrees, float s, Size half) {
  // With y pointing up, the negative sine in t.b makes positive angles clockwise: at 90 degrees
  // the point (1, 0) goes to (0, -s).
  const float r = radians(degrees), c = std::cos(r), sn = std::sin(r);
  AffineTransform t;
  t.a = c * s;
  t.b = -sn * s;
  t.c = sn * s;
  t.d = c * s;
  // Chosen so that the middle of the quad, `half`, lands exactly on p after rotation and scaling.
  t.tx = p.x - (t.a * half.width + t.c * half.height);
  t.ty = p.y - (t.b * half.width + t.d * half.height);
  return t;
}

}  // namespace

// The rate that keeps about maxParticles alive: 100 particles living 2 seconds need 50 per second.
// A result of 0 means no emission and spares update a division by zero.
float ParticleConfig::emissionRate() const {
  return lifespan > 0.0f && maxParticles > 0 ? float(maxParticles) / lifespan : 0.0f;
}

// Never returns null. A file that fails to load gives a switched-off system with default settings,
// so callers can add it to the scene as usual.
std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  if (auto config = loadParticleFile(file)) return createWithConfig(std::move(*config), file);
  auto empty = createWithConfig(ParticleConfig{}, file);
  empty->active_ = false;
  return empty;
}

std::unique_ptr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config, std::string file) {
  auto system = std::make_unique<ParticleSystem>();
  // Repeated here because a config need not come from the loader, which has its own cap.
  config.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticles);
  system->config_ = std::move(config);
  system->file_ = std::move(file);
  // The generator needs a state from 1 to 2147483646, and the remainder plus one gives just that
  // range: id 5 seeds with 6. The same id and the same calls repeat the same particles.
  system->rng_.seed(static_cast<std::minstd_rand::result_type>(system->id() % 2147483646u + 1u));
  // Only the first allocation is limited to 1024 entries; the vector still grows to maxParticles
  // when needed.
  system->particles_.reserve(size_t(std::min(system->config_.maxParticles, 1024)));
  return system;
}

// Restarts emission and its clock but leaves the living particles in place.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0.0f;
  emitCounter_ = 0.0f;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  setNeedsUpdate(true);
  // Recorded once per system, even if it leaves and enters a scene again. The position is the one
  // held at the first entry, so set it before adding to a running node.
  if (!recorded_) {
    recorded_ = true;
    Director::get().events().record(
        {{"type", "particles"}, {"file", file_}, {"x", jsonFloat(getPositionX())}, {"y", jsonFloat(getPositionY())}});
  }
}

// Maps the generator's range evenly onto -1 to 1. Each call advances the generator, so adding or
// reordering calls changes all later particles.
float ParticleSystem::spread() { return float(rng_() - rng_.min()) / float(rng_.max() - rng_.min()) * 2.0f - 1.0f; }

void ParticleSystem::emit() {
  const ParticleConfig& c = config_;
  Particle p;
  // A variance larger than the lifespan can make the sum negative; such a particle gets zero life
  // and is removed in the same update.
  p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * spread());
  // Where the particle starts relative to the emitter.
  p.startPos = {c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread()};
  p.pos = p.startPos;
  // A particle that is born dead changes nothing over its (zero) life.
  const float inv = p.timeToLive > 0.0f ? 1.0f / p.timeToLive : 0.0f;

  const Color4F start =
      clamped({c.startColor.r + c.startColorVariance.r * spread(), c.startColor.g + c.startColorVariance.g * spread(),
               c.startColor.b + c.startColorVariance.b * spread(), c.startColor.a + c.startColorVariance.a * spread()});
  const Color4F end = clamped(
      {c.finishColor.r + c.finishColorVariance.r * spread(), c.finishColor.g + c.finishColorVariance.g * spread(),
       c.finishColor.b + c.finishColorVariance.b * spread(), c.finishColor.a + c.finishColorVariance.a * spread()});
  p.color = start;
  // Both ends are clamped beforehand, so the colour stays in range on the way. Red from 1 to 0
  // over 2 seconds gives -0.5 per second.
  p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv, (end.a - start.a) * inv};

  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
  // A finish size of -1 means that no end size is set: none is rolled and deltaSize keeps its
  // initial value.
  if (c.finishSize != -1.0f) {
    const float endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
    p.deltaSize = (endSize - p.size) * inv;
  }

  p.rotation = c.startSpin + c.startSpinVariance * spread();
  const float endSpin = c.endSpin + c.endSpinVariance * spread();
  p.deltaRotation = (endSpin - p.rotation) * inv;

  const float a = radians(c.angle + c.angleVariance * spread());
  if (c.mode == EmitterMode::Gravity) {
    const float speed = c.speed + c.speedVariance * spread();
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = c.radialAcceleration + c.radialAccelVariance * spread();
    p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * spread();
  } else {
    const float startRadius = c.maxRadius + c.maxRadiusVariance * spread();
    const float endRadius = c.minRadius + c.minRadiusVariance * spread();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) * inv;
    p.angle = a;
    // Holds radians per second despite its name, because advance adds it to p.angle, which is in
    // radians.
    p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * spread());
    // The minus signs put angle 0 to the left of the emitter, at (-radius, 0). advance must use
    // the same formula, or particles would jump after their first frame.
    p.pos = p.startPos + Vec2(-std::cos(a) * p.radius, -std::sin(a) * p.radius);
  }
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
  const ParticleConfig& c = config_;
  if (c.mode == EmitterMode::Gravity) {
    // Radial acceleration points away from the emitter, tangential at a
    // right angle to it (counter-clockwise).
    Vec2 radial;
    // Exactly at the emitter there is no outward direction; the test avoids dividing by zero.
    const float len = std::hypot(p.pos.x, p.pos.y);
    if (len > 0.0f) radial = p.pos * (1.0f / len);
    const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
    const Vec2 accel = radial * p.radialAccel + tangential + c.gravity;
    // Velocity is updated before position, so the acceleration already acts within this step.
    p.dir = p.dir + accel * dt;
    p.pos = p.pos + p.dir * dt;
  } else {
    // Circles round the emitter, the radius going from max to min radius;
    // the source position variance offset (startPos) is kept.
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = p.startPos + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
  }
  p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
             p.color.a + p.deltaColor.a * dt};
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
  // The negated comparison also catches NaN. An infinite step would keep the emission loop's
  // counter above the interval for ever.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  const float rate = config_.emissionRate();
  if (active_ && rate > 0.0f) {
    // With 50 particles per second the interval is 0.02; a step of 0.05 emits two and carries 0.01
    // over to the next update.
    const float interval = 1.0f / rate;
    if (getParticleCount() < config_.maxParticles) emitCounter_ += dt;
    while (getParticleCount() < config_.maxParticles && emitCounter_ > interval) {
      emit();
      emitCounter_ -= interval;
    }
    // Nothing accumulates while the system is full.
    if (getParticleCount() >= config_.maxParticles) emitCounter_ = std::min(emitCounter_, interval);
  }
  if (active_) {
    // Counted after emission, so the update in which the duration runs out still emits its share.
    elapsed_ += dt;
    if (config_.duration >= 0.0f && elapsed_ >= config_.duration) active_ = false;
  }

  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    // New particles are aged by the full step too. After a removal i stays put, because the
    // particle moved in from the back has not been handled yet.
    p.timeToLive -= dt;
    if (p.timeToLive > 0.0f) {
      advance(p, dt);
      ++i;
    } else {
      // Order does not matter for additive or equally-faded particles.
      particles_[i] = particles_.back();
      particles_.pop_back();
    }
  }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& world) const {
  const Texture* texture = config_.texture.get();
  // Without a usable texture a 1 x 1 quad is used, which also keeps the division by base.width
  // valid.
  const Size base = texture && texture->width() > 0 && texture->height() > 0 ? texture->size() : Size(1, 1);
  const Size half(base.width / 2, base.height / 2);
  const BlendMode blend = config_.blendFuncDestination == 1 ? BlendMode::Additive : BlendMode::Normal;
  const float opacity = float(getOpacity()) / 255.0f;
  for (const Particle& p : particles_) {
    DrawQuad q;
    q.texture = texture;
    q.size = base;
    // The particle's size is its width, and the height follows the picture: size 32 with a 64 x 32
    // texture scales by 0.5 to 32 x 16.
    q.transform = world * particleTransform(p.pos, p.rotation, p.size / base.width, half);
    // The node's opacity affects alpha alone; the colour channels are not multiplied by it.
    q.color = {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a * opacity)};
    q.blend = blend;
    list.add(q);
  }
}

}  // namespace engine
