/*
 * Builds a modal panel of settings for grown-ups over the running scene. open() creates the layer,
 * stores the opener's callbacks and has build() lay out two groups in the same place: the settings
 * rows and the question asked before the board is cleared. ask() switches between the groups, and
 * close() takes the layer out of the scene. Sound and language changes go through the callbacks,
 * while the analytics switch and the clearing are done here.
 */
#include "game/screens/parents_corner.h"

#include "engine/director.h"
#include "engine/store.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/grownup_overlay.h"
#include "game/parts/translations.h"
#include "game/shell/config.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

constexpr double kLabelX = 330, kControlX = 640;

// This and analyticsWord() read the setting at the moment of the call, so calling them again after
// a change gives the new picture or word.
const char* soundPicture() { return keys::isMusicOn() ? "Setting_Sound-On.png" : "Setting_Sound-Off.png"; }
std::string analyticsWord() { return gameLabel(keys::isAnalyticsOn() ? "parents_on" : "parents_off"); }

}  // namespace

ParentsCorner* ParentsCorner::open(Actions actions) {
  engine::Scene* scene = engine::Director::get().getRunningScene();
  if (!scene) return nullptr;
  auto corner = std::make_unique<ParentsCorner>();
  corner->actions_ = std::move(actions);
  corner->build();
  // The scene takes ownership. The returned pointer must not be used after close().
  return scene->addChild(std::move(corner), kGrownupOverlayZ);
}

engine::MenuItemImage* ParentsCorner::addButton(engine::Menu& menu, const std::string& picture, double x, double y,
                                                std::function<void()> onClick) {
  auto* item =
      menu.addItem(engine::MenuItemImage::create(picture, picture, [onClick = std::move(onClick)](engine::Node*) {
        // The sound comes first because onClick may close the corner, and this button with it.
        playClickSound();
        onClick();
      }));
  // Every menu in build() stands at (0, 0), so a design point can be used directly as the item's
  // position.
  item->setPosition(designPoint(x, y));
  item->setScale(averageScale());
  return item;
}

engine::Label* ParentsCorner::addButtonText(engine::MenuItemImage& item, const std::string& text) {
  const engine::Size size = item.getContentSize();
  auto label =
      engine::Label::create(text, kGrownupFont, 26, engine::Label::HAlign::Center, engine::Label::VAlign::Center);
  label->setTextColor({0x3A, 0x2B, 0x4F});
  // In the button's own units: a 300 x 80 picture puts the text at (150, 40). As a child, the text
  // follows the button's scale and visibility.
  label->setPosition({size.width / 2, size.height / 2});
  return item.addChild(std::move(label));
}

void ParentsCorner::build() {
  init();
  addVeilAndPanel(*this, 1.0f);
  addGrownupText(*this, gameLabel("parents_title"), 40, 512, 668);

  rows_ = addChild(engine::Node::create());
  auto menu = engine::Menu::create();
  menu->setPosition({0, 0});
  addGrownupText(*rows_, gameLabel("parents_sound"), 32, kLabelX, 590);
  sound_ = addButton(*menu, soundPicture(), kControlX, 590, [this] {
    // Calling an empty std::function throws, hence the test. The picture is read after the switch,
    // and both images are replaced so that the pressed look agrees with the new state.
    if (actions_.switchSound) actions_.switchSound();
    sound_->setNormalImage(soundPicture());
    sound_->setSelectedImage(soundPicture());
  });
  addGrownupText(*rows_, gameLabel("parents_language"), 32, kLabelX, 495);
  language_ = addButton(*menu, "Multi_Button.png", kControlX, 495, [this] {
    // Copied to a local first, because close() may destroy the corner and actions_ with it.
    // Nothing after close() touches a member.
    auto choose = actions_.chooseLanguage;
    close();
    if (choose) choose();
  });
  addGrownupText(*rows_, gameLabel("parents_analytics"), 32, kLabelX, 405);
  analytics_ = addButton(*menu, kButton, kControlX, 405, [this] {
    auto& store = engine::Director::get().store();
    store.setBool(keys::kAnalyticsOn, !keys::isAnalyticsOn());
    store.flush();
    // Read back from the settings, so the word shows what is now stored.
    analyticsText_->setString(analyticsWord());
  });
  analytics_->setScale(averageScaleTimes(0.75));
  analyticsText_ = addButtonText(*analytics_, analyticsWord());
  addGrownupText(*rows_, gameLabel("parents_recorded"), 19, 512, 338);
  clear_ = addButton(*menu, kButton, 512, 262, [this] { ask(true); });
  addButtonText(*clear_, gameLabel("parents_clear"));
  // Shares its place with the clear button. Only one of them is visible at a time, and after a
  // clearing the text stays until the corner is opened anew.
  cleared_ = addGrownupText(*rows_, gameLabel("parents_cleared"), 28, 512, 262);
  cleared_->setVisible(false);
  addGrownupText(*rows_, fillIn(gameLabel("parents_version"), "v", config::gameVersion()), 20, 512, 200);
  addGrownupText(*rows_, gameLabel("parents_credits"), 18, 512, 172);
  addGrownupText(*rows_, gameLabel("parents_licences"), 14, 512, 126);
  rowsMenu_ = rows_->addChild(std::move(menu));

  question_ = addChild(engine::Node::create());
  auto answers = engine::Menu::create();
  answers->setPosition({0, 0});
  addGrownupText(*question_, gameLabel("parents_clear_ask"), 34, 512, 460);
  yes_ = addButton(*answers, kButton, 364, 330, [this] {
    keys::clearBoardToys();
    ask(false);
    clear_->setVisible(false);
    cleared_->setVisible(true);
  });
  addButtonText(*yes_, gameLabel("parents_yes"));
  no_ = addButton(*answers, kButton, 660, 330, [this] { ask(false); });
  addButtonText(*no_, gameLabel("parents_no"));
  questionMenu_ = question_->addChild(std::move(answers));
  // Starts on the rows. It has to follow the building of both groups, since ask() uses both nodes
  // and both menus.
  ask(false);

  auto closeMenu = engine::Menu::create();
  closeMenu->setPosition({0, 0});
  // Belongs to neither group, so the corner can also be closed while the question is showing; the
  // board is then left as it is.
  close_ = addButton(*closeMenu, kGrownupClose, 828, 690, [this] { close(); });
  addChild(std::move(closeMenu));
  // Modal: every touch that reaches it ends here.
  setTouchEnabled(true, /*swallow=*/true);
}

bool ParentsCorner::onTouchBegan(const engine::Touch&) { return true; }

// The question's visibility is the state itself; there is no separate flag to keep in step.
bool ParentsCorner::isAsking() const { return question_->isVisible(); }

void ParentsCorner::ask(bool asking) {
  rows_->setVisible(!asking);
  // Hiding the parent node is paired with disabling its menu, so that only the menu of the visible
  // group is enabled.
  rowsMenu_->setEnabled(!asking);
  question_->setVisible(asking);
  questionMenu_->setEnabled(asking);
}

void ParentsCorner::close() {
  setTouchEnabled(false);
  // Must stay the last step, as the corner may no longer exist afterwards.
  removeFromParent();
}

}  // namespace plumtoddle
