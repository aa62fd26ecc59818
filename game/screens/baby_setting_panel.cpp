/*
 * Stacks six buttons on one spot, each in a menu of its own, and slides the menus apart or
 * together when the settings button is pressed. Every press arrives at panel_clicked(), which
 * locks all the menus, plays the click and branches on the sender's tag. The sound setting lives
 * in the store, not in the panel, so init() and switchSound() both read it there and set picture
 * and volumes to match.
 */
#include "game/screens/baby_setting_panel.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/store.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/grownup_notice.h"
#include "game/parts/parental_gate.h"
#include "game/parts/translations.h"
#include "game/screens/main_screen.h"
#include "game/screens/parents_corner.h"
#include "game/shell/admob_helper.h"
#include "game/shell/scene_factory.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

constexpr const char* kSoundOnPicture = "Setting_Sound-On.png";
constexpr const char* kSoundOffPicture = "Setting_Sound-Off.png";
constexpr float kLockSeconds = 1.0f;

// Sound off means both volumes at zero; on is 1.0 for effects and 0.3 for music, in init() and
// switchSound() alike.
void setVolumes(float effects, float music) {
  auto& audio = engine::Director::get().audio();
  audio.setEffectsVolume(effects);
  audio.setBackgroundMusicVolume(music);
}

}  // namespace

std::unique_ptr<Baby_setting_panel> Baby_setting_panel::create() { return createLayerWith<Baby_setting_panel>(); }

bool Baby_setting_panel::init() {
  if (!Layer::init()) return false;
  button_count_ = kParents;
  drop_direction_ = 1;

  const bool soundOn = keys::isMusicOn();
  // Added in this order, so the settings button (last) lies on top of the others.
  addButton(kRate, "Setting_Rate-Us.png");
  addButton(kSound, soundOn ? kSoundOnPicture : kSoundOffPicture);
  addButton(kShare, "Setting_Share.png");
  addButton(kMore, "Setting_More.png");
  addButton(kParents, "Setting_Parents.png");
  addButton(kSettings, "Setting_Setting.png");

  // Launch starts the music whatever the setting; the title screen's panel
  // is where the stored choice takes over.
  if (soundOn) {
    setVolumes(1.0f, 0.3f);
    engine::Director::get().audio().resumeBackgroundMusic();
  } else {
    setVolumes(0.0f, 0.0f);
  }
  return true;
}

// The raw pointer is taken before the item moves into its menu, which then owns it. Tag and slot
// must agree: kShare = 5 goes to menus_[4], and slide() uses that index as the distance.
void Baby_setting_panel::addButton(int tag, const char* picture) {
  auto item = engine::MenuItemImage::create(picture, picture, [this](engine::Node* sender) { panel_clicked(sender); });
  item->setScale(averageScale());
  item->setTag(tag);
  buttons_[tag] = item.get();
  auto menu = engine::Menu::createWithItem(std::move(item));
  menu->setPosition(designPoint(100, 100));
  menus_[tag - 1] = addChild(std::move(menu), 100);
}

void Baby_setting_panel::setMenusEnabled(bool enabled) {
  for (auto* menu : menus_)
    if (menu) menu->setEnabled(enabled);
}

void Baby_setting_panel::panel_enable(float) { setMenusEnabled(true); }

void Baby_setting_panel::panel_clicked(engine::Node* sender) {
  if (!sender) return;
  const int tag = sender->getTag();

  // Every press locks all the buttons for a second.
  setMenusEnabled(false);
  // The longest slide lasts 1.5 s, so the buttons come back to life while the lower ones may still
  // be moving.
  scheduleOnce([this](float dt) { panel_enable(dt); }, kLockSeconds, "panel_enable");
  playClickSound();

  switch (tag) {
    case kSettings:
      slide();
      break;
    case kRate:
      bounce(buttons_[kRate]);
      throughGate(kRate, HostLink::RateUs, &AdmobHelper::rateUs);
      break;
    case kSound:
      bounce(buttons_[kSound]);
      switchSound();
      break;
    case kMore:
      bounce(buttons_[kMore]);
      throughGate(kMore, HostLink::MoreGames, &AdmobHelper::moreGames);
      break;
    case kShare:
      playClickSound();
      bounce(buttons_[kShare], /*brief=*/true);
      throughGate(kShare, HostLink::ShareApp, &AdmobHelper::shareApp);
      break;
    case kParents:
      bounce(buttons_[kParents]);
      ParentalGate::open([this] { openParentsCorner(); });
      break;
    default:
      break;
  }
}

void Baby_setting_panel::slide() {
  // Opening moves menu k down by 100 k, closing moves it back up. The moves
  // are relative, so a toggle during a running slide still ends with every
  // button in its place.
  const int direction = open_ ? -drop_direction_ : drop_direction_;
  open_ = !open_;
  // Menu 0 holds the settings button and moves by zero. Menu 3, the more-games button, travels 300
  // design units in 1.1 s, so the buttons further down take longer.
  for (int k = 0; k < button_count_ && k < kParents; ++k) {
    const auto delta = designPoint(0, -100.0 * k * direction);
    menus_[k]->runAction(engine::EaseBackOut::create(engine::MoveBy::create(0.5 + 0.2 * k, delta)));
  }
}

void Baby_setting_panel::throughGate(int tag, HostLink link, void (*call)()) {
  // The picture name is copied now, and the callback holds only copies and no `this`, so it does
  // not depend on the panel when the sums are done. The notice then shows the picture of the
  // button that was pressed.
  const std::string picture = buttons_[tag]->getNormalImage()->getTextureName();
  ParentalGate::open([link, call, picture] {
    // The notice does not replace the call: `call` runs whether or not the link opens.
    if (!AdmobHelper::opensLink(link)) GrownupNotice::show(picture, gameLabel("link_none"));
    call();
  });
}

void Baby_setting_panel::openParentsCorner() {
  ParentsCorner::Actions actions;
  actions.switchSound = [this] { switchSound(); };
  actions.chooseLanguage = [this] {
    // The parent is looked up when the language is chosen, not when the corner opens; under a
    // parent that is not a Main_Screen the choice does nothing.
    if (auto* screen = dynamic_cast<Main_Screen*>(getParent())) screen->MultiLang_clicked(nullptr);
  };
  ParentsCorner::open(std::move(actions));
}

void Baby_setting_panel::bounce(engine::MenuItemImage* item, bool brief) {
  const double s = averageScale();
  // Scales are absolute, a factor times averageScale(), so a bounce ends at the normal size
  // whatever size it began at. The full one takes 0.8 s and the brief one 0.4 s, both shorter than
  // the press lock.
  auto to = [s](double seconds, double factor) {
    return engine::ScaleTo::create(seconds, static_cast<float>(s * factor));
  };
  if (brief)
    item->runAction(engine::Sequence::create(to(0.2, 0.5), to(0.2, 1.0)));
  else
    item->runAction(engine::Sequence::create(to(0.3, 0.5), to(0.3, 1.2), to(0.2, 1.0)));
}

void Baby_setting_panel::switchSound() {
  auto& store = engine::Director::get().store();
  auto* item = buttons_[kSound];
  // The branch follows the stored setting, so presses here and calls from the parents' corner
  // toggle the same state.
  if (keys::isMusicOn()) {
    store.setBool(keys::kIsMusicOn, false);
    store.flush();
    // Both images change together, as addButton() gave the item one picture for both states;
    // otherwise the old icon would show while pressed.
    item->setNormalImage(kSoundOffPicture);
    item->setSelectedImage(kSoundOffPicture);
    // The music keeps running, silent.
    setVolumes(0.0f, 0.0f);
  } else {
    store.setBool(keys::kIsMusicOn, true);
    store.flush();
    item->setNormalImage(kSoundOnPicture);
    item->setSelectedImage(kSoundOnPicture);
    setVolumes(1.0f, 0.3f);
    // The press itself was silent (sound was off); the click now confirms it.
    playClickSound();
  }
}

}  // namespace plumtoddle
