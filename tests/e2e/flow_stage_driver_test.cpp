// A stage played through the automation driver of the real executable, the
// way a bot plays it: launch, the play button, an engine, colouring the
// train, the stage's games (answered from the scene the driver shows), the
// loading screen, the board, and the hub of the next stage.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "driver_session.h"
#include "engine/event_recorder.h"
#include "engine/store.h"
#include "tests/game/minigame_solver.h"

namespace {

using nlohmann::json;
using plumtoddle::testing::SolverMove;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

class StageDriver {
 public:
  explicit StageDriver(const TempFolder& data) : d_({"--headless", "--seed", "3"}, data.path()) {}

  json scene() { return d_.send("scene"); }
  std::string sceneName() { return scene().value("scene", std::string()); }
  void send(const std::string& command) {
    const json answer = d_.send(command);
    ASSERT_TRUE(answer.is_object() && answer.value("ok", false)) << command << ": " << answer.dump();
  }
  void wait(double seconds) { send("wait " + std::to_string(seconds)); }

  // The first visible node showing `texture`; null when there is none.
  json showing(const std::string& texture) { return showingPrefix(texture, true); }
  // The first visible node whose texture begins with `prefix` (or is it).
  json showingPrefix(const std::string& prefix, bool whole = false) {
    const json now = scene();
    for (const json& n : now["nodes"]) {
      const std::string tex = n.value("texture", "");
      if (n.value("visible", false) && (whole ? tex == prefix : tex.rfind(prefix, 0) == 0)) return n;
    }
    return nullptr;
  }
  static std::string at(const json& node) {
    const auto c = plumtoddle::testing::centreOf(node);
    return std::to_string(c.x) + " " + std::to_string(c.y);
  }
  void tapOn(const std::string& texture) {
    const json n = showing(texture);
    ASSERT_FALSE(n.is_null()) << texture << " is not shown in " << sceneName();
    send("tap " + at(n));
  }
  void dragOnto(const std::string& from, const std::string& to) { dragOnto(showing(from), showing(to), from, to); }
  void dragOnto(const json& a, const json& b, const std::string& from, const std::string& to) {
    ASSERT_FALSE(a.is_null()) << from;
    ASSERT_FALSE(b.is_null()) << to;
    send("drag " + at(a) + " " + at(b) + " 0.3");
  }
  void colourTheTrain() {
    ASSERT_EQ(sceneName(), "Train_view");
    wait(5.0);  // the train drives in
    for (int colour = 1; colour <= 4; ++colour) {
      // The next white wagon, from the engine on.
      dragOnto("TrainView_Color_Wagon_Small_" + std::to_string(colour) + ".png", "TrainView_White_wagon.png");
      wait(1.1);
    }
  }
  // The id of the running screen's own layer (a new one for every scene).
  static int64_t screenId(const json& now) {
    for (const json& n : now["nodes"])
      if (n.value("class", "") == now.value("scene", "") && n.value("kind", "") != "scene") return n.value("id", -1);
    return -1;
  }
  static bool hasLayer(const json& now, const std::string& className) {
    for (const json& n : now["nodes"])
      if (n.value("class", "") == className) return true;
    return false;
  }
  // Answers the running mini-game until another scene runs.
  void playTheGame() {
    const int64_t game = screenId(scene());
    json now = scene();
    for (int guard = 0; guard < 400 && screenId(now) == game; ++guard, now = scene()) {
      std::vector<SolverMove> plan;
      if (now.value("input", false)) plan = plumtoddle::testing::solveMiniGame(now);
      if (plan.empty()) {
        wait(0.1);
        continue;
      }
      const SolverMove& m = plan.front();
      char command[160];
      if (m.kind == SolverMove::Kind::Tap)
        std::snprintf(command, sizeof command, "tap %f %f", m.from.x, m.from.y);
      else
        std::snprintf(command, sizeof command, "drag %f %f %f %f %f", m.from.x, m.from.y, m.to.x, m.to.y,
                      m.dragSeconds);
      send(command);
      wait(m.waitAfter > 0 ? m.waitAfter : 0.1);
    }
    ASSERT_NE(screenId(now), game) << now.value("scene", "") << " did not hand over";
  }
  // Everything recorded since the last call.
  json events() { return d_.send("events")["events"]; }
  json store() { return d_.send("store")["store"]; }
  int finish() { return d_.finish(); }

 private:
  DriverSession d_;
};

// From the title through stage 1's games to its loading screen; returns the
// games played.
std::vector<std::string> playStageOne(StageDriver& d) {
  d.wait(3.0);
  d.tapOn("Setting_Play-Button.png");
  d.wait(1.2);
  d.tapOn("Level_Screen_Engine_1.png");
  d.send("step 1");
  d.colourTheTrain();
  d.events();  // what follows the colouring

  // The stage's games, one after the other, each through a new dispatcher,
  // until the dispatcher lays the loading screen over itself.
  std::vector<std::string> played;
  json now = d.scene();
  for (int guard = 0; guard < 300 && !StageDriver::hasLayer(now, "PlayArea_Enter_Loading"); ++guard, now = d.scene()) {
    const std::string name = now.value("scene", "");
    if (name == "Train_view" || name == "Level") {
      d.wait(0.1);  // the train drives off; the dispatcher acts after 0.1 s
      continue;
    }
    played.push_back(name);
    d.playTheGame();
  }
  return played;
}

TEST(FlowDriver, StageOneRunsFromTheHubThroughItsGamesAndTheBoardBackToTheHub) {
  TempFolder data;
  StageDriver d(data);
  const std::vector<std::string> played = playStageOne(d);
  EXPECT_EQ(played, (std::vector<std::string>{"Count_toys", "Bigger_smaller", "Make_Pair", "Make_Pair"}));
  json now = d.scene();

  // The loading screen over the dispatcher, then the ad and the board.
  ASSERT_EQ(now.value("scene", ""), "Level");
  ASSERT_TRUE(StageDriver::hasLayer(now, "PlayArea_Enter_Loading"));
  d.wait(10.5);  // 10 s of loading, then the 0.3 s split-columns transition
  ASSERT_EQ(d.sceneName(), "Board_view");
  d.dragOnto(d.showingPrefix("Board_view_Toy_"), d.showing("Board_View_Board.png"), "an offered toy", "the board");
  d.wait(1.2);
  EXPECT_EQ(d.sceneName(), "Train_view");
  EXPECT_FALSE(d.showing("TrainView_Color_Wagon_Small_1.png").is_null()) << "the next stage colours a new train";

  // What the driver recorded on the way.
  std::vector<std::string> scenes;
  int adAt = -1, boardAt = -1, i = 0;
  for (const json& e : d.events()) {
    if (e["type"] == "scene") {
      scenes.push_back(e["name"]);
      if (e["name"] == "Board_view") {
        boardAt = i;
        EXPECT_EQ(e["transition"], "split_columns");
      }
    }
    if (e["type"] == "host" && e["op"] == "showFullAd") adAt = i;
    ++i;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Level", "Count_toys", "Level", "Bigger_smaller", "Level", "Make_Pair",
                                              "Level", "Make_Pair", "Level", "Board_view", "Train_view"}));
  EXPECT_GE(adAt, 0);
  EXPECT_LT(adAt, boardAt);
  const json store = d.store();
  EXPECT_TRUE(store.contains("image_toy_onBoard[1]")) << store.dump();
  EXPECT_TRUE(store.contains("toy_onBoard_X[1]"));
  for (int w = 1; w <= 4; ++w) EXPECT_FALSE(store.contains("image_toy_no[" + std::to_string(w) + "]"));
  EXPECT_EQ(d.finish(), 0);
}

namespace settings_files {

json entry(const char* type, json value) { return {{"type", type}, {"value", std::move(value)}}; }

// The settings of a child who has played before: sound off, a language, two
// toys on the board.
json playedBefore() {
  json doc = {{"temp", entry("int", 1)},
              {"is_music_on", entry("bool", false)},
              {"set_language", entry("int", 3)},
              {"no_of_toy_Board", entry("int", 2)}};
  for (int k = 1; k <= 2; ++k) {
    doc["image_toy_onBoard[" + std::to_string(k) + "]"] =
        entry("string", "Board_view_Toy_" + std::to_string(k) + ".png");
    doc["toy_onBoard_X[" + std::to_string(k) + "]"] = entry("float", 400 + 100 * k);
    doc["toy_onBoard_Y[" + std::to_string(k) + "]"] = entry("float", 420);
  }
  return doc;
}

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace settings_files

// A settings file full of keys the game does not know, or with a board count
// far over the toys stored, never stops the game from saving: a stage played
// puts its toy on the board as the third, and every setting is there after a
// relaunch.
TEST(FlowDriver, AFullOrOverCountedSettingsFileStillSavesEveryPlay) {
  using namespace settings_files;
  struct Case {
    const char* what;
    json doc;
  };
  json junk = playedBefore();
  for (int i = 0; i < 100000; ++i) junk["j" + std::to_string(i)] = entry("int", i);
  json overCounted = playedBefore();
  overCounted["no_of_toy_Board"] = entry("int", 2147483647);
  const Case cases[] = {{"100,000 unknown keys", std::move(junk)}, {"a board count of 2^31-1", std::move(overCounted)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder data;
    const std::string settings = data.path() + "/settings.json";
    write(settings, c.doc.dump());
    {
      StageDriver d(data);
      const json before = d.store();
      for (const char* key : {"is_music_on", "set_language", "image_toy_onBoard[2]", "toy_onBoard_X[1]"})
        EXPECT_TRUE(before.contains(key)) << key;
      EXPECT_EQ(playStageOne(d).size(), 4u);
      d.wait(10.5);
      ASSERT_EQ(d.sceneName(), "Board_view");
      // The toys on offer are the ones along the top; the placed ones are lower.
      json offered;
      const json board = d.scene();
      for (const json& n : board["nodes"])
        if (n.value("texture", "").rfind("Board_view_Toy_", 0) == 0 && plumtoddle::testing::centreOf(n).y > 600)
          offered = n;
      d.dragOnto(offered, d.showing("Board_View_Board.png"), "an offered toy", "the board");
      d.wait(1.2);
      d.send("host AppRated");
      EXPECT_EQ(d.finish(), 0);
    }
    StageDriver again(data);
    const json after = again.store();
    EXPECT_EQ(after["is_music_on"]["value"], false);
    EXPECT_EQ(after["set_language"]["value"], 3);
    EXPECT_EQ(after["Is_App_Rated"]["value"], true);
    EXPECT_EQ(after["no_of_toy_Board"]["value"], 3);
    for (const char* key : {"image_toy_onBoard[1]", "image_toy_onBoard[2]", "image_toy_onBoard[3]", "toy_onBoard_X[3]",
                            "toy_onBoard_Y[3]"})
      EXPECT_TRUE(after.contains(key)) << key;
    EXPECT_EQ(again.finish(), 0);
  }
}

}  // namespace
