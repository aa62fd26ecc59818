#include "game/screens/level_screen.h"

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/menu_button.h"
#include "game/parts/train_drawing.h"
#include "game/shell/admob_helper.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

PLUMTODDLE_REGISTER_SCENE(Level_Screen);

namespace {

struct EnginePlace {
  double x, y;           // design units
  float riderX, riderY;  // the character, in the engine's own coordinates
};
constexpr EnginePlace kEnginePlace[Level_Screen::kEngines + 1] = {
    {0, 0, 0, 0},
    {218.484116, 600.693176, 215, 240},
    {826.483826, 600.684998, 219, 240},
    {502, 330.187531, 215, 237},
};

}  // namespace

std::unique_ptr<engine::Scene> Level_Screen::createScene() { return createSceneWith<Level_Screen>(); }

bool Level_Screen::init() {
  if (!Layer::init()) return false;

  // Every visit starts a new play from stage 1 with an empty, uncoloured train.
  level_stack = 1;
  level_no = 1;
  is_trainview_complete = false;
  keys::removeTrainToys();

  background_ = addChild(windowScaledSprite("Level_Screen_Bg.jpeg", 512, 384), 0);

  for (int i = 1; i <= kEngines; ++i) {
    auto body = engine::Sprite::create("Level_Screen_Engine_" + std::to_string(i) + ".png");
    body->setScale(static_cast<float>(0.8 * scaleX()), static_cast<float>(0.8 * scaleY()));
    body->setPosition(designPoint(kEnginePlace[i].x, kEnginePlace[i].y));
    body->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(0.5), engine::JumpBy::create(1.0, {0, 0}, 10.0f, 3))));
    engines_[i] = addChild(std::move(body), 100);
  }
  create_character_1(0);
  create_character_2(0);
  create_character_3(0);

  const MenuButton home = placeMenuButton(*this, "Setting_Home.png", 100.303284, 687.69812,
                                          [this](engine::Node* sender) { home_clicked(sender); });
  home_ = home.item;
  home_menu_ = home.menu;

  AdmobHelper::SET_GAME_ANALITICS_DATA(scenes::Level_Screen, "init()", 1);

  // The screen before may have left input off.
  enablePlayInput(*this);
  return true;
}

void Level_Screen::create_character_1(float) { createCharacter(1); }
void Level_Screen::create_character_2(float) { createCharacter(2); }
void Level_Screen::create_character_3(float) { createCharacter(3); }

void Level_Screen::createCharacter(int i) {
  // One short look at frame 1, then frame 2 for the rest of the second.
  static constexpr int kLook[] = {1, 2, 2, 2, 2};
  auto rider = train_drawing::makeCharacter(i, kLook);
  rider->setPosition(kEnginePlace[i].riderX, kEnginePlace[i].riderY);
  characters_[i] = engines_[i]->addChild(std::move(rider));
}

bool Level_Screen::onTouchBegan(const engine::Touch& touch) {
  // Every engine under the finger is handled, in engine order: where two
  // overlap, the higher number is the one that rides and the later hub
  // request is the one shown.
  for (int i = 1; i <= kEngines; ++i) {
    if (!engines_[i]->getBoundingBox().containsPoint(touch.location)) continue;
    celebration_.point = engines_[i]->getPosition();
    partice(0);
    // Off until the train hub's set-up switches it on again.
    engine::Director::get().setInputEnabled(false);
    Character_no = i;
    openScene(scenes::Train_view);
  }
  return true;
}

void Level_Screen::onTouchMoved(const engine::Touch&) {}
void Level_Screen::onTouchEnded(const engine::Touch&) {}

void Level_Screen::home_clicked(engine::Node*) {
  // Not gated on the sound setting: with sound off the effect volume is 0.
  playEffectOnce("Tap.mp3");
  openScene(scenes::Main_Screen, engine::TransitionType::Radial, 1.0);
}

void Level_Screen::onKeyReleased(int keyCode) {
  if (keyCode != engine::KEY_BACK) return;
  openScene(scenes::Main_Screen, engine::TransitionType::Fade, 0.3);
}

void Level_Screen::partice(float) { celebration_.run(*this); }

}  // namespace plumtoddle
