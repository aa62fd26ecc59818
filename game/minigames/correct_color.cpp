/*
 * Describes a touch-the-right-picture game purely as data: one picture pattern, a prompt for each
 * target and eight places, tied together in kDescription and registered as a scene.
 */
#include "game/minigames/correct_color.h"

#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

// One variant is enough: the factor 1.0 leaves the size alone, and the title is empty because the
// text depends on the target.
constexpr PickItemDescription::Variant kPictures[] = {{"Correct_Color_%d.png", 1.0f, ""}};

// Entry 0 is a filler, so a target number is its own index: 3 gives "Touch The Yellow Rose".
// Reordering the pictures means reordering these texts too.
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

// C++ requires these designated initializers to keep the order in which the struct declares its
// members.
const PickItemDescription Correct_Color::kDescription{
    .className = scenes::Correct_Color,
    .count = kCount,
    .background = "Touch_color_bg.jpeg",
    .targetDraw = PickItemDescription::TargetDraw::Mask,
    .variants = kPictures,
    .promptByTarget = kPrompts,
    .slots = kSlots,
    .wobble = Wobble::A,
    .clickOnRight = false,
    .showsFinishedTrain = false,
    .trainName = &train_correct_color,
};

PLUMTODDLE_REGISTER_SCENE(Correct_Color);

std::unique_ptr<engine::Scene> Correct_Color::createScene() { return createSceneWith<Correct_Color>(); }

}  // namespace plumtoddle
