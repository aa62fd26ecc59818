/*
 * Builds a popup of language buttons over a dark, full-window button and sends their touches to
 * one handler. init() creates the background with its sliding panel, the close button and the
 * language buttons, each with a tag by which Button_TouchMethod() tells them apart. A language tag
 * is stored as a language number and the title screen is opened anew, so that its set-up reads the
 * choice; the close tag only moves the layer away. The raw pointers kept as members own nothing,
 * as the nodes belong to their parents.
 */
#include "game/screens/language_selection.h"

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/shell/admob_helper.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

// Button tag i shows language i + 1 at this place (design units).
// Four rows, evenly spaced from 650 down to 180.
constexpr double kButtonPlace[LanguageSelection::kLanguages][2] = {{310, 650},     {510, 650},     {710, 650},      //
                                                                   {310, 493.333}, {510, 493.333}, {710, 493.333},  //
                                                                   {310, 336.667}, {510, 336.667}, {710, 336.667},  //
                                                                   {310, 180},     {510, 180}};

}  // namespace

std::unique_ptr<LanguageSelection> LanguageSelection::create() { return createLayerWith<LanguageSelection>(); }

std::unique_ptr<engine::MenuItemImage> LanguageSelection::makeButton(const std::string& picture, int tag) {
  // One picture serves as both the normal and the selected image. The callback holds a bare this,
  // so the item must not outlive the popup.
  auto item =
      engine::MenuItemImage::create(picture, picture, [this](engine::Node* sender) { Button_TouchMethod(sender); });
  item->setTag(tag);
  return item;
}

bool LanguageSelection::init() {
  if (!Layer::init()) return false;
  // The title screen may have switched input off for one of its animations.
  engine::Director::get().setInputEnabled(true);

  win_size_ = engine::Director::get().getWinSize();
  // Design space is 1024 x 768. A 2048 x 1152 window gives scales of 2 and 1.5 and an average of
  // 1.75, which the buttons use to keep their proportions.
  scale_x_ = win_size_.width / 1024.0f;
  scale_y_ = win_size_.height / 768.0f;
  const double average = (scale_x_ + scale_y_) * 0.5;

  // The dark background is itself a button, so that it takes every touch
  // that no other button of the popup takes.
  auto background = makeButton("black_bg.jpeg", kBackgroundTag);
  background->setScale(scale_x_, scale_y_);
  // Taken before the move below, which leaves the local pointer empty.
  background_ = background.get();
  auto panel = engine::Sprite::create("popup.png");
  const auto size = background->getContentSize();
  // The panel becomes a child of the background, so this centre is in the background picture's own
  // units, not in design units.
  const engine::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
  panel->setPosition(centre.x - 500.0f, centre.y);
  panel->runAction(engine::MoveTo::create(1.0, centre));
  background->addChild(std::move(panel));
  auto backgroundMenu = engine::Menu::createWithItem(std::move(background));
  backgroundMenu->setPosition(win_size_.width * 0.5f, win_size_.height * 0.5f);
  background_menu_ = addChild(std::move(backgroundMenu), 0);

  auto close = makeButton("PopUp_Close.png", kCloseTag);
  close->setScale(static_cast<float>(average));
  close_ = close.get();
  auto closeMenu = engine::Menu::createWithItem(std::move(close));
  closeMenu->setPosition(designPoint(-815, 725));
  closeMenu->setVisible(false);
  // The button slides in unseen for 1 s, waits another and appears 2 s after the start.
  closeMenu->runAction(engine::Sequence::create(engine::MoveTo::create(1.0, designPoint(815, 725)),
                                                engine::DelayTime::create(1.0), engine::Show::create()));
  close_menu_ = addChild(std::move(closeMenu), 0);

  for (int i = 0; i < kLanguages; ++i) {
    auto item = makeButton("Language_" + std::to_string(i + 1) + ".png", i);
    item->setScale(static_cast<float>(average * 0.6));
    item->setVisible(false);
    item->runAction(engine::Sequence::create(engine::DelayTime::create(1.0), engine::Show::create()));
    // Runs beside the delayed Show above. With an average of 1.75 the button pulses between 1.05
    // and 0.875.
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.0, static_cast<float>(average * 0.6)),
                                 engine::ScaleTo::create(1.0, static_cast<float>(average * 0.5)))));
    languages_[i] = item.get();
    auto menu = engine::Menu::createWithItem(std::move(item));
    menu->setPosition(designPoint(kButtonPlace[i][0], kButtonPlace[i][1]));
    language_menus_[i] = addChild(std::move(menu), 0);
  }

  AdmobHelper::SET_GAME_ANALITICS_DATA(scenes::LanguageSelection, "init()", 1);
  return true;
}

void LanguageSelection::Button_TouchMethod(engine::Node* sender) {
  if (!sender) return;
  const int tag = sender->getTag();
  playClickSound();

  // The background's tag, 1000, matches neither branch, so touching it only plays the click.
  if (tag == kCloseTag) {
    // Out of sight and out of reach; it stays a child until the title
    // screen is replaced.
    setPosition(kAwayPosition);
  } else if (tag >= 0 && tag < kLanguages) {
    // Tags 0 to 10 become language numbers 1 to 11. The store is written before the scene opens
    // because Main_Screen::init() reads this key.
    auto& store = engine::Director::get().store();
    store.setInt(keys::kSetLanguage, tag + 1);
    store.flush();
    openScene(scenes::Main_Screen);
  }
}

}  // namespace plumtoddle
