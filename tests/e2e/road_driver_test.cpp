// The road of a play and the way back, on the real executable through its
// driver: title -> character select -> hub, then the hub's level button back
// to the character select, the back key to the title and the back key there
// asking the host for its exit dialog.
#include <string>

#include "driver_session.h"

namespace {

using nlohmann::json;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

// The centre of the first visible node of the running scene showing `texture`.
bool centreOf(const json& scene, const std::string& texture, float& x, float& y) {
  for (const json& n : scene["nodes"]) {
    if (n.value("texture", "") != texture || !n.value("visible", false)) continue;
    const json& box = n["box"];
    x = box[0].get<float>() + box[2].get<float>() / 2;
    y = box[1].get<float>() + box[3].get<float>() / 2;
    return true;
  }
  return false;
}

std::vector<json> scenesStarted(const json& events) {
  std::vector<json> out;
  for (const json& e : events["events"])
    if (e["type"] == "scene") out.push_back(e);
  return out;
}

TEST(Road, TitleToHubAndBackByLevelButtonAndBackKeysToTheExitDialog) {
  TempFolder data;
  DriverSession d({"--headless", "--seed", "7"}, data.path());
  ASSERT_EQ(d.send("scene")["scene"], "Main_Screen");
  d.send("wait 3.5");  // the title takes touches from 1.0 s, the panel has dropped
  d.send("events");

  float x = 0, y = 0;
  ASSERT_TRUE(centreOf(d.send("scene"), "Setting_Play-Button.png", x, y));
  d.send("tap " + std::to_string(x) + " " + std::to_string(y));
  d.send("wait 1.2");  // the radial transition of 1.0 s
  json scene = d.send("scene");
  ASSERT_EQ(scene["scene"], "Level_Screen");
  auto started = scenesStarted(d.send("events"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["transition"], "radial");

  ASSERT_TRUE(centreOf(scene, "Level_Screen_Engine_2.png", x, y));
  d.send("tap " + std::to_string(x) + " " + std::to_string(y));
  d.send("wait 0.5");
  scene = d.send("scene");
  ASSERT_EQ(scene["scene"], "Train_view");
  started = scenesStarted(d.send("events"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["transition"], "none");

  // The hub's level button, back to the character select screen.
  ASSERT_TRUE(centreOf(scene, "Setting_Menu.png", x, y));
  d.send("tap " + std::to_string(x) + " " + std::to_string(y));
  d.send("wait 1.2");
  ASSERT_EQ(d.send("scene")["scene"], "Level_Screen");
  started = scenesStarted(d.send("events"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["transition"], "radial");

  // The back key: the title, through a fade.
  d.send("key back");
  d.send("wait 0.5");
  ASSERT_EQ(d.send("scene")["scene"], "Main_Screen");
  started = scenesStarted(d.send("events"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["transition"], "fade");

  // The title's back key works from 1.0 s and asks for the exit dialog.
  d.send("wait 1.0");
  d.send("key back");
  const json events = d.send("events");
  bool asked = false;
  for (const json& e : events["events"])
    asked = asked || (e["type"] == "host" && e["op"] == "extiDialog");
  EXPECT_TRUE(asked);
  EXPECT_EQ(d.send("scene")["scene"], "Main_Screen");
  EXPECT_EQ(d.finish(), 0);
}

}  // namespace
