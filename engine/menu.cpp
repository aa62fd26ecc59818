/*
 * Draws image buttons and turns touches into presses of them. A menu registers one touch listener
 * when it first enters; its began handler hit-tests the items, marks the hit one selected and
 * remembers it in `active_` with the touch id. Moves and the end of that id then update, activate
 * or release the item, while other ids are ignored. `active_` is a bare pointer to a child that
 * may be removed between two events, so the handlers check it with holdsItem before they use it.
 */
#include "engine/menu.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/tree_walk.h"

namespace engine {

namespace {
const std::string kNoName;
}

// ---- MenuItemImage

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& pressedImage,
                                                     Handler handler) {
  auto item = std::make_unique<MenuItemImage>();
  item->handler_ = std::move(handler);
  item->setNormalImage(normalImage);
  item->setSelectedImage(pressedImage);
  return item;
}

// The content size set here is also the area that itemAt tests, so a new normal image changes
// where the item can be hit. The pressed image has no such effect.
void MenuItemImage::setNormalImage(const std::string& file) {
  normal_ = Sprite::create(file);
  setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(const std::string& file) {
  pressed_ = file.empty() ? nullptr : Sprite::create(file);
}

const std::string& MenuItemImage::getTextureName() const {
  // An item without a pressed image keeps showing its normal one while selected.
  const Sprite* shown = (selected_ && pressed_) ? pressed_.get() : normal_.get();
  return shown ? shown->getTextureName() : kNoName;
}

void MenuItemImage::selected() { selected_ = true; }

void MenuItemImage::unselected() { selected_ = false; }

void MenuItemImage::activate() {
  if (enabled_ && handler_) handler_(this);
}

void MenuItemImage::draw(DrawList& list, const AffineTransform& world) const {
  const Sprite* shown = (selected_ && pressed_) ? pressed_.get() : normal_.get();
  if (!shown || !shown->getTexture() || !shown->isVisible()) return;
  // The image's own opacity scales the item's.
  const uint8_t opacity = static_cast<uint8_t>(unsigned(getOpacity()) * shown->getOpacity() / 255u);
  // The size is the shown sprite's own, so a pressed image may differ from the item's content
  // size. With item and image both at opacity 128, the quad gets 128 * 128 / 255 = 64.
  list.add(texturedQuad(shown->getTexture().get(), world, shown->getContentSize(), opacity));
}

// ---- Menu

std::unique_ptr<Menu> Menu::create() {
  auto menu = std::make_unique<Menu>();
  menu->setContentSize(Director::get().getWinSize());
  return menu;
}

std::unique_ptr<Menu> Menu::createWithItem(std::unique_ptr<MenuItemImage> item) {
  auto menu = create();
  if (item) menu->addItem(std::move(item));
  return menu;
}

void Menu::onEnter() {
  // The listener is kept across onExit, so entering again must not add a second one. While the
  // menu is out of the scene the dispatcher skips it as not running.
  if (!listener_) {
    TouchListener l;
    l.swallow = true;
    l.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    l.onMoved = [this](const Touch& t) { onTouchMoved(t); };
    l.onEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_ = addTouchListener(std::move(l));
  }
  Node::onEnter();
}

void Menu::onExit() {
  // Without this the item would still show its pressed image when the menu enters again.
  if (holdsItem(active_)) active_->unselected();
  active_ = nullptr;
  Node::onExit();
}

bool Menu::holdsItem(const MenuItemImage* item) const {
  // Compares pointers only: a removed item may already be gone.
  if (!item) return false;
  for (const Node* child : getChildren()) {
    if (child == item) return true;
  }
  return false;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
  const auto& children = getChildren();
  // Children are sorted in drawing order, so walking backwards meets the item drawn last, the
  // topmost, first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    if (!item || !item->isEnabled() || !isVisibleWithAncestors(*item)) continue;
    // Testing in the item's own space makes the hit area follow its rotation and scale, and those
    // of its ancestors.
    const Vec2 local = item->convertToNodeSpace(worldPoint);
    const Size s = item->getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
  }
  return itemNear(worldPoint);
}

// A touch that missed every item: the item whose touch area, grown to the
// minimum touch size around its centre, holds the point (the nearest centre
// first), so that a button drawn smaller than a fingertip still takes it.
MenuItemImage* Menu::itemNear(Vec2 worldPoint) const {
  const float least = Director::get().minimumTouchSize();
  if (least <= 0) return nullptr;
  MenuItemImage* nearest = nullptr;
  float nearestDistance = 0;
  for (Node* child : getChildren()) {
    auto* item = dynamic_cast<MenuItemImage*>(child);
    if (!item || !item->isEnabled() || !isVisibleWithAncestors(*item)) continue;
    const Size s = item->getContentSize();
    const Rect box = item->getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
    // Each side grows on its own: a box 20 wide and 60 high with a least size of 48 is tested as
    // 48 by 60, reaching 24 to each side of the centre.
    const float w = std::max(box.size.width, least), h = std::max(box.size.height, least);
    const Vec2 centre(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
    const float dx = std::abs(worldPoint.x - centre.x), dy = std::abs(worldPoint.y - centre.y);
    if (dx > w / 2 || dy > h / 2) continue;
    const float distance = dx * dx + dy * dy;
    // Squared distances order the same as real ones, so no root is taken. On a tie the strict
    // comparison keeps the item drawn earlier.
    if (!nearest || distance < nearestDistance) {
      nearest = item;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool Menu::onTouchBegan(const Touch& touch) {
  // Returning false leaves the touch unclaimed, so the dispatcher offers it to the listeners after
  // this one.
  if (!enabled_) return false;
  MenuItemImage* item = itemAt(touch.location);
  if (!item) return false;
  // The newest touch takes over: an earlier one may have lost its end while
  // input was off, and must not block the menu.
  if (holdsItem(active_)) active_->unselected();
  active_ = item;
  // The earlier touch may still be claimed and send events, but its id no longer matches and the
  // handlers drop them.
  activeTouch_ = touch.id;
  item->selected();
  return true;
}

void Menu::onTouchMoved(const Touch& touch) {
  if (touch.id != activeTouch_) return;
  if (!holdsItem(active_)) {
    active_ = nullptr;
    return;
  }
  // Selected while the finger stays on the item the touch began on.
  if (itemAt(touch.location) == active_) {
    // itemAt includes the grown touch areas, so a small button stays pressed a little outside its
    // picture, unless the finger is directly on another item.
    active_->selected();
  } else {
    active_->unselected();
  }
}

void Menu::onTouchEnded(const Touch& touch) {
  if (touch.id != activeTouch_) return;
  MenuItemImage* item = active_;
  // Cleared before the handler runs: it may remove this menu or change the scene, and onExit must
  // then find no item in progress.
  active_ = nullptr;
  if (!holdsItem(item)) return;
  item->unselected();
  // The item is looked up again, so one that was disabled or hidden during the touch is released
  // without being activated.
  if (enabled_ && itemAt(touch.location) == item) item->activate();
}

// Reached when the dispatcher drops a claimed touch. The item is released but not activated, since
// the finger's end was not delivered.
void Menu::onClaimedTouchCancelled(const Touch& touch) {
  if (touch.id != activeTouch_) return;
  if (holdsItem(active_)) active_->unselected();
  active_ = nullptr;
}

}  // namespace engine
