// The parents' corner through the driver: reached past the gate from the
// settings panel; its analytics switch, once off, keeps analytics.jsonl as
// it was while screens open, and is stored.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "driver_session.h"
#include "grownup_gate.h"

namespace {

using nlohmann::json;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

// The centre of the first shown node of `texture` (inside a layer of
// `layerClass` when one is named).
std::optional<std::string> centreOf(DriverSession& d, const std::string& texture, const std::string& layerClass = "") {
  const json nodes = d.send("scene")["nodes"];
  std::map<int, json> byId;
  for (const json& n : nodes) byId[n["id"].get<int>()] = n;
  for (const json& n : nodes) {
    if (n.value("texture", "") != texture || !n.value("visible", false)) continue;
    bool inside = layerClass.empty();
    for (json p = n; !inside && !p["parent"].is_null(); p = byId[p["parent"].get<int>()])
      inside = p.value("class", "") == layerClass;
    if (!inside) continue;
    const json& b = n["box"];
    return std::to_string(b[0].get<double>() + b[2].get<double>() / 2) + " " +
           std::to_string(b[1].get<double>() + b[3].get<double>() / 2);
  }
  return std::nullopt;
}

uintmax_t sizeOf(const std::string& path) {
  return std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
}

TEST(ParentsCorner, AnalyticsSwitchedOffRecordsNothingAndIsStored) {
  TempFolder data;
  const std::string analytics = data.path() + "/analytics.jsonl";
  DriverSession d({"--headless", "--seed", "3", "--lang", "en"}, data.path());
  d.send("wait 3.5");
  const auto parents = centreOf(d, "Setting_Parents.png");
  ASSERT_TRUE(parents);
  d.send("tap " + *parents);
  d.send("step 1");
  EXPECT_FALSE(plumtoddle_test::layerShown(d, "Parents_corner"));  // not before the gate
  ASSERT_TRUE(plumtoddle_test::answerGate(d));
  d.send("step 1");
  ASSERT_TRUE(plumtoddle_test::layerShown(d, "Parents_corner"));

  const auto onOff = centreOf(d, "Parents_Button.png", "Parents_corner");  // the first: analytics
  ASSERT_TRUE(onOff);
  d.send("tap " + *onOff);
  const json store = d.send("store")["store"];
  ASSERT_TRUE(store.contains("analytics_on"));
  EXPECT_EQ(store["analytics_on"]["value"], false);

  const auto close = centreOf(d, "PopUp_Close.png", "Parents_corner");
  ASSERT_TRUE(close);
  d.send("tap " + *close);
  const uintmax_t before = sizeOf(analytics);
  EXPECT_GT(before, 0u);  // the title reported itself while analytics were on
  d.send("tap 512 360");  // play: the character select opens
  d.send("wait 2");
  EXPECT_EQ(d.send("scene")["scene"], "Level_Screen");
  EXPECT_EQ(sizeOf(analytics), before);
  EXPECT_EQ(d.finish(), 0);

  // Stored: a new run records nothing either.
  DriverSession again({"--headless", "--seed", "3", "--lang", "en"}, data.path());
  again.send("wait 1");
  EXPECT_EQ(again.finish(), 0);
  EXPECT_EQ(sizeOf(analytics), before);
}

}  // namespace
