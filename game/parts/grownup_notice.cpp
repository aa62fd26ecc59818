#include "game/parts/grownup_notice.h"

#include "engine/director.h"
#include "engine/menu.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/grownup_overlay.h"

namespace plumtoddle {

namespace {
// A touch closes the notice only after this long, so that the tap which
// brought it up (or the child's next one) does not hide it unread.
constexpr double kReadSeconds = 1.0;
}  // namespace

GrownupNotice* GrownupNotice::show(const std::string& picture, const std::string& text) {
  engine::Scene* scene = engine::Director::get().getRunningScene();
  if (!scene) return nullptr;
  auto notice = std::make_unique<GrownupNotice>();
  notice->build(picture, text);
  return scene->addChild(std::move(notice), kGrownupOverlayZ);
}

void GrownupNotice::build(const std::string& picture, const std::string& text) {
  init();
  addVeilAndPanel(*this, 0.7f);
  auto* sprite = addChild(engine::Sprite::create(picture));
  sprite->setPosition(designPoint(512, 470));
  sprite->setScale(averageScaleTimes(1.3));
  addGrownupText(*this, text, 26, 512, 320);
  auto menu = engine::Menu::create();
  menu->setPosition({0, 0});
  auto* cross = menu->addItem(engine::MenuItemImage::create(kGrownupClose, kGrownupClose, [this](engine::Node*) {
    playClickSound();
    close();
  }));
  cross->setPosition(designPoint(735, 590));
  cross->setScale(averageScale());
  addChild(std::move(menu));
  setTouchEnabled(true, /*swallow=*/true);
  // The clock starts with the layer, whatever the scene's time is.
  scheduleOnce([this](float) { readable_ = true; }, static_cast<float>(kReadSeconds), "grownup_notice_read");
}

bool GrownupNotice::onTouchBegan(const engine::Touch&) {
  if (readable_) close();
  return true;  // modal: nothing beneath sees the touch
}

void GrownupNotice::close() {
  setTouchEnabled(false);
  removeFromParent();
}

}  // namespace plumtoddle
