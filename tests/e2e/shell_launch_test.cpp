// The game's launch as the automation driver records it: first-run writes
// and flushes, the music and volumes, the first screen and its analytics; a
// second run writes nothing and keeps the sound setting.
#include <algorithm>
#include <fstream>

#include "driver_session.h"

namespace {

using nlohmann::json;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

// Picks out the events of one type in the order the driver listed them, so the tests can check
// sequence by index. An answer without "events" gives an empty list, which is why callers assert a
// size before they index.
std::vector<json> ofType(const json& answer, const std::string& type) {
  std::vector<json> out;
  for (const json& e : answer.value("events", json::array()))
    if (e.value("type", "") == type) out.push_back(e);
  return out;
}

DriverSession headless(const TempFolder& data) { return DriverSession({"--headless", "--seed", "1"}, data.path()); }

TEST(Launch, FirstRunWritesTheDefaultsStartsTheMusicAndReportsTheFirstScreen) {
  TempFolder data;
  DriverSession d = headless(data);
  // Asked before any step or wait is sent, so the answer holds just what the launch itself
  // recorded, at time 0.0.
  const json launch = d.send("events");
  ASSERT_EQ(launch["ok"], true);

  const auto writes = ofType(launch, "store");
  // At least four, since later writes are allowed; the assertion also guards the indexing below.
  ASSERT_GE(writes.size(), 4u) << launch.dump();
  // Whole objects are compared, so an extra or missing field fails too. Each set must be followed
  // by its own flush.
  EXPECT_EQ(writes[0], (json{{"t", 0.0}, {"type", "store"}, {"op", "set"}, {"key", "temp"}, {"value", 1}}));
  EXPECT_EQ(writes[1], (json{{"t", 0.0}, {"type", "store"}, {"op", "flush"}}));
  EXPECT_EQ(writes[2], (json{{"t", 0.0}, {"type", "store"}, {"op", "set"}, {"key", "is_music_on"}, {"value", true}}));
  EXPECT_EQ(writes[3], (json{{"t", 0.0}, {"type", "store"}, {"op", "flush"}}));

  const auto music = ofType(launch, "music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music[0], (json{{"t", 0.0}, {"type", "music"}, {"op", "play"}, {"file", "Humdrift.mp3"}, {"loop", true}}));
  const auto volumes = ofType(launch, "volume");
  ASSERT_GE(volumes.size(), 2u);
  EXPECT_EQ(volumes[0], (json{{"t", 0.0}, {"type", "volume"}, {"target", "music"}, {"value", 0.5}}));
  EXPECT_EQ(volumes[1], (json{{"t", 0.0}, {"type", "volume"}, {"target", "effects"}, {"value", 1.0}}));

  const auto scenes = ofType(launch, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  // The first screen's name is taken from the scene event rather than fixed here; the analytics
  // call and the running scene must both agree with it.
  const json first = scenes[0]["name"];
  const auto host = ofType(launch, "host");
  EXPECT_TRUE(std::any_of(host.begin(), host.end(), [&](const json& e) {
    return e["op"] == "SET_GAME_ANALITICS_DATA" && e["args"] == json::array({first, "init()", 1});
  })) << launch.dump();
  EXPECT_EQ(d.send("scene")["scene"], first);

  EXPECT_EQ(d.finish(), 0);
}

TEST(Launch, SecondRunWritesNothingAndKeepsSoundOffButStillStartsTheMusic) {
  TempFolder data;
  // The temporary stream closes at the end of this statement, so the settings are fully written
  // before the game starts.
  std::ofstream(data.path() + "/settings.json")
      << R"({"temp": {"type": "int", "value": 1}, "is_music_on": {"type": "bool", "value": false}})";
  DriverSession d = headless(data);
  const json launch = d.send("events");
  // Only "set" is refused; a flush alone would pass.
  for (const json& write : ofType(launch, "store")) EXPECT_NE(write["op"], "set") << write.dump();
  const auto music = ofType(launch, "music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music[0]["op"], "play");
  EXPECT_EQ(d.send("store")["store"]["is_music_on"]["value"], false);

  // Back from the background with sound off, the music stays paused.
  d.send("background");
  d.send("foreground");
  // The launch events were already taken by the earlier "events", so these came after it. Only the
  // last one counts: a resume may appear if a pause follows it.
  const auto later = ofType(d.send("events"), "music");
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.back()["op"], "pause");
  EXPECT_EQ(d.finish(), 0);
}

}  // namespace
