/*
 * Builds one-button menus on a layer and holds the shared ways back to the level screen. The
 * button functions only place the picture and store the caller's handler, so a screen must itself
 * route its button and its back key to the leaving functions.
 */
#include "game/parts/menu_button.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

MenuButton placeMenuButton(engine::Layer& layer, const std::string& picture, double x, double y,
                           engine::MenuItemImage::Handler onClick) {
  MenuButton button;
  auto item = engine::MenuItemImage::create(picture, picture, std::move(onClick));
  item->setScale(averageScale());
  // The raw pointer is taken before the move, which empties the unique_ptr. Both pointers in the
  // result are borrowed: the item belongs to the menu and the menu to the layer.
  button.item = item.get();
  auto menu = engine::Menu::createWithItem(std::move(item));
  menu->setPosition(designPoint(x, y));
  button.menu = layer.addChild(std::move(menu), 500);
  return button;
}

MenuButton placeLevelButton(engine::Layer& layer, engine::MenuItemImage::Handler onClick) {
  return placeMenuButton(layer, "Setting_Menu.png", 80.303284, 687.69812, std::move(onClick));
}

void leaveByLevelButton() {
  playClickSound();
  openScene(scenes::Level_Screen, engine::TransitionType::Radial, 1.0);
}

void leaveByBackKey(int keyCode) {
  if (keyCode != engine::KEY_BACK) return;
  openScene(scenes::Level_Screen, engine::TransitionType::Fade, 0.3);
}

void enablePlayInput(engine::Layer& layer) {
  layer.setTouchEnabled(true, /*swallow=*/false);
  layer.setKeypadEnabled(true);
  layer.setKeyboardEnabled(true);
  // This switch belongs to the director, not to the layer, so it acts beyond this one screen.
  engine::Director::get().setInputEnabled(true);
}

}  // namespace plumtoddle
