// The road of a play and the way back, on the real executable through its
// driver: title -> character select -> hub, then the hub's level button back
// to the character select, the back key to the title and the back key there
// asking the host for its exit dialog.
#include <string>
#include <vector>

#include "driver_session.h"

namespace {

using nlohmann::json;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

// Taps the centre of the first visible node of the running scene showing
// `texture`; false when there is none.
bool tapPicture(DriverSession& d, const std::string& texture) {
  const json scene = d.send("scene");
  for (const json& n : scene["nodes"]) {
    if (n.value("texture", "") != texture || !n.value("visible", false)) continue;
    const json& box = n["box"];
    const float x = box[0].get<float>() + box[2].get<float>() / 2;
    const float y = box[1].get<float>() + box[3].get<float>() / 2;
    d.send("tap " + std::to_string(x) + " " + std::to_string(y));
    return true;
  }
  return false;
}

// After `seconds`, exactly one scene has started since the last look: the
// running `name`, through `transition`.
void expectSceneAfter(DriverSession& d, double seconds, const std::string& name, const std::string& transition) {
  d.send("wait " + std::to_string(seconds));
  EXPECT_EQ(d.send("scene")["scene"], name);
  const json events = d.send("events");
  std::vector<json> started;
  for (const json& e : events["events"])
    if (e["type"] == "scene") started.push_back(e);
  ASSERT_EQ(started.size(), 1u) << events.dump();
  EXPECT_EQ(started[0]["name"], name);
  EXPECT_EQ(started[0]["transition"], transition);
}

TEST(Road, TitleToHubAndBackByLevelButtonAndBackKeysToTheExitDialog) {
  TempFolder data;
  DriverSession d({"--headless", "--seed", "7"}, data.path());
  ASSERT_EQ(d.send("scene")["scene"], "Main_Screen");
  d.send("wait 3.5");  // the title takes touches from 1.0 s, the panel has dropped
  d.send("events");

  ASSERT_TRUE(tapPicture(d, "Setting_Play-Button.png"));
  expectSceneAfter(d, 1.2, "Level_Screen", "radial");  // a radial transition of 1.0 s
  ASSERT_TRUE(tapPicture(d, "Level_Screen_Engine_2.png"));
  expectSceneAfter(d, 0.5, "Train_view", "none");

  // The hub's level button, back to the character select screen.
  ASSERT_TRUE(tapPicture(d, "Setting_Menu.png"));
  expectSceneAfter(d, 1.2, "Level_Screen", "radial");

  // The back key: the title, through a fade.
  d.send("key back");
  expectSceneAfter(d, 0.5, "Main_Screen", "fade");

  // The title's back key works from 1.0 s and asks for the exit dialog.
  d.send("wait 1.0");
  d.send("key back");
  const json events = d.send("events");
  bool asked = false;
  for (const json& e : events["events"]) asked = asked || (e["type"] == "host" && e["op"] == "extiDialog");
  EXPECT_TRUE(asked);
  EXPECT_EQ(d.send("scene")["scene"], "Main_Screen");
  EXPECT_EQ(d.finish(), 0);
}

}  // namespace
