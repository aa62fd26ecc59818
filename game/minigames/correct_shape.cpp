#include "game/minigames/correct_shape.h"

#include "engine/director.h"
#include "game/minigames/item_sprites.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

// The shapes are numbered in the alphabetical order of their names.
constexpr const char* kPrompts[Correct_shape::kCount + 1] = {
    "",
    "Touch The Cube Shape",
    "Touch The Diamond Shape",
    "Touch The Heart Shape",
    "Touch The Octagon Shape",
    "Touch The Oval Shape",
    "Touch The Pyramid Shape",
    "Touch The Rectangle Shape",
    "Touch The Square Shape",
    "Touch The Star Shape",
};

// Five places in the upper row, four under the first four.
constexpr DesignSlot kSlots[Correct_shape::kCount] = {
    {109.663132, 545.734253}, {292.362579, 537.747375}, {479.05545, 533.753967},
    {663.751587, 529.760498}, {878.398499, 531.757263}, {106.668076, 371.054504},
    {298.352722, 359.074188}, {482.050537, 366.062714}, {678.72699, 360.072571},
};

}  // namespace

PLUMTODDLE_REGISTER_SCENE(Correct_shape);

Correct_shape::Correct_shape() { params_ = {Wobble::B, false}; }

std::unique_ptr<engine::Scene> Correct_shape::createScene() { return createSceneWith<Correct_shape>(); }

const char* Correct_shape::prompt(int item) { return item >= 1 && item <= kCount ? kPrompts[item] : ""; }

std::string Correct_shape::pictureName(int item) const { return numberedName("Correct_shape_%d.png", item); }

bool Correct_shape::init() {
  if (!frameInit()) return false;
  addTrainLayer(train_correct_shape);
  addBackground("TrainView_Train_view_Bg.jpeg");

  count_ = kCount;
  target_ = static_cast<int32_t>(randomValue() % 9u) + 1;
  addTitle(prompt(target_));
  setPrompt(numberedName("Correct_shape_%d", target_));

  for (int i = 1; i <= count_; ++i) items_[i] = addItemSprite(*this, pictureName(i), i, 500);
  placeInSlots(items_, shuffle(count_), kSlots);

  addProbe();
  addLevelButton();
  finishSetup("Correct_shape");
  return true;
}

}  // namespace plumtoddle
