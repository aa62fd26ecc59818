/*
 * Fills a loading bar by a repeating timer and then leaves for the board. init() builds the
 * picture, title, bar and label inside one container and starts the timer; each tick reads the
 * bar's own percentage, which is the only progress counter, and moves it on by one. The tick that
 * finds the bar past 98 stops the timer, requests the ad and changes the scene.
 */
#include "game/flow/play_area_enter_loading.h"

#include <cstdio>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/store.h"
#include "game/parts/design_units.h"
#include "game/parts/language_title.h"
#include "game/shell/admob_helper.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

PLUMTODDLE_REGISTER_LAYER(PlayArea_Enter_Loading);

namespace {
constexpr const char* kStep = "LoaindBar_Percentage";
}

std::unique_ptr<PlayArea_Enter_Loading> PlayArea_Enter_Loading::create() {
  return createLayerWith<PlayArea_Enter_Loading>();
}

bool PlayArea_Enter_Loading::init() {
  if (!engine::Layer::init()) return false;
  // The back key belongs to the dispatcher layer underneath.
  setKeypadEnabled(false);

  container_ = addChild(engine::Layer::create(), 50000);
  container_->setScale(1.0f);

  auto item = engine::MenuItemImage::create("Makepair_pattern_2_bg.jpeg", "Makepair_pattern_2_bg.jpeg",
                                            [this](engine::Node* sender) { PlayArea_Enter_Loading_bg(sender); });
  windowScale(*item);
  // The raw pointer is taken before the item is moved into the menu, because the unique_ptr is
  // empty afterwards.
  background_item_ = item.get();
  auto menu = engine::Menu::createWithItem(std::move(item));
  const engine::Size win = engine::Director::get().getWinSize();
  menu->setPosition(win.width / 2, win.height / 2);
  background_menu_ = container_->addChild(std::move(menu), 0);

  engine::Director& director = engine::Director::get();
  const int n = titleLanguageNumber(director.store().getInt(keys::kSetLanguage, 0), director.device().languageCode());
  auto title = windowScaledSprite(languageTitlePicture(n), 512, 384);
  title->runAction(rockingTitle());
  title_ = container_->addChild(std::move(title), 0);

  auto back = engine::Sprite::create("Level_Change_Loading_Bar_Back.png");
  windowScale(*back);
  // Bar and backing are both anchored at the middle of their left edge and placed at (200, 190),
  // so their left ends coincide. Changing one without the other pulls them apart.
  back->setAnchorPoint({0.0f, 0.5f});
  back->setPosition(designPoint(200, 190));
  bar_back_ = container_->addChild(std::move(back), 0);

  auto bar = engine::LoadingBar::create("Level_Change_Loadnig_line_inside.png", 0.0f);
  windowScale(*bar);
  bar->setAnchorPoint({0.0f, 0.5f});
  bar->setPosition(designPoint(200, 190));
  bar_ = container_->addChild(std::move(bar), 0);

  auto label =
      engine::Label::create("0%", "Marker Felt.ttf", 30, engine::Label::HAlign::Center, engine::Label::VAlign::Center);
  label->setTextColor({0, 0, 0});
  windowScale(*label);
  label->setPosition(designPoint(700, 190));
  label_ = container_->addChild(std::move(label), 100);

  // The timer is registered under kStep, the same key that unschedule() needs to stop it.
  schedule([this](float dt) { LoaindBar_Percentage(dt); }, 0.1f, kStep);
  setTouchEnabled(true);
  return true;
}

// The label runs one ahead of the bar: the first tick shows 2 and sets the bar to 1. At 98 the
// test still fails, so the label shows 100 and the bar becomes 99; the next tick leaves. That
// makes 100 ticks of 0.1 s.
void PlayArea_Enter_Loading::LoaindBar_Percentage(float) {
  const float p = bar_->getPercent();
  if (p > 98) {
    // Stopping the timer comes first, so no later tick can request a second ad or open the board
    // again during the transition.
    unschedule(kStep);
    AdmobHelper::showAdFullScreen();
    openScene(scenes::Board_view, engine::TransitionType::SplitColumns, 0.3);
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.0f ", static_cast<double>(p + 2));
  label_->setString(text);
  bar_->setPercent(p + 1);
}

void PlayArea_Enter_Loading::PlayArea_Enter_Loading_bg(engine::Node*) {}

bool PlayArea_Enter_Loading::onTouchBegan(const engine::Touch&) { return true; }

}  // namespace plumtoddle
