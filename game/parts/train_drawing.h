// The drawing of the toy train that the title screen and the train hub both
// show: where each part sits, how each part is made and how it moves, and the
// animated characters (who also ride the character select screen's engines).
// Each screen adds the parts in its own order, with its own drive-in time and
// character place, so every number of the train's layout is written here once.
#pragma once

#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace plumtoddle::train_drawing {

// ---- the carrier
// The transparent full-window layer that carries the train parts, standing
// in place at (0, 0).
std::unique_ptr<engine::ColorLayer> makeContainer();
// Puts the carrier at (1100, 0), off to the right, and drives it to (0, 0)
// in `seconds`.
void driveIn(engine::Node& container, double seconds);

// ---- parts, placed at their final position and window-scaled; wagon k = 1..4
std::unique_ptr<engine::Sprite> makeTrack();
// The engine with its animated wheel as child.
std::unique_ptr<engine::Sprite> makeEngine(engine::Sprite** wheel = nullptr);
std::unique_ptr<engine::Sprite> makeJoint(int k);
// Scaled 0.97 by 1.1 of the window scale.
std::unique_ptr<engine::Sprite> makeWindow(int k);
// A white wagon.
std::unique_ptr<engine::Sprite> makeWagon(int k);
std::unique_ptr<engine::Sprite> makeSmallWheel(int k);
// The hidden toy riding in wagon k: the white wagon picture at half the
// window scale until a toy's picture is set.
std::unique_ptr<engine::Sprite> makeToy(int k);
// The hidden drop target where wagon k stands once the train has arrived.
std::unique_ptr<engine::Sprite> makeDropTarget(int k);

// "TrainView_Color_Wagon_<colour>.png"
std::string colourWagonPicture(int colour);

// ---- characters
// The five idle frames, in the order a rider plays them.
inline constexpr int kCharacterIdle[] = {1, 2, 3, 4, 5};
// The character's sprite on frame 1, running through its frames
// "CHARACTER_<character>_Anim_<frame>.png" in the order of `frames`, 0.2 s
// each, forever.
std::unique_ptr<engine::Sprite> makeCharacter(int character, std::span<const int> frames = kCharacterIdle);
// The rider's cheer with a praise word: its frames
// "CHARACTER_<character>_Cheer_<frame>.png" in the order of kCheer, then its
// idle loop again. It lasts kCheerSeconds, inside the right answer's 1.0 s.
inline constexpr int kCheer[] = {1, 2, 1, 2, 3, 3};
inline constexpr double kCheerFrameSeconds = 0.15;
inline constexpr double kCheerSeconds = kCheerFrameSeconds * std::size(kCheer);
void cheer(engine::Sprite& rider, int character);

}  // namespace plumtoddle::train_drawing
