/*
 * Sets up and runs the title screen: the title picture, the play button, a toy train with a random
 * character, two side buttons and the settings panel. init() builds the nodes, switches input off
 * and starts timers that turn the title, open the panel and switch input on again. After that, a
 * touch on the play button opens the character select screen and one on the title turns it again.
 * The panel is shared through Mainscreen_setting and the character through Character_no, which
 * must be set before the train is built.
 */
#include "game/screens/main_screen.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/store.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/grownup_notice.h"
#include "game/parts/language_title.h"
#include "game/parts/menu_button.h"
#include "game/parts/parental_gate.h"
#include "game/parts/train_drawing.h"
#include "game/parts/translations.h"
#include "game/screens/baby_setting_panel.h"
#include "game/screens/language_selection.h"
#include "game/shell/admob_helper.h"
#include "game/shell/config.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

PLUMTODDLE_REGISTER_SCENE(Main_Screen);

Baby_setting_panel* Mainscreen_setting = nullptr;

namespace {

constexpr double kTrainDriveIn = 3.0;

}  // namespace

std::unique_ptr<engine::Scene> Main_Screen::createScene() { return createSceneWith<Main_Screen>(); }

Main_Screen::~Main_Screen() {
  // A newer title screen may have registered its own panel before this one is destroyed, so the
  // pointer is cleared only while it still names this screen's panel.
  if (Mainscreen_setting == setting_panel_) Mainscreen_setting = nullptr;
}

bool Main_Screen::init() {
  if (!Layer::init()) return false;
  auto& director = engine::Director::get();
  // The voices from here on (praise, counting, questions) speak the language
  // chosen in the popup, else the device's.
  applyGameLanguage();

  if (auto panel = Baby_setting_panel::create()) {
    panel->setPosition(designPoint(840, 600));
    setting_panel_ = addChild(std::move(panel), 100);
  }
  // Assigned even when no panel could be made, so that the pointer does not keep the panel of an
  // earlier title screen.
  Mainscreen_setting = setting_panel_;

  // The remainder 0..2 plus 1 gives a character from 1 to 3: a draw of 7 leaves 1 and picks
  // character 2. This has to precede create_train(), whose rider depends on it.
  Character_no = static_cast<int32_t>(director.random().next() % 3u) + 1;

  background_ = addChild(windowScaledSprite("Complete_toy_Pattern_Bg.jpeg", 512, 384), 0);

  // With nothing stored this is 0. An accepted number goes through IS_LANG_CHANGED(), which reads
  // the store again; otherwise the stored value and the device's language code together decide the
  // picture. Both ways leave the sprite in new_title_.
  const int stored = director.store().getInt(keys::kSetLanguage, 0);
  if (isLanguageNumber(stored))
    IS_LANG_CHANGED(0);
  else
    new_title_ =
        engine::Sprite::create(languageTitlePicture(titleLanguageNumber(stored, director.device().languageCode())));
  new_title_->setPosition(designPoint(512, 630));
  windowScale(*new_title_);
  new_title_->runAction(rockingTitle());
  // The move empties new_title_. From here on title_ is the pointer to use, and turnTitle() and
  // onTouchBegan() rely on it.
  title_ = addChild(std::move(new_title_), 0);

  create_train(0);

  const float average = averageScale();
  auto play = engine::Sprite::create("Setting_Play-Button.png");
  play->setPosition(designPoint(512, 360));
  play->setScale(average);
  // It rocks a little rather than spinning round: a full turn points the
  // triangle left (it reads as "back") for part of every turn.
  play->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::RotateBy::create(0.5, 10.0f),
                                                                         engine::RotateBy::create(1.0, -20.0f),
                                                                         engine::RotateBy::create(0.5, 10.0f))));
  // The pulse runs beside the rocking. The turns of 10, -20 and 10 degrees add up to 0, so
  // repeating them builds up no tilt.
  play->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(1.0, static_cast<float>(average * 0.97)), engine::ScaleTo::create(1.0, average))));
  play_button_ = addChild(std::move(play), 0);

  scheduleOnce([this](float dt) { view_complete_SettingOPEN(dt); }, 0.5f, "view_complete_SettingOPEN");

  language_button_ = addSideButton("Multi_Button.png", 400.310699, &Main_Screen::MultiLang_clicked);
  privacy_button_ = addSideButton("Privacy_Policy.png", 520.310699, &Main_Screen::PrivacyPolicy_clicked);

  // Without swallowing, a touch claimed by this layer can still go on to other listeners.
  setTouchEnabled(true, /*swallow=*/false);

  // Nothing takes input while the title turns and the panel drops open; the
  // back key joins at 1.0 s.
  director.setInputEnabled(false);
  // Counted from the start, turnTitle() switches input off again at 0.5 s, set_keypad_enable()
  // switches it on at 1.0 s, the end of the turn does so at 2.0 s and this action at 3.0 s.
  runAction(engine::Sequence::create(engine::DelayTime::create(3.0),
                                     engine::CallFunc::create([this] { set_touch_enable(); })));
  // The keypad state doubles as a marker: while it is off, onEnterTransitionDidFinish() knows that
  // the 1.0 s timer has not fired and keeps input off.
  setKeypadEnabled(false);
  scheduleOnce([this](float dt) { set_keypad_enable(dt); }, 1.0f, "set_keypad_enable");

  AdmobHelper::SET_GAME_ANALITICS_DATA(scenes::Main_Screen, "init()", 1);
  return true;
}

engine::MenuItemImage* Main_Screen::addSideButton(const char* picture, double y,
                                                  void (Main_Screen::*handler)(engine::Node*)) {
  // The fixed x puts the side buttons in one column. The member pointer is bound to this screen,
  // so the button must not outlive it.
  return placeMenuButton(*this, picture, 80.303284, y,
                         [this, handler](engine::Node* sender) { (this->*handler)(sender); })
      .item;
}

void Main_Screen::IS_LANG_CHANGED(float) {
  const int stored = engine::Director::get().store().getInt(keys::kSetLanguage, 0);
  // The stored number must be a valid language; init() checks that before calling.
  new_title_ = engine::Sprite::create(languageTitlePicture(stored));
}

void Main_Screen::create_train(float) {
  namespace td = train_drawing;
  track_ = addChild(td::makeTrack(), 0);
  auto container = td::makeContainer();
  // Once is_trainview_complete is set, the drive-in time is 0 instead of 3.
  td::driveIn(*container, is_trainview_complete ? 0.0 : kTrainDriveIn);
  train_container_ = addChild(std::move(container), 100);
  engine_ = train_container_->addChild(td::makeEngine(&engine_wheel_));
  for (int k = 1; k <= 4; ++k) {
    joints_[k] = train_container_->addChild(td::makeJoint(k));
    windows_[k] = train_container_->addChild(td::makeWindow(k));
    wagons_[k] = train_container_->addChild(td::makeWagon(k));
    small_wheels_[k] = train_container_->addChild(td::makeSmallWheel(k));
  }
  // The title train is always shown in the four colours of its own.
  for (int k = 1; k <= 4; ++k) wagons_[k]->setTexture(td::colourWagonPicture(k));
  create_character(0);
}

void Main_Screen::create_character(float) {
  // The rider is a child of the engine: its position is in the engine's coordinates and it travels
  // with the train. engine_ must therefore be set first, as create_train() does.
  auto rider = train_drawing::makeCharacter(Character_no);
  if (Character_no == 3)
    rider->setPosition(140.0f, 189.0f);
  else
    rider->setPosition(142.0f, 187.0f);
  character_ = engine_->addChild(std::move(rider));
}

void Main_Screen::view_complete_SettingOPEN(float) {
  turnTitle();
  // Opens the panel by the same path as a click on its settings button. The isOpen() test leaves a
  // panel alone that is already open.
  if (Mainscreen_setting && !Mainscreen_setting->isOpen())
    Mainscreen_setting->panel_clicked(Mainscreen_setting->settingsButton());
}

void Main_Screen::turnTitle() {
  // Input stays off for 1.5 s, longer than the 1 s turn, so that a second touch does not start
  // another turn on top of this one.
  engine::Director::get().setInputEnabled(false);
  title_->runAction(engine::RotateBy::create(1.0, 360.0f));
  runAction(engine::Sequence::create(engine::DelayTime::create(1.5),
                                     engine::CallFunc::create([this] { set_touch_enable(); })));
}

// A transition into this screen ends by switching input on; the screen's own
// timeline takes touches only from 1.0 s after it starts (a 0.3 s fade from
// the back key ends sooner).
void Main_Screen::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  if (!isKeypadEnabled()) engine::Director::get().setInputEnabled(false);
}

void Main_Screen::set_touch_enable() { engine::Director::get().setInputEnabled(true); }

void Main_Screen::set_keypad_enable(float) {
  setKeypadEnabled(true);
  setKeyboardEnabled(true);
  engine::Director::get().setInputEnabled(true);
}

bool Main_Screen::onTouchBegan(const engine::Touch& touch) {
  // Tested first, so the play button wins wherever its bounding box overlaps the title's.
  if (play_button_->getBoundingBox().containsPoint(touch.location)) {
    if (keys::isMusicOn()) playEffectOnce("PLay_button.wav");
    openScene(scenes::Level_Screen, engine::TransitionType::Radial, 1.0);
  } else if (title_->getBoundingBox().containsPoint(touch.location)) {
    turnTitle();
  }
  return true;
}

void Main_Screen::onTouchMoved(const engine::Touch&) {}
void Main_Screen::onTouchEnded(const engine::Touch&) {}

void Main_Screen::onKeyReleased(int keyCode) {
  if (keyCode == engine::KEY_BACK) AdmobHelper::exitDialog();
}

void Main_Screen::MultiLang_clicked(engine::Node*) {
  playClickSound();
  // Each click makes a new popup, placed above the settings panel's 100. Popups closed earlier
  // remain children, moved out of the window, until this screen goes.
  if (auto popup = LanguageSelection::create()) addChild(std::move(popup), 5000);
}

void Main_Screen::PrivacyPolicy_clicked(engine::Node*) {
  playClickSound();
  // The callback captures nothing, so it does not depend on this screen still being there when the
  // gate runs it.
  ParentalGate::open([] {
    engine::Device& device = engine::Director::get().device();
    const std::string url = config::privacyPolicyUrl();
    // The notice covers both cases: a device that opens no addresses, where openUrl() is not even
    // tried, and an attempt that fails.
    if (!device.opensUrls() || !device.openUrl(url)) GrownupNotice::show("Privacy_Policy.png", gameLabel("link_none"));
  });
}

}  // namespace plumtoddle
