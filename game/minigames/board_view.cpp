/*
 * Lets the child drag one of four random toys onto a board and remembers it. init() resets the
 * train state, rebuilds the toys placed before and lays out the new offer; the touch methods move
 * a copy of the chosen picture together with the probe, and a valid drop goes to place(). That
 * method writes picture, position and count to the store, which showPlacedToys() reads on a later
 * visit, and then opens the train hub.
 */
#include "game/minigames/board_view.h"

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/store.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/probe.h"
#include "game/parts/wobble.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

PLUMTODDLE_REGISTER_SCENE(Board_view);

namespace {
std::string toyPicture(int n) { return "Board_view_Toy_" + std::to_string(n) + ".png"; }
// The release point must lie above this height (design units).
constexpr double kLowestDrop = 230;
}  // namespace

std::unique_ptr<engine::Scene> Board_view::createScene() { return createSceneWith<Board_view>(); }

bool Board_view::init() {
  if (!frameInit()) return false;
  // With the flag cleared, the Train_view opened after this visit builds the hub with its palette
  // and white wagons.
  is_trainview_complete = false;

  // The finished stage's train toys go; the next stage starts with an empty train.
  keys::removeTrainToys();
  train_toy = 0;
  N_ = 4;

  board_ = addChild(windowScaledSprite("Board_View_Board.png", 649.774597, 377.011841), 1);

  showPlacedToys();
  addBackground("Board_view_bg.jpeg");
  addProbe(0);

  auto drag = windowScaledSprite("TrainView_Color_Wagon_5.png", 512, 384);
  drag->setVisible(false);
  drag_picture_ = addChild(std::move(drag), 500);

  addLevelButton();
  offerToys();
  finishSetup(scenes::Board_view);
  return true;
}

void Board_view::showPlacedToys() {
  engine::Store& store = engine::Director::get().store();
  // The count is capped at the size of the placed_ array, whose entries 1 to kPlacedCapacity are
  // used.
  const int shown = _no_of_toy_Board < kPlacedCapacity ? _no_of_toy_Board : kPlacedCapacity;
  for (int k = 1; k <= shown; ++k) {
    const std::string picture = store.getString(keys::imageToyOnBoard(k));
    if (picture.empty()) continue;  // the store lost it: nothing to show
    auto toy = engine::Sprite::create(picture);
    // The stored values are the drag picture's final position, already in window coordinates, so
    // they must not go through designPoint() again.
    toy->setPosition(store.getFloat(keys::toyOnBoardX(k), 0.0f), store.getFloat(keys::toyOnBoardY(k), 0.0f));
    windowScale(*toy);
    placed_[k] = addChild(std::move(toy), 1);
  }
}

void Board_view::offerToys() {
  for (int i = 1; i <= N_; ++i) {
    // The remainder runs from 0 to 20, so adding 1 gives picture numbers 1 to 21. The number is
    // kept in picture_ because place() needs it to store the file name.
    const int n = static_cast<int>(randomValue() % kToyPictures) + 1;  // repeats allowed
    picture_[i] = n;
    auto toy = engine::Sprite::create(toyPicture(n));
    windowScale(*toy);
    offered_[i] = addChild(std::move(toy), 10);
  }
  // The order has to hold slot numbers from 1 to N_, as it indexes offered_ directly. The places
  // are 200 units apart, at x = 300, 500, 700 and 900.
  const std::vector<int> order = shuffle(N_);
  for (int j = 0; j < static_cast<int>(order.size()); ++j)
    offered_[order[j]]->setPosition(designPoint(300 + 200 * j, 650));
}

void Board_view::GoTo_PlayArea() { openScene(scenes::Train_view); }

bool Board_view::onTouchBegan(const engine::Touch& touch) {
  for (int slot = 1; slot <= N_; ++slot) {
    engine::Sprite* toy = offered_[slot];
    if (!toy->getBoundingBox().containsPoint(touch.location)) continue;
    playClickSound();
    toy->runAction(pressWobble());
    selected_ = slot;
    drag_picture_->setVisible(true);
    drag_picture_->setTexture(toy->getTexture());
    // The probe stays where the last drag left it until the touch moves.
    drag_picture_->setPosition(touch.location);
    dragging_ = true;
  }
  return true;
}

void Board_view::onTouchMoved(const engine::Touch& touch) {
  if (!dragging_) return;
  drag_picture_->setPosition(touch.location);
  probe_->setPosition(touch.location);
}

void Board_view::onTouchEnded(const engine::Touch& touch) {
  if (!dragging_) return;
  const bool onBoard = probe_->getBoundingBox().intersectsRect(board_->getBoundingBox());
  // Two different points are tested: the probe's box must overlap the board, while the finger
  // itself must be above the limit. The limit is converted with designPoint() because touches come
  // in window coordinates.
  const bool highEnough = touch.location.y > designPoint(0, kLowestDrop).y;
  if (onBoard && highEnough) {
    // Returning here skips the parking below, which would take the toy off the board again;
    // place() clears dragging_ itself.
    place();
    return;
  }
  dragging_ = false;
  drag_picture_->setPosition(kParkedOffScreen);
  drag_picture_->setVisible(false);
}

void Board_view::place() {
  celebrateAt(probe_->getPosition());
  // Input must be off during the 1 s before the hub opens, or a second toy could be placed in the
  // same visit.
  switchInputOff();  // stays off: the train hub's set-up switches it on

  // The toy stays where the probe is; that is also the place remembered, so
  // a later visit shows it where the child saw it put down.
  drag_picture_->setLocalZOrder(500);
  drag_picture_->setPosition(probe_->getPosition());
  drag_picture_->setVisible(true);

  if (_no_of_toy_Board < kPlacedCapacity) {
    const int k = ++_no_of_toy_Board;
    engine::Store& store = engine::Director::get().store();
    store.setString(keys::imageToyOnBoard(k), toyPicture(picture_[selected_]));
    store.flush();
    store.setFloat(keys::toyOnBoardX(k), drag_picture_->getPositionX());
    store.flush();
    store.setFloat(keys::toyOnBoardY(k), drag_picture_->getPositionY());
    store.flush();
    // The count is stored last, after the picture and both coordinates have been flushed. If the
    // run stops in between, the stored count does not yet include the unfinished entry.
    store.setInt(keys::kNoOfToyBoard, k);
    store.flush();
    // This is the drag picture itself, not a copy, so both pointers name one sprite for the rest
    // of the visit.
    placed_[k] = drag_picture_;
  }
  dragging_ = false;
  runAction(
      engine::Sequence::create(engine::DelayTime::create(1.0), engine::CallFunc::create([this] { GoTo_PlayArea(); })));
}

}  // namespace plumtoddle
