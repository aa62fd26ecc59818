/*
 * Supplies the data of a game with nine shapes: pictures, titles and places, tied together in one
 * description. The constructor hands that description to PickItemGame, so this class adds no touch
 * handling of its own. Registration and createScene connect the game to the shell's scene factory.
 */
#include "game/minigames/correct_shape.h"

#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

constexpr PickItemDescription::Variant kPictures[] = {{"Correct_shape_%d.png", 1.0f, ""}};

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

// The tables must stay in step with kCount: kPrompts holds one spare entry at index 0 so that
// shape 3 finds its title at index 3, the heart, while kSlots has exactly nine places counted from
// 0.
const PickItemDescription Correct_shape::kDescription{
    .className = scenes::Correct_shape,
    .count = kCount,
    .background = "TrainView_Train_view_Bg.jpeg",
    .targetDraw = PickItemDescription::TargetDraw::Remainder,
    .variants = kPictures,
    .promptByTarget = kPrompts,
    .slots = kSlots,
    .wobble = Wobble::B,
    .clickOnRight = false,
    .showsFinishedTrain = false,
    .trainName = &train_correct_shape,
};

PLUMTODDLE_REGISTER_SCENE(Correct_shape);

std::unique_ptr<engine::Scene> Correct_shape::createScene() { return createSceneWith<Correct_shape>(); }

}  // namespace plumtoddle
