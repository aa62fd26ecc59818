/*
 * Feeds hand-built scene descriptions in JSON to touchTargets and checks which nodes come back and
 * how they are marked. The first test passes one node at a time and looks only at whether it is
 * kept; the second passes a whole scene and reads the role of each target by its position in the
 * result.
 */
#include <gtest/gtest.h>

#include "tools/monkey/monkey_targets.h"

namespace {

// Builds one scene node that is visible and opaque, and enabled if it is a menu item, so a case
// spells out just what differs. `extra` is merged last and therefore overrides these defaults; an
// empty texture leaves the key out altogether.
nlohmann::json node(const std::string& kind, const std::string& texture, std::vector<float> box,
                    nlohmann::json extra = nlohmann::json::object()) {
  nlohmann::json n = {{"kind", kind}, {"box", box}, {"visible", true}, {"opacity", 255}};
  if (!texture.empty()) n["texture"] = texture;
  if (kind == "menu_item") n["enabled"] = true;
  n.update(extra);
  return n;
}

TEST(MonkeyTargets, OnlyWhatAChildCouldTouch) {
  struct Case {
    nlohmann::json node;
    bool target;
  };
  // Rows come in near pairs that differ in one property. On the 1024-wide screen a box from 1000
  // to 1050 still overlaps and is kept, while one starting at 2000 is not.
  const Case cases[] = {
      {node("sprite", "Toy.png", {100, 100, 50, 50}), true},
      {node("sprite", "Toy.png", {100, 100, 50, 50}, {{"visible", false}}), false},
      {node("sprite", "Toy.png", {100, 100, 50, 50}, {{"opacity", 0}}), false},
      {node("sprite", "", {100, 100, 50, 50}), false},
      {node("sprite", "Bg.jpeg", {0, 0, 1024, 768}), false},    // a background
      {node("sprite", "Toy.png", {2000, 100, 50, 50}), false},  // off the screen
      {node("sprite", "Toy.png", {1000, 100, 50, 50}), true},   // partly on it
      {node("sprite", "Toy.png", {100, 100, 0, 50}), false},    // no area
      {node("menu_item", "Play.png", {10, 10, 90, 90}), true},
      {node("menu_item", "Play.png", {10, 10, 90, 90}, {{"enabled", false}}), false},
      {node("label", "", {10, 10, 90, 90}, {{"text", "3"}}), false},
      {node("layer", "", {10, 10, 90, 90}), false},
  };
  for (const Case& c : cases) {
    // The braces around c.node make a JSON array of one node, so the result holds either one
    // target or none.
    const nlohmann::json scene = {{"design", {1024, 768}}, {"nodes", {c.node}}};
    EXPECT_EQ(app::touchTargets(scene).size(), c.target ? 1u : 0u) << c.node.dump();
  }
}

TEST(MonkeyTargets, WaysOutAndDragsAreKnownByTheirPictures) {
  const nlohmann::json scene = {{"design", {1024, 768}},
                                {"nodes",
                                 {node("menu_item", "Setting_Menu.png", {35, 643, 90, 90}),
                                  node("menu_item", "Setting_Home.png", {55, 643, 90, 90}),
                                  node("menu_item", "Setting_Play-Button.png", {392, 240, 238, 238}),
                                  node("sprite", "TrainView_Color_Wagon_Small_7.png", {532, 489, 140, 100}),
                                  node("sprite", "TrainView_White_wagon.png", {252, 149, 150, 130}),
                                  node("sprite", "Makepair_pattern_2_Color_3.png", {100, 100, 120, 120}),
                                  node("sprite", "Makepair_pattern_2_Blank_3.png", {400, 400, 120, 120}),
                                  // The board is a drop goal, however big.
                                  node("sprite", "Board_View_Board.png", {100, 50, 900, 600}),
                                  node("sprite", "Board_view_Toy_2.png", {100, 650, 100, 100})}}};
  const std::vector<app::TouchTarget> t = app::touchTargets(scene);
  // All nine nodes must survive, in the order listed, because the checks below index the result by
  // position. The check is fatal so that a shorter result is not read past its end.
  ASSERT_EQ(t.size(), 9u);
  EXPECT_TRUE(t[0].wayOut && t[1].wayOut);
  EXPECT_FALSE(t[2].wayOut);
  EXPECT_TRUE(t[0].button && !t[3].button);
  // Source and goal of one kind of drag share their number; nothing else
  // is either.
  EXPECT_EQ(t[3].dragSource, t[4].dragGoal);
  // A pair matches by number, not by place in the list: the toy at 8 comes after its board at 7,
  // unlike the other two pairs.
  EXPECT_EQ(t[5].dragSource, t[6].dragGoal);
  EXPECT_EQ(t[8].dragSource, t[7].dragGoal);
  // Different kinds of drag need different numbers, or a wagon would be taken to the goal of a
  // pattern.
  EXPECT_NE(t[3].dragSource, t[5].dragSource);
  // -1 stands for no role, so a source is not also a goal, a goal is not also a source, and the
  // play button is neither.
  EXPECT_EQ(t[5].dragGoal, -1);
  EXPECT_EQ(t[6].dragSource, -1);
  EXPECT_EQ(t[4].dragSource, -1);
  EXPECT_EQ(t[2].dragSource, -1);
  EXPECT_EQ(t[2].dragGoal, -1);
}

}  // namespace
