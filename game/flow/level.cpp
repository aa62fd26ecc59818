/*
 * Turns the stored position (level_stack, level_no) into one move of the game. init starts a
 * delayed call to go_to_playarea, which reads one cell through stageLookup, writes the new
 * position and then opens a scene or adds the loading layer. The position lives outside the layer,
 * so it outlasts this short-lived scene and the next Level goes on from it.
 */
#include "game/flow/level.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "game/parts/design_units.h"
#include "game/parts/menu_button.h"
#include "game/shell/admob_helper.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

constexpr StageStep play(const char* game) { return {game, 0}; }
constexpr StageStep endThen(int stage) { return {nullptr, stage}; }
constexpr StageStep none() { return {}; }

// The fixed sequence of each stage, by mini-game class name.
constexpr StageStep kStages[kStageCount][kStepsPerStage] = {
    {play(scenes::Count_toys), play(scenes::Bigger_smaller), play(scenes::Make_Pair), play(scenes::Make_Pair),
     endThen(2)},
    {play(scenes::Make_Pair), endThen(3), none(), none(), none()},
    {play(scenes::Make_Pair), endThen(4), none(), none(), none()},
    {play(scenes::Make_Pair), play(scenes::Correct_Color), play(scenes::Correct_shape), play(scenes::Make_Pair),
     endThen(5)},
    {play(scenes::Make_Pair), play(scenes::Correct_Color), play(scenes::Correct_shape), play(scenes::Make_Pair),
     endThen(6)},
    {play(scenes::Make_Pair), endThen(7), none(), none(), none()},
    {play(scenes::StartWith_Latter), play(scenes::Correct_shape), play(scenes::Make_Pair), play(scenes::Make_Pair),
     endThen(8)},
    {play(scenes::Make_Pair), play(scenes::Count_toys), play(scenes::Correct_shape), play(scenes::Correct_shape),
     endThen(1)},
};

constexpr int kLoadingZOrder = 100000;

// Never null, since setStageLookup turns nullptr into stageStep; go_to_playarea can therefore call
// it unchecked.
StageLookup stageLookup = &stageStep;

}  // namespace

// Stage and step count from 1, the array from 0: (1, 5) reads kStages[0][4], which ends stage 1
// and names stage 2. The range test comes first, so a position outside the table never reads past
// the array.
StageStep stageStep(int stage, int step) {
  if (stage < 1 || stage > kStageCount || step < 1 || step > kStepsPerStage) return {};
  return kStages[stage - 1][step - 1];
}

void setStageLookup(StageLookup lookup) { stageLookup = lookup ? lookup : &stageStep; }

std::unique_ptr<engine::Scene> Level::createScene() { return createSceneWith<Level>(); }
PLUMTODDLE_REGISTER_SCENE(Level);

bool Level::init() {
  if (!Layer::init()) return false;

  background_ = addChild(windowScaledSprite("TrainView_Train_view_Bg.jpeg", 512, 384), 0);

  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.1), engine::CallFunc::create([this] { go_to_playarea(); })));

  AdmobHelper::SET_GAME_ANALITICS_DATA(scenes::Level, "init()", 1);

  enablePlayInput(*this);
  addKeyListener(engine::KeyListener{[](int) {}, nullptr});
  return true;
}

void Level::go_to_playarea() {
  const int step = level_no;
  const StageStep cell = stageLookup(level_stack, step);
  // An empty cell matches neither branch: the position stays and nothing opens.
  if (cell.game) {
    // A mini-game that is not built into the game opens nothing.
    if (!findScene(cell.game)) return;
    // Moved on before the scene changes, because the next Level must find the following step: from
    // (1, 1) this stores 2 and opens Count_toys.
    level_no = step + 1;
    openScene(cell.game);
  } else if (cell.nextStage > 0) {
    // The end of stage 8 names stage 1, so the stages repeat.
    level_stack = cell.nextStage;
    level_no = 1;
    if (auto loading = makeLayer(scenes::PlayArea_Enter_Loading)) addChild(std::move(loading), kLoadingZOrder);
  }
}

bool Level::onTouchBegan(const engine::Touch&) { return true; }

void Level::onKeyReleased(int keyCode) {
  if (keyCode == engine::KEY_BACK) openScene(scenes::Level_Screen, engine::TransitionType::Fade, 0.3);
}

}  // namespace plumtoddle
