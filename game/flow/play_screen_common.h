// Pieces the play screens share: the train hub, every mini-game and the
// board. Written once here so the hub and the mini-game frame agree on them.
#pragma once

#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace plumtoddle {

// A button of one picture (normal and pressed) at average scale, alone in a
// menu at the design point (x, y), z-order 500: the level, home and side
// buttons of every screen.
struct MenuButton {
  engine::MenuItemImage* item = nullptr;
  engine::Menu* menu = nullptr;
};
MenuButton placeMenuButton(engine::Layer& layer, const std::string& picture, double x, double y,
                           engine::MenuItemImage::Handler onClick);

// The level button: "Setting_Menu.png" at (80.303284, 687.69812).
MenuButton placeLevelButton(engine::Layer& layer, engine::MenuItemImage::Handler onClick);

// The level button's effect: click sound, then the character select screen
// through a clockwise radial transition of 1.0 s.
void leaveByLevelButton();
// The back key's effect (key code 6 only): the character select screen
// through a fade of 0.3 s, without a sound. Other keys do nothing.
void leaveByBackKey(int keyCode);

// The invisible "Setting_Rate-Us.png" at half the window scale, at the design
// point (x, y): the hit marker and drop targets of the hub, the mini-games'
// probe. Its size is the drop tolerance.
std::unique_ptr<engine::Sprite> hiddenProbe(double x, double y);

// The input wiring of a screen's set-up (the play screens, the dispatcher and
// the character select screen): its touch listener (not swallowing), the back
// key, and input dispatch on, since the scene before may have left it off.
void enablePlayInput(engine::Layer& layer);

// A jump by (dx, dy) design units (the height is not scaled).
std::unique_ptr<engine::Action> designJump(double duration, double dx, double dy, float height, int jumps);

// The press wobble: for 0.5 s together a scale to average * 0.95 and a hop of
// 10 units; then three small hops back down in 0.5 s. The item keeps the
// smaller scale. (The hub's palette, the board's offered toys, wobble B.)
std::unique_ptr<engine::Action> pressWobble();

// The parking place of a hidden drag picture, far off screen (unscaled).
inline constexpr engine::Vec2 kParkedOffScreen{12313.0f, 3113131.0f};

}  // namespace plumtoddle
