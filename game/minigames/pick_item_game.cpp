/*
 * Runs a game in which the child has to touch one target among several pictures, with the
 * differences between such games read from description_. init() draws the variant, the target and
 * the order of the slots; onTouchBegan() then finds the items under the finger, making wrong ones
 * wobble and passing the right one to solve(). An item's opacity is also its state: one that isn't
 * kOpen no longer answers.
 */
#include "game/minigames/pick_item_game.h"

#include "engine/actions.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/wobble.h"
#include "game/shell/game_state.h"

namespace plumtoddle {

// A prompt table by target wins over the variants and is indexed by item number, so entry 0 is
// never used; variants count from 1 but are stored from 0. Numbers out of range give an empty
// text.
const char* PickItemGame::prompt(const PickItemDescription& d, int item, int variant) {
  if (item < 1 || item > d.count) return "";
  if (!d.promptByTarget.empty())
    return static_cast<size_t>(item) < d.promptByTarget.size() ? d.promptByTarget[item] : "";
  if (variant < 1 || static_cast<size_t>(variant) > d.variants.size()) return "";
  return d.variants[variant - 1].prompt;
}

std::string PickItemGame::pictureName(int item) const {
  return numberedName(description_.variants[variant_ - 1].picturePattern, item);
}

bool PickItemGame::init() {
  const PickItemDescription& d = description_;
  if (!frameInit()) return false;
  if (d.showsFinishedTrain) is_trainview_complete = true;
  addTrainLayer(d.trainName);
  if (d.variants.size() > 1) variant_ = static_cast<int32_t>(randomValue() & 1u) + 1;
  addBackground(d.background);

  count_ = d.count;
  const uint32_t value = randomValue();
  const uint32_t count = static_cast<uint32_t>(count_);
  // The mask reaches every item only when count_ is a power of two: with 4 items a value of 7
  // gives (7 & 3) + 1 = 4. The remainder suits other counts: with 3 items it gives 7 % 3 + 1 = 2.
  target_ = static_cast<int32_t>(d.targetDraw == PickItemDescription::TargetDraw::Mask ? value & (count - 1)
                                                                                       : value % count) +
            1;
  addTitle(prompt(d, target_, variant_));
  setPrompt(std::string(d.className) + "_" + std::to_string(d.promptByTarget.empty() ? variant_ : target_));

  for (int i = 1; i <= count_; ++i) items_[i] = addItemSprite(*this, pictureName(i), i, 500);
  const float factor = d.variants[variant_ - 1].targetScale;
  if (factor != 1.0f) items_[target_]->setScale(scaleX() * factor, scaleY() * factor);
  placeInSlots(items_, shuffle(count_), d.slots);

  addProbe();
  addLevelButton();
  finishSetup(d.className);
  return true;
}

std::unique_ptr<engine::Action> PickItemGame::wrongTouchWobble(Wobble wobble) {
  if (wobble == Wobble::B) return pressWobble();
  // Only wrong items wobble, and those stand at plain window scale, so ending at 1.0 restores
  // their size.
  return engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(0.5, averageScaleTimes(0.95)), designJump(0.5, 0, 10, 10, 1)),
      designJump(0.5, 0, -10, 10, 1), engine::ScaleTo::create(0.5, averageScaleTimes(1.0)));
}

bool PickItemGame::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 point = touch.location;
  const int count = count_ < 500 ? count_ : 499;
  // Every item is tested, also after a hit: a wrong item under the right one
  // still wobbles, one above it has just been closed.
  bool right = false, wrong = false;
  for (int i = 1; i <= count; ++i) {
    engine::Sprite* item = items_[i];
    if (!item || item->getOpacity() != kOpen || !item->getBoundingBox().containsPoint(point)) continue;
    if (item->getTag() == target_) {
      right = true;
      solve(i);
    } else {
      wrong = true;
      item->runAction(wrongTouchWobble(description_.wobble));
    }
  }
  // One touch that also found the right item is no mistake.
  if (wrong && !right) wrongTouch();
  return true;
}

void PickItemGame::solve(int i) {
  engine::Sprite* item = items_[i];
  celebrateAt(item->getPosition());
  switchInputOff();
  if (description_.clickOnRight) playClickSound();
  // Input comes back after the one-second animation, while a departing train takes six, so the
  // changed opacities are what stops a second answer meanwhile.
  item->setOpacity(kSolved);
  item->runAction(solvedAnimation());
  for (int j = 1; j <= count_ && j < 500; ++j)
    if (items_[j] && items_[j]->getTag() != target_) items_[j]->setOpacity(kClosed);
  toyReward(pictureName(i), item);
}

}  // namespace plumtoddle
