// Level: the short-lived progression dispatcher. 0.1 s after it starts it
// looks up (level_stack, level_no) in the stage table, advances the position
// and opens the next mini-game, or at the end of a stage moves to the next
// stage and lays the board loading screen over itself.
#pragma once

#include <memory>
#include <string_view>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

// One step of a stage: a mini-game to open, the end of the stage (with the
// stage that follows), or nothing.
struct StageStep {
  const char* game = nullptr;  // class name of the mini-game
  int nextStage = 0;           // > 0 for the end step
};

inline constexpr int kStageCount = 8;
inline constexpr int kStepsPerStage = 5;
// The cell of (stage, step); an empty cell outside 1..8 x 1..5.
StageStep stageStep(int stage, int step);

// Where the dispatcher looks its cells up: stageStep, unless another table
// is laid over it (tests check the dispatcher's rules on a small table of
// their own); nullptr gives stageStep back.
using StageLookup = StageStep (*)(int stage, int step);
void setStageLookup(StageLookup lookup);

class Level : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::Level; }
  bool init() override;

  // The dispatch step: one transition of the progression.
  void go_to_playarea();

  bool onTouchBegan(const engine::Touch& touch) override;  // accepts every touch
  void onKeyReleased(int keyCode) override;                // back key -> character select

  engine::Sprite* background() const { return background_; }

 private:
  engine::Sprite* background_ = nullptr;
};

}  // namespace plumtoddle
