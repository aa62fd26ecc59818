#include "game/flow/train_view.h"

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "game/flow/play_screen_common.h"
#include "game/shell/admob_helper.h"
#include "game/shell/click_sound.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

PLUMTODDLE_REGISTER_SCENE(Train_view);

namespace {

std::string numbered(const char* prefix, int n, const char* suffix) {
  return prefix + std::to_string(n) + suffix;
}

std::string colourWagonPicture(int colour) { return numbered("TrainView_Color_Wagon_", colour, ".png"); }
std::string paletteWagonPicture(int colour) { return numbered("TrainView_Color_Wagon_Small_", colour, ".png"); }

// Endless frame animation through `frames`.
std::unique_ptr<engine::Action> animateForever(std::vector<std::string> frames, double delay) {
  return engine::RepeatForever::create(engine::Animate::create(std::move(frames), delay));
}

// Positions of wagon 1's parts; each further wagon stands 164 units to the
// right (the joints: 161, 161, then 165).
constexpr double kWagonX = 327.305084, kWagonY = 214.27948, kWagonStep = 164;
constexpr double kWindowX = 329.305084, kWindowY = 216.27948;
constexpr double kSmallWheelY = 165;
constexpr double kJointX[5] = {0, 251.429916, 412.429916, 573.429916, 738.429916};
constexpr double kJointY = 201.300858;

}  // namespace

std::unique_ptr<engine::Scene> Train_view::createScene() { return createSceneWith<Train_view>(); }

bool Train_view::init() {
  if (!engine::Layer::init()) return false;
  for (int i = 1; i <= kWagons; ++i) uncoloured_[i] = true;

  if (!is_trainview_complete) {
    background_ = addChild(windowScaledSprite("TrainView_Train_view_Bg.jpeg", 512, 384), 0);
    createPalette();
  }

  hit_marker_ = addChild(hiddenProbe(512, 384), 0);

  auto dragged = windowScaledSprite("TrainView_Color_Wagon_5.png", 512, 384);
  dragged->setVisible(false);
  dragged_wagon_ = addChild(std::move(dragged), 500);

  create_train();

  LevelButton button = placeLevelButton(*this, [this](engine::Node* sender) { level_clicked(sender); });
  level_item_ = button.item;
  level_menu_ = button.menu;

  AdmobHelper::SET_GAME_ANALITICS_DATA("Train_view", "init()", 1);
  enablePlayInput(*this);
  addKeyListener(engine::KeyListener{[](int) {}, nullptr});
  return true;
}

void Train_view::createPalette() {
  const float s = averageScaleTimes(1.0);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      const int k = 4 * r + c + 1;
      auto wagon = windowScaledSprite(paletteWagonPicture(k), 201.512024 + 200 * c, 690.611084 - 150 * r);
      wagon->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::DelayTime::create(2.2),
          engine::Spawn::create(engine::ScaleTo::create(0.5, s / 2), designJump(0.5, 0, 10, 10, 2)),
          engine::ScaleTo::create(0.3, s), designJump(0.5, 0, -10, -10, 2))));
      palette_[k] = addChild(std::move(wagon), 100);
    }
  }
}

void Train_view::create_train() {
  track_ = addChild(windowScaledSprite("TrainView_Track.png", 511.002899, 153.379684), 0);

  const engine::Size win = engine::Director::get().getWinSize();
  auto container = engine::ColorLayer::create({0, 0, 0, 0}, win.width, win.height);
  if (is_trainview_complete) {
    // The finished train stands in place from the start.
    container->setPosition(0, 0);
  } else {
    container->setPosition(1100, 0);
    container->runAction(engine::MoveTo::create(5.0, {0.0f, 0.0f}));
  }
  train_container_ = addChild(std::move(container), 100);

  engine_ = train_container_->addChild(windowScaledSprite("TrainView_Train_Engine.png", 135.620422, 233.248322));
  auto wheel = engine::Sprite::create("TrainView_Engine_wheel_1.png");
  wheel->setPosition(110, 30);
  wheel->runAction(animateForever({"TrainView_Engine_wheel_1.png", "TrainView_Engine_wheel_2.png"}, 0.3));
  engine_wheel_ = engine_->addChild(std::move(wheel));

  for (int i = 1; i <= kWagons; ++i) createWagon(i);
  if (is_trainview_complete) showCompleteTrain();
  create_character();
}

void Train_view::createWagon(int i) {
  const double x = kWagonX + kWagonStep * (i - 1);
  const double windowX = kWindowX + kWagonStep * (i - 1);
  const float halfX = scaleX() * 0.5f, halfY = scaleY() * 0.5f;

  joint_[i] = train_container_->addChild(windowScaledSprite("TrainView_Joint.png", kJointX[i], kJointY), 0);

  auto window = engine::Sprite::create("TrainView_Train_window_Bg.png");
  window->setPosition(designPoint(windowX, kWindowY));
  window->setScale(static_cast<float>(0.97 * scaleX()), static_cast<float>(1.1 * scaleY()));
  window->setVisible(false);
  window_[i] = train_container_->addChild(std::move(window), 0);

  auto toy = engine::Sprite::create("TrainView_White_wagon.png");
  toy->setPosition(designPoint(x, kWagonY));
  toy->setScale(halfX, halfY);
  toy->setVisible(false);
  wagon_toy_[i] = train_container_->addChild(std::move(toy), 0);

  wagon_[i] = train_container_->addChild(windowScaledSprite("TrainView_White_wagon.png", x, kWagonY), 0);

  // The drop target stays on the layer, where the wagon stands once the
  // train has arrived.
  drop_target_[i] = addChild(hiddenProbe(x, kWagonY), 100);

  auto wheel = windowScaledSprite("TrainView_Small_wheel_1.png", x, kSmallWheelY);
  wheel->runAction(animateForever({"TrainView_Small_wheel_1.png", "TrainView_Small_wheel_2.png"}, 0.3));
  small_wheel_[i] = train_container_->addChild(std::move(wheel), 0);
}

void Train_view::showCompleteTrain() {
  engine::Store& store = engine::Director::get().store();
  for (int n = 1; n <= kWagons; ++n) {
    const int colour = wagon_set_no[n];
    // A train never coloured in this run keeps its white wagons.
    if (colour >= 1 && colour <= kPaletteColours) wagon_[n]->setTexture(colourWagonPicture(colour));
    window_[n]->setVisible(true);
    if (n <= train_toy) {
      const std::string picture = store.getString(keys::imageToyNo(n));
      if (picture.empty()) continue;  // nothing stored: nothing to show
      wagon_toy_[n]->setVisible(true);
      wagon_toy_[n]->setTexture(picture);
    }
  }
}

void Train_view::create_character() {
  std::vector<std::string> frames;
  for (int f = 1; f <= 5; ++f)
    frames.push_back("CHARACTER_" + std::to_string(Character_no) + "_Anim_" + std::to_string(f) + ".png");
  auto character = engine::Sprite::create(frames.front());
  character->setScale(0.6f);
  switch (Character_no) {
    case 1: character->setPosition(142, 153); break;
    case 2: character->setPosition(141, 152); break;
    case 3: character->setPosition(141, 154); break;
    default: break;  // any other value keeps the origin
  }
  character->runAction(animateForever(std::move(frames), 0.2));
  character_ = engine_->addChild(std::move(character));
}

// ---- the hub's drag and drop

bool Train_view::onTouchBegan(const engine::Touch& touch) {
  if (is_trainview_complete) return true;  // the finished train takes no colours
  for (int k = 1; k <= kPaletteColours; ++k) {
    engine::Sprite* wagon = palette_[k];
    if (!wagon || !wagon->getBoundingBox().containsPoint(touch.location)) continue;
    playClickSound();
    wagon->runAction(pressWobble());
    chosen_colour_ = k;
    dragged_wagon_->setVisible(true);
    dragged_wagon_->setTexture(paletteWagonPicture(k));
    dragged_wagon_->setPosition(touch.location);
    dragging_ = true;
  }
  return true;
}

void Train_view::onTouchMoved(const engine::Touch& touch) {
  if (!dragging_) return;
  dragged_wagon_->setPosition(touch.location);
  hit_marker_->setPosition(touch.location);
}

void Train_view::onTouchEnded(const engine::Touch&) {
  if (!dragging_) return;
  // The marker decides, where the last move left it; every wagon is tested,
  // so a drop over two white wagons colours both.
  const engine::Rect marker = hit_marker_->getBoundingBox();
  for (int i = 1; i <= kWagons; ++i)
    if (uncoloured_[i] && marker.intersectsRect(drop_target_[i]->getBoundingBox())) colourWagon(i);
  dragging_ = false;
  dragged_wagon_->setVisible(false);
  dragged_wagon_->setPosition(kParkedOffScreen);
}

void Train_view::colourWagon(int i) {
  celebration_.point = drop_target_[i]->getPosition();
  partice(0.0f);

  engine::Director::get().setInputEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0),
                                     engine::CallFunc::create([this] { set_touch_enable(); })));

  uncoloured_[i] = false;
  window_[i]->setVisible(true);
  wagon_[i]->setTexture(colourWagonPicture(chosen_colour_));

  ++coloured_count_;
  wagon_set_no[coloured_count_] = chosen_colour_;
  if (coloured_count_ == kWagons) {
    is_trainview_complete = true;
    train_container_->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0), engine::MoveTo::create(5.0, {-1100.0f, 0.0f}),
        engine::CallFunc::create([this] { GoTo_PlayArea(); })));
  }
}

// ---- shared operations

void Train_view::onKeyReleased(int keyCode) { leaveByBackKey(keyCode); }
void Train_view::set_touch_enable() { engine::Director::get().setInputEnabled(true); }
void Train_view::GoTo_PlayArea() { openScene("Level"); }
void Train_view::level_clicked(engine::Node*) { leaveByLevelButton(); }
void Train_view::partice(float) { celebration_.run(*this); }

}  // namespace plumtoddle
