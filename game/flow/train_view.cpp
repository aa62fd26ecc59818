/*
 * Builds the train piece by piece and lets the wagons be coloured by drag and drop. A touch on a
 * palette wagon picks the colour, moves carry the dragged picture and the invisible marker
 * together, and the release tests the marker against the drop targets. The fourth coloured wagon
 * sets is_trainview_complete and sends the train off to the Level scene. The chosen colours go
 * into wagon_set_no, from which showCompleteTrain paints the finished train in layers built later.
 * Wagons and colours are numbered from 1.
 */
#include "game/flow/train_view.h"

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/store.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/menu_button.h"
#include "game/parts/probe.h"
#include "game/parts/train_drawing.h"
#include "game/parts/wobble.h"
#include "game/shell/admob_helper.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

PLUMTODDLE_REGISTER_SCENE(Train_view);

namespace td = train_drawing;

namespace {

std::string paletteWagonPicture(int colour) { return "TrainView_Color_Wagon_Small_" + std::to_string(colour) + ".png"; }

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

  const MenuButton button = placeLevelButton(*this, [this](engine::Node* sender) { level_clicked(sender); });
  level_item_ = button.item;
  level_menu_ = button.menu;

  AdmobHelper::SET_GAME_ANALITICS_DATA(scenes::Train_view, "init()", 1);
  enablePlayInput(*this);
  addKeyListener(engine::KeyListener{[](int) {}, nullptr});
  return true;
}

void Train_view::createPalette() {
  const float s = averageScaleTimes(1.0);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Numbers run along the rows from the top left: r = 1, c = 2 gives 7, at x 601.512 and y
      // 540.611.
      const int k = 4 * r + c + 1;
      auto wagon = windowScaledSprite(paletteWagonPicture(k), 201.512024 + 200 * c, 690.611084 - 150 * r);
      // One round takes 2.2 + 0.5 + 0.3 + 0.5 = 3.5 s. The first jump ends 10 units higher and the
      // last 10 units lower, so the wagon does not drift as the rounds repeat.
      wagon->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::DelayTime::create(2.2),
          engine::Spawn::create(engine::ScaleTo::create(0.5, s / 2), designJump(0.5, 0, 10, 10, 2)),
          engine::ScaleTo::create(0.3, s), designJump(0.5, 0, -10, -10, 2))));
      palette_[k] = addChild(std::move(wagon), 100);
    }
  }
}

// The order matters: the container must exist before the engine and wagons are added to it,
// showCompleteTrain changes sprites that createWagon has made, and create_character hangs the
// rider on engine_.
void Train_view::create_train() {
  track_ = addChild(td::makeTrack(), 0);

  auto container = td::makeContainer();
  // The finished train stands in place from the start.
  if (!is_trainview_complete) td::driveIn(*container, 5.0);
  train_container_ = addChild(std::move(container), 100);

  engine_ = train_container_->addChild(td::makeEngine(&engine_wheel_));

  for (int i = 1; i <= kWagons; ++i) createWagon(i);
  if (is_trainview_complete) showCompleteTrain();
  create_character();
}

// The parts in the container share z-order 0, so the order of adding is the drawing order: joint,
// window, toy, wagon, small wheel. Adding the toy after the wagon would draw it in front.
void Train_view::createWagon(int i) {
  joint_[i] = train_container_->addChild(td::makeJoint(i), 0);

  auto window = td::makeWindow(i);
  window->setVisible(false);
  window_[i] = train_container_->addChild(std::move(window), 0);

  wagon_toy_[i] = train_container_->addChild(td::makeToy(i), 0);
  wagon_[i] = train_container_->addChild(td::makeWagon(i), 0);

  // The drop target stays on the layer, where the wagon stands once the
  // train has arrived.
  drop_target_[i] = addChild(td::makeDropTarget(i), 100);

  small_wheel_[i] = train_container_->addChild(td::makeSmallWheel(i), 0);
}

void Train_view::showCompleteTrain() {
  engine::Store& store = engine::Director::get().store();
  for (int n = 1; n <= kWagons; ++n) {
    const int colour = wagon_set_no[n];
    // A train never coloured in this run keeps its white wagons.
    if (colour >= 1 && colour <= kPaletteColours) wagon_[n]->setTexture(td::colourWagonPicture(colour));
    window_[n]->setVisible(true);
    // With train_toy at 2, wagons 1 and 2 look up a stored picture, while 3 and 4 keep their toy
    // sprites as built.
    if (n <= train_toy) {
      const std::string picture = store.getString(keys::imageToyNo(n));
      if (picture.empty()) continue;  // nothing stored: nothing to show
      wagon_toy_[n]->setVisible(true);
      wagon_toy_[n]->setTexture(picture);
    }
  }
}

// The rider is a child of engine_, so these positions count from the engine and the rider travels
// with the train.
void Train_view::create_character() {
  auto character = td::makeCharacter(Character_no);
  character->setScale(0.6f);
  switch (Character_no) {
    case 1:
      character->setPosition(142, 153);
      break;
    case 2:
      character->setPosition(141, 152);
      break;
    case 3:
      character->setPosition(141, 154);
      break;
    default:
      break;  // any other value keeps the origin
  }
  character_ = engine_->addChild(std::move(character));
}

void Train_view::cheerRider() {
  if (character_ && Character_no >= 1 && Character_no <= 3) td::cheer(*character_, Character_no);
}

// ---- the hub's drag and drop

bool Train_view::onTouchBegan(const engine::Touch& touch) {
  if (is_trainview_complete) return true;  // the finished train takes no colours
  // The loop does not stop at the first hit: where two palette wagons overlap under the finger,
  // both wobble and the higher number becomes the chosen colour.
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

  // Input stays off for 1.0 s, until set_touch_enable runs. A drop on two wagons starts two such
  // timers, which end together.
  engine::Director::get().setInputEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0),
                                     engine::CallFunc::create([this] { set_touch_enable(); })));

  // The cleared flag keeps this wagon out of later drop tests, so it is counted once and
  // coloured_count_ cannot pass 4.
  uncoloured_[i] = false;
  window_[i]->setVisible(true);
  wagon_[i]->setTexture(td::colourWagonPicture(chosen_colour_));

  ++coloured_count_;
  // The index is the running count, not the wagon number: if wagon 3 is coloured first, with
  // colour 7, wagon_set_no[1] becomes 7.
  wagon_set_no[coloured_count_] = chosen_colour_;
  if (coloured_count_ == kWagons) {
    // Set now and not when the train has left: input returns after 1.0 s, but the drive lasts
    // until 6.0 s, and in between this flag makes onTouchBegan ignore the palette.
    is_trainview_complete = true;
    train_container_->runAction(engine::Sequence::create(engine::DelayTime::create(1.0),
                                                         engine::MoveTo::create(5.0, {-1100.0f, 0.0f}),
                                                         engine::CallFunc::create([this] { GoTo_PlayArea(); })));
  }
}

// ---- shared operations

void Train_view::onKeyReleased(int keyCode) { leaveByBackKey(keyCode); }
void Train_view::set_touch_enable() { engine::Director::get().setInputEnabled(true); }
void Train_view::GoTo_PlayArea() { openScene(scenes::Level); }
void Train_view::level_clicked(engine::Node*) { leaveByLevelButton(); }
void Train_view::partice(float) {
  celebration_.run(*this);
  cheerRider();
}

}  // namespace plumtoddle
