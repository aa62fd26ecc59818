/*
 * Builds a jump whose offset is given in design units, and the press effect made of two such
 * jumps.
 */
#include "game/parts/wobble.h"

#include "engine/actions.h"
#include "game/parts/design_units.h"

namespace plumtoddle {

std::unique_ptr<engine::Action> designJump(double duration, double dx, double dy, float height, int jumps) {
  return engine::JumpBy::create(duration, designPoint(dx, dy), height, jumps);
}

std::unique_ptr<engine::Action> pressWobble() {
  // The offsets +10 and -10 cancel, so the item ends where it started.
  return engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(0.5, averageScaleTimes(0.95)), designJump(0.5, 0, 10, 10, 1)),
      designJump(0.5, 0, -10, -10, 3));
}

}  // namespace plumtoddle
