// Menus of image buttons. A menu claims and swallows a touch that begins on
// one of its enabled, visible items (topmost first); the item shows its
// pressed image while the finger stays on it and is activated when the touch
// ends on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sprite.h"

namespace engine {

class MenuItemImage : public Node {
 public:
  using Handler = std::function<void(Node* sender)>;
  static std::unique_ptr<MenuItemImage> create(const std::string& normalImage, const std::string& pressedImage,
                                               Handler handler);
  std::string_view kind() const override { return "menu_item"; }

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  // Replace the images (content size follows the normal image).
  void setNormalImage(const std::string& file);
  void setSelectedImage(const std::string& file);
  // The images are parts of the item, not children: they are drawn with the
  // item's transform and opacity and run no actions of their own.
  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return pressed_.get(); }
  // The asset name currently shown (pressed image while selected).
  const std::string& getTextureName() const;

  void selected();
  void unselected();
  void activate();
  void draw(DrawList& list, const AffineTransform& world) const override;

 private:
  std::unique_ptr<Sprite> normal_;
  std::unique_ptr<Sprite> pressed_;
  Handler handler_;
  bool enabled_ = true;
  bool selected_ = false;
};

class Menu : public Node {
 public:
  // A menu placed by its bottom-left corner at (0, 0) with the design size;
  // its items sit at (0, 0) in it, so an item's centre is the menu position.
  static std::unique_ptr<Menu> create();
  static std::unique_ptr<Menu> createWithItem(std::unique_ptr<MenuItemImage> item);
  std::string_view kind() const override { return "menu"; }
  bool usesAnchor() const override { return false; }
  MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item) { return addChild(std::move(item)); }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void onEnter() override;
  void onExit() override;
  void onClaimedTouchCancelled(const Touch& touch) override;

 private:
  MenuItemImage* itemAt(Vec2 worldPoint) const;
  MenuItemImage* itemNear(Vec2 worldPoint) const;
  bool holdsItem(const MenuItemImage* item) const;
  bool onTouchBegan(const Touch& touch);
  void onTouchMoved(const Touch& touch);
  void onTouchEnded(const Touch& touch);
  bool enabled_ = true;
  MenuItemImage* active_ = nullptr;
  int activeTouch_ = 0;  // the touch that pressed `active_`
  ListenerId listener_ = 0;
};

}  // namespace engine
