#include "tests/support/screen_builds.h"

#include <chrono>

#include "engine/director.h"
#include "engine/store.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"
#include "tests/support/stage_games.h"

namespace plumtoddle::testing {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The hub before its train is coloured, every other screen with a coloured
// train carrying two toys; the dispatcher on a cell without a game. Built
// twice with the same random draws, a screen shows the same.
void prepare(const std::string& name) {
  Character_no = 2;
  is_trainview_complete = name != "Train_view";
  const int colours[] = {0, 2, 5, 8, 11};
  for (int n = 1; n <= 4; ++n) wagon_set_no[n] = colours[n];
  train_toy = 2;
  pattern_no_makepair = 1;  // the game moves on to the next set each time
  auto& store = engine::Director::get().store();
  store.setString(keys::imageToyNo(1), "Correct_Color_3.png");
  store.setString(keys::imageToyNo(2), "Correct_shape_4.png");
  level_stack = 1;
  level_no = 2;
  if (name == "Level" || name == "PlayArea_Enter_Loading") {
    level_stack = 2;
    level_no = 3;
  }
}

}  // namespace

const std::vector<std::string>& screenNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list{"Main_Screen", "Level_Screen", "Train_view", "Level"};
    for (const std::string& game : stageTableGames()) list.push_back(game);  // every learning game
    list.insert(list.end(), {"PlayArea_Enter_Loading", "Board_view"});
    return list;
  }();
  return names;
}

std::unique_ptr<engine::Scene> buildScreen(const std::string& name, double* timedMs) {
  double ignored = 0;
  if (!timedMs) timedMs = &ignored;
  prepare(name);
  if (name == "PlayArea_Enter_Loading") {
    auto scene = makeScene("Level");
    const auto start = Clock::now();
    auto layer = makeLayer(name);
    *timedMs = msSince(start);
    if (!scene || !layer || scene->getChildren().empty()) return nullptr;
    scene->getChildren().front()->addChild(std::move(layer), 100000);
    return scene;
  }
  const auto start = Clock::now();
  auto scene = makeScene(name);
  *timedMs = msSince(start);
  return scene;
}

}  // namespace plumtoddle::testing
