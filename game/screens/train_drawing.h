// The drawing of the toy train that the title screen and the train hub both
// show: where each part sits and how each part is made. Each screen adds the
// parts in its own order, with its own drive-in time and character, so only
// the pieces that are truly the same live here.
#pragma once

#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace plumtoddle::train_drawing {

// ---- layout in design units (the container's coordinates for the train parts)
engine::Vec2 trackPosition();
engine::Vec2 enginePosition();
// In the engine's own coordinates, not scaled.
engine::Vec2 engineWheelPosition();
// Wagon k = 1..4.
engine::Vec2 jointPosition(int k);
engine::Vec2 windowPosition(int k);
engine::Vec2 wagonPosition(int k);  // also where the toy in that wagon rides
engine::Vec2 smallWheelPosition(int k);

// ---- parts, placed at their final position and window-scaled
std::unique_ptr<engine::Sprite> makeTrack();
// The transparent full-window carrier, placed at (1100, 0) and driving to
// (0, 0) in `driveInSeconds` (0 puts it in place at once).
std::unique_ptr<engine::ColorLayer> makeContainer(double driveInSeconds);
// The engine with its animated wheel as child.
std::unique_ptr<engine::Sprite> makeEngine(engine::Sprite** wheel = nullptr);
std::unique_ptr<engine::Sprite> makeJoint(int k);
// Scaled 0.97 by 1.1 of the window scale.
std::unique_ptr<engine::Sprite> makeWindow(int k);
// A white wagon.
std::unique_ptr<engine::Sprite> makeWagon(int k);
std::unique_ptr<engine::Sprite> makeSmallWheel(int k);

// "TrainView_Color_Wagon_<colour>.png"
std::string colourWagonPicture(int colour);

// ---- characters
// "CHARACTER_<character>_Anim_<frame>.png"
std::string characterFrame(int character, int frame);
// The five idle frames of a character, 0.2 s each, forever.
std::unique_ptr<engine::Action> characterIdle(int character);

}  // namespace plumtoddle::train_drawing
