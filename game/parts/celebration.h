// The celebration that greets every success: particles at the celebration
// point, a glitter sound and a spoken praise word. Every celebrating layer
// holds one Celebration and calls it from its `partice`.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Layer;
class ParticleSystem;
}  // namespace engine

namespace plumtoddle {

struct Celebration {
  engine::Vec2 point;                               // set by the caller just before run()
  engine::ParticleSystem* lastParticles = nullptr;  // not owned

  // Stops all effects, plays the glitter, adds a random particle system to
  // `layer` at z-order 100 and plays a random praise voice.
  void run(engine::Layer& layer);
};

}  // namespace plumtoddle
