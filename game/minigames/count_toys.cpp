#include "game/minigames/count_toys.h"

#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

// Two rows of five, 200 units apart, the second row 150 units lower.
constexpr DesignSlot kSlots[Count_toys::kMaxToys] = {
    {100, 558}, {300, 558}, {500, 558}, {700, 558}, {900, 558},
    {100, 408}, {300, 408}, {500, 408}, {700, 408}, {900, 408},
};

constexpr const char* kToyPicture = "Toy_Count_%d.png";

// The number box and its label stand above the embedded train.
constexpr int kNumberZ = 500001;

}  // namespace

PLUMTODDLE_REGISTER_SCENE(Count_toys);

std::unique_ptr<engine::Scene> Count_toys::createScene() { return createSceneWith<Count_toys>(); }

bool Count_toys::init() {
  if (!frameInit()) return false;
  addTrainLayer(&train_count_toys);
  addBackground("TrainView_Train_view_Bg.jpeg");

  n_ = static_cast<int32_t>(randomValue() & 7u) + 3;
  counted_ = 0;
  addTitle("Count The Toys");
  setPrompt("Count_toys");

  addBoxedToys(*this, n_, kToyPicture, kSlots[0], boxes_, toys_);
  placeBoxedInSlots(boxes_, toys_, shuffle(n_), kSlots);

  numberBox_ = addItemSprite(*this, "Count_toys_Num_box.png", -1, kNumberZ);
  numberBox_->setPosition(designPoint(115, 331));
  // The count starts at 0, in a digit large enough to read from arm's length,
  // centred on the box as it is drawn (lower left of its picture).
  numberLabel_ = addChild(engine::Label::create("0", "Marker Felt.ttf", 40), kNumberZ);
  numberLabel_->setTextColor({255, 0, 0});
  windowScale(*numberLabel_);
  numberLabel_->setPosition(designPoint(113, 326));

  addProbe();
  addLevelButton();
  finishSetup(scenes::Count_toys);
  return true;
}

bool Count_toys::onTouchBegan(const engine::Touch& touch) {
  // Every open toy under the finger is counted, in toy-number order. A toy
  // counted already is the counting game's mistake: it stays as it is, and
  // the help says so softly.
  bool counted = false, again = false;
  for (int i = 1; i <= n_; ++i) {
    if (!toys_[i]->getBoundingBox().containsPoint(touch.location)) continue;
    if (toys_[i]->getOpacity() == kOpen) {
      counted = true;
      count(i);
    } else {
      again = true;
    }
  }
  if (again && !counted) wrongTouch();
  return true;
}

void Count_toys::count(int toy) {
  engine::Sprite* sprite = toys_[toy];
  celebrateAt(sprite->getPosition());
  switchInputOff();
  sprite->setOpacity(kClosed);
  ++counted_;
  numberLabel_->setString(std::to_string(counted_));

  // The celebration's voice gives way to the spoken number.
  engine::Director::get().audio().stopAllEffects();
  if (keys::isMusicOn()) playVoiceOnce(numberedName("Count_%d.mp3", counted_));

  sprite->runAction(solvedAnimation());
  if (counted_ == n_) toyReward(numberedName(kToyPicture, toy), sprite);
}

}  // namespace plumtoddle
