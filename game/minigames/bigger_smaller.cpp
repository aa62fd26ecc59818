#include "game/minigames/bigger_smaller.h"

#include "engine/director.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/design_units.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

// One row of four places.
constexpr DesignSlot kSlots[Bigger_smaller::kCount] = {{200, 550}, {400, 550}, {600, 550}, {800, 550}};

// How much bigger (or smaller) the target toy is drawn.
float targetFactor(int32_t mode) { return mode == Bigger_smaller::kSmaller ? 0.5f : 1.5f; }

}  // namespace

PLUMTODDLE_REGISTER_SCENE(Bigger_smaller);

Bigger_smaller::Bigger_smaller() { params_ = {Wobble::A, true}; }

std::unique_ptr<engine::Scene> Bigger_smaller::createScene() { return createSceneWith<Bigger_smaller>(); }

const char* Bigger_smaller::prompt(int32_t mode) {
  return mode == kSmaller ? "Touch The Smaller Toy" : "Touch The Bigger Toy";
}

std::string Bigger_smaller::pictureName(int item) const {
  return numberedName(mode_ == kSmaller ? "Smaller_Toy_%d.png" : "Bigger_Toy_%d.png", item);
}

bool Bigger_smaller::init() {
  if (!frameInit()) return false;
  // The embedded train must show the finished train.
  is_trainview_complete = true;
  addTrainLayer(train_biggerSmaller);

  mode_ = static_cast<int32_t>(randomValue() & 1u) + 1;
  addBackground("Touch_color_bg.jpeg");
  count_ = kCount;
  target_ = static_cast<int32_t>(randomValue() & 3u) + 1;
  addTitle(prompt(mode_));
  setPrompt(numberedName("Bigger_smaller_%d", mode_));

  for (int i = 1; i <= count_; ++i) items_[i] = addItemSprite(*this, pictureName(i), i, 500);
  const float factor = targetFactor(mode_);
  items_[target_]->setScale(scaleX() * factor, scaleY() * factor);
  placeInSlots(items_, shuffle(count_), kSlots);

  addProbe();
  addLevelButton();
  finishSetup("Bigger_smaller");
  return true;
}

}  // namespace plumtoddle
