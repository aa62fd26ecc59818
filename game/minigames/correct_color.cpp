#include "game/minigames/correct_color.h"

#include "engine/director.h"
#include "game/minigames/item_sprites.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

constexpr const char* kPrompts[Correct_Color::kCount + 1] = {
    "",
    "Touch The Blue Rose",
    "Touch The SkyBlue Star",
    "Touch The Yellow Rose",
    "Touch The Green Star",
    "Touch The Orange Rose",
    "Touch The Red Star",
    "Touch The Pink Rose",
    "Touch The Yellow Star",
};

// Five places in the upper row, three under the first three.
constexpr DesignSlot kSlots[Correct_Color::kCount] = {
    {109.663132, 545.734253}, {292.362579, 537.747375}, {479.05545, 533.753967},  {663.751587, 529.760498},
    {878.398499, 531.757263}, {106.668076, 351.054504}, {298.352722, 339.074188}, {482.050537, 346.062714},
};

}  // namespace

PLUMTODDLE_REGISTER_SCENE(Correct_Color);

Correct_Color::Correct_Color() { params_ = {Wobble::A, false}; }

std::unique_ptr<engine::Scene> Correct_Color::createScene() { return createSceneWith<Correct_Color>(); }

const char* Correct_Color::prompt(int item) { return item >= 1 && item <= kCount ? kPrompts[item] : ""; }

std::string Correct_Color::pictureName(int item) const { return numberedName("Correct_Color_%d.png", item); }

bool Correct_Color::init() {
  if (!frameInit()) return false;
  addTrainLayer(train_correct_color);
  addBackground("Touch_color_bg.jpeg");

  count_ = kCount;
  target_ = static_cast<int32_t>(randomValue() & 7u) + 1;
  addTitle(prompt(target_));
  setPrompt(numberedName("Correct_Color_%d", target_));

  for (int i = 1; i <= count_; ++i) items_[i] = addItemSprite(*this, pictureName(i), i, 500);
  placeInSlots(items_, shuffle(count_), kSlots);

  addProbe();
  addLevelButton();
  finishSetup("Correct_Color");
  return true;
}

}  // namespace plumtoddle
