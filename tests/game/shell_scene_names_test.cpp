// Every screen the game opens by name is built into it, under the name its
// class reports; a name that is not logs one line.
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/flow/level.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

std::vector<std::string> captured;
void capture(const std::string& line) { captured.push_back(line); }

class SceneNamesTest : public GameTest {};

TEST_F(SceneNamesTest, EveryNameOfTheStageTableAndTheFirstScenesIsRegisteredUnderItsClass) {
  std::set<std::string> names(std::begin(scenes::kFirstScenes), std::end(scenes::kFirstScenes));
  for (int stage = 1; stage <= kStageCount; ++stage)
    for (int step = 1; step <= kStepsPerStage; ++step)
      if (const char* game = stageStep(stage, step).game) names.insert(game);
  // The first scenes and at least one mini-game (the table's own test checks
  // which games it names).
  ASSERT_GT(names.size(), std::size(scenes::kFirstScenes));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_NE(findScene(name), nullptr);
    open(name);
    EXPECT_EQ(sceneName(), name);
  }
  for (const char* layer : {scenes::PlayArea_Enter_Loading}) {
    SCOPED_TRACE(layer);
    auto made = makeLayer(layer);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className(), layer);
  }
}

TEST_F(SceneNamesTest, AnUnknownNameOpensNothingAndLogsOneLine) {
  captured.clear();
  engine::setLogSink(&capture);
  EXPECT_FALSE(openScene("Correct_colour"));
  EXPECT_EQ(makeLayer("Loading"), nullptr);
  engine::setLogSink(nullptr);
  ASSERT_EQ(captured.size(), 2u);
  EXPECT_NE(captured[0].find("\"Correct_colour\""), std::string::npos);
  EXPECT_NE(captured[1].find("\"Loading\""), std::string::npos);
}

}  // namespace
}  // namespace plumtoddle::testing
