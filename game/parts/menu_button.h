// The one-picture menu button of every screen (level, home and side buttons),
// the level button and where it and the back key lead, and the input wiring of
// a play screen's set-up.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/menu.h"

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

// The input wiring of a screen's set-up (the play screens, the dispatcher and
// the character select screen): its touch listener (not swallowing), the back
// key, and input dispatch on, since the scene before may have left it off.
void enablePlayInput(engine::Layer& layer);

}  // namespace plumtoddle
