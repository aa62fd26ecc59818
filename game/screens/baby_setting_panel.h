// Baby_setting_panel: the drop-down settings menu in the top right corner of
// the title screen. Closed it shows the settings button; opened, the rate,
// sound, more-games, share and parents' corner buttons slide down from under
// it. Rate, more games, share and the parents' corner are for grown-ups: they
// act only past the parental gate. Its set-up also applies the stored sound
// setting to the music and effect volumes.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layer.h"
#include "engine/menu.h"
#include "game/shell/host.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Baby_setting_panel : public engine::Layer {
 public:
  // Button tags; the menu of a button sits at index tag - 1.
  enum Tag { kSettings = 1, kRate = 2, kSound = 3, kMore = 4, kShare = 5, kParents = 6 };

  // A new panel, set up; nullptr when the layer set-up fails.
  static std::unique_ptr<Baby_setting_panel> create();
  std::string_view className() const override { return scenes::Baby_setting_panel; }
  bool init() override;

  // The one handler of all the buttons; the sender's tag picks the function.
  void panel_clicked(engine::Node* sender);
  // Enables all the menus again after the lock of a press.
  void panel_enable(float unused);
  // The sound switch of the sound button (also the parents' corner's).
  void switchSound();

  bool isOpen() const { return open_; }
  engine::MenuItemImage* settingsButton() const { return buttons_[kSettings]; }
  engine::MenuItemImage* button(int tag) const { return buttons_[tag]; }
  engine::Menu* menu(int index) const { return menus_[index]; }

 private:
  void addButton(int tag, const char* picture);
  void setMenusEnabled(bool enabled);
  void slide();
  // The press feedback; the share button's is shorter.
  void bounce(engine::MenuItemImage* item, bool brief = false);
  // Past the parental gate: `call` (the host's), and a word for the grown-up
  // when the button leads nowhere here.
  void throughGate(int tag, HostLink link, void (*call)());
  void openParentsCorner();

  int32_t button_count_ = 0;
  bool open_ = false;
  int32_t drop_direction_ = 0;
  engine::MenuItemImage* buttons_[kParents + 1] = {};  // by tag; entry 0 stays empty
  engine::Menu* menus_[kParents] = {};                 // by tag - 1
};

}  // namespace plumtoddle
