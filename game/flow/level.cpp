#include "game/flow/level.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "game/parts/design_units.h"
#include "game/parts/menu_button.h"
#include "game/shell/admob_helper.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

constexpr StageStep play(const char* game) { return {game, 0}; }
constexpr StageStep endThen(int stage) { return {nullptr, stage}; }
constexpr StageStep none() { return {}; }

// The fixed sequence of each stage, by mini-game class name.
constexpr StageStep kStages[kStageCount][kStepsPerStage] = {
    {play("Count_toys"), play("Bigger_smaller"), play("Make_Pair"), play("Make_Pair"), endThen(2)},
    {play("Make_Pair"), endThen(3), none(), none(), none()},
    {play("Make_Pair"), endThen(4), none(), none(), none()},
    {play("Make_Pair"), play("Correct_Color"), play("Correct_shape"), play("Make_Pair"), endThen(5)},
    {play("Make_Pair"), play("Correct_Color"), play("Correct_shape"), play("Make_Pair"), endThen(6)},
    {play("Make_Pair"), endThen(7), none(), none(), none()},
    {play("StartWith_Latter"), play("Correct_shape"), play("Make_Pair"), play("Make_Pair"), endThen(8)},
    {play("Make_Pair"), play("Count_toys"), play("Correct_shape"), play("Correct_shape"), endThen(1)},
};

constexpr int kLoadingZOrder = 100000;

}  // namespace

StageStep stageStep(int stage, int step) {
  if (stage < 1 || stage > kStageCount || step < 1 || step > kStepsPerStage) return {};
  return kStages[stage - 1][step - 1];
}

std::unique_ptr<engine::Scene> Level::createScene() { return createSceneWith<Level>(); }
PLUMTODDLE_REGISTER_SCENE(Level);

bool Level::init() {
  if (!Layer::init()) return false;

  background_ = addChild(windowScaledSprite("TrainView_Train_view_Bg.jpeg", 512, 384), 0);

  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.1), engine::CallFunc::create([this] { go_to_playarea(); })));

  AdmobHelper::SET_GAME_ANALITICS_DATA("Level", "init()", 1);

  enablePlayInput(*this);
  addKeyListener(engine::KeyListener{[](int) {}, nullptr});
  return true;
}

void Level::go_to_playarea() {
  const int step = level_no;
  const StageStep cell = stageStep(level_stack, step);
  if (cell.game) {
    // A mini-game that is not built into the game opens nothing.
    if (!findScene(cell.game)) return;
    level_no = step + 1;
    openScene(cell.game);
  } else if (cell.nextStage > 0) {
    level_stack = cell.nextStage;
    level_no = 1;
    if (auto loading = makeLayer("PlayArea_Enter_Loading")) addChild(std::move(loading), kLoadingZOrder);
  }
}

bool Level::onTouchBegan(const engine::Touch&) { return true; }

void Level::onKeyReleased(int keyCode) {
  if (keyCode == engine::KEY_BACK) openScene("Level_Screen", engine::TransitionType::Fade, 0.3);
}

}  // namespace plumtoddle
