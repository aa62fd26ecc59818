#include "game/minigames/bigger_smaller.h"

#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

// By mode: the target is drawn at half or one and a half times the size.
constexpr PickItemDescription::Variant kModes[] = {
    {"Smaller_Toy_%d.png", 0.5f, "Touch The Smaller Toy"},
    {"Bigger_Toy_%d.png", 1.5f, "Touch The Bigger Toy"},
};

// One row of four places.
constexpr DesignSlot kSlots[Bigger_smaller::kCount] = {{200, 550}, {400, 550}, {600, 550}, {800, 550}};

}  // namespace

const PickItemDescription Bigger_smaller::kDescription{
    .className = scenes::Bigger_smaller,
    .count = kCount,
    .background = "Touch_color_bg.jpeg",
    .targetDraw = PickItemDescription::TargetDraw::Mask,
    .variants = kModes,
    .promptByTarget = {},
    .slots = kSlots,
    .wobble = Wobble::A,
    .clickOnRight = true,
    .showsFinishedTrain = true,
    .trainName = &train_biggerSmaller,
};

PLUMTODDLE_REGISTER_SCENE(Bigger_smaller);

std::unique_ptr<engine::Scene> Bigger_smaller::createScene() { return createSceneWith<Bigger_smaller>(); }

}  // namespace plumtoddle
