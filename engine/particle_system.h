// Particle systems: the emitter model of the common particle-designer
// property-list format and a node that runs it.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

class Texture;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Everything a .plist describes. Values are the file's; angles in degrees,
// times in seconds, sizes in units, colours 0..1.
struct ParticleConfig {
  EmitterMode mode = EmitterMode::Gravity;
  int maxParticles = 0;
  float duration = -1.0f;  // -1: emits forever
  float lifespan = 1.0f, lifespanVariance = 0.0f;
  float angle = 90.0f, angleVariance = 0.0f;
  Vec2 sourcePositionVariance;
  float startSize = 10.0f, startSizeVariance = 0.0f;
  float finishSize = -1.0f, finishSizeVariance = 0.0f;  // -1: same as start
  float startSpin = 0.0f, startSpinVariance = 0.0f;
  float endSpin = 0.0f, endSpinVariance = 0.0f;
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
  // gravity mode
  Vec2 gravity;
  float speed = 0.0f, speedVariance = 0.0f;
  float radialAcceleration = 0.0f, radialAccelVariance = 0.0f;
  float tangentialAcceleration = 0.0f, tangentialAccelVariance = 0.0f;
  // radius mode
  float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
  float minRadius = 0.0f, minRadiusVariance = 0.0f;
  float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;
  // blending: GL blend factors as the file gives them
  int blendFuncSource = 770;     // GL_SRC_ALPHA
  int blendFuncDestination = 1;  // GL_ONE (additive)
  std::string textureFileName;
  std::shared_ptr<Texture> texture;  // resolved by the loader (file or embedded data)
  // Emission rate in particles per second (maxParticles / lifespan).
  float emissionRate() const;
};

// Particles live in the system's node space with the emitter at its origin,
// so moving, scaling or rotating the node carries all of them. The system
// records a "particles" event {file, x, y} the first time it enters a running
// scene: only then is its position (the place of the effect) known.
class ParticleSystem : public Node {
 public:
  // Loads the named asset file; a missing or malformed file gives an empty
  // system (no particles, already finished) and one log line.
  static std::unique_ptr<ParticleSystem> create(const std::string& file);
  static std::unique_ptr<ParticleSystem> createWithConfig(ParticleConfig config, std::string file = {});
  // The largest maxParticles honoured; files asking for more are capped.
  static constexpr int kMaxParticles = 10000;
  std::string_view kind() const override { return "particles"; }

  const std::string& getFile() const { return file_; }
  const ParticleConfig& getConfig() const { return config_; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  // True while emitting (duration not over).
  bool isActive() const { return active_; }
  // Emission over and every particle dead.
  bool isFinished() const { return !active_ && particles_.empty(); }
  // Stops emitting; living particles run out.
  void stopSystem() { active_ = false; }
  // Starts emitting again from the beginning of the duration.
  void resetSystem();

  void onEnter() override;
  void update(float dt) override;
  void draw(DrawList& list, const AffineTransform& world) const override;

 private:
  struct Particle {
    Vec2 pos, startPos, dir;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
  };
  void emit();
  void advance(Particle& p, float dt) const;
  float spread();  // uniform in [-1, 1]

  ParticleConfig config_;
  std::string file_;
  std::vector<Particle> particles_;
  float elapsed_ = 0.0f, emitCounter_ = 0.0f;
  bool active_ = true;
  bool recorded_ = false;
  std::minstd_rand rng_;  // visual variance only; never the game's random source
};

}  // namespace engine
