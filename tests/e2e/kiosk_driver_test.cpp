// Kiosk mode through the driver: only a corner held for 3 s brings up the
// exit question, which is modal, answered "no" by its play button or the
// back key; answered "quit", it asks the parental gate, and only past it
// does the program end (status 0). The corners are the window's own, bands
// included; a hold on a button never counts; the title's back key and the
// links lead nowhere.
#include <optional>
#include <string>

#include "driver_session.h"
#include "grownup_gate.h"

namespace {

using nlohmann::json;
using plumtoddle_test::answerGate;
using plumtoddle_test::DriverSession;
using plumtoddle_test::gateShown;
using plumtoddle_test::layerShown;
using plumtoddle_test::TempFolder;

// The exit question's layer in the running scene, and the centre of its
// button showing `texture`.
struct Question {
  bool shown = false;
  std::optional<std::pair<double, double>> button;
};

Question lookForQuestion(DriverSession& d, const std::string& texture) {
  Question q;
  std::optional<int> layer;
  const json nodes = d.send("scene")["nodes"];
  for (const json& n : nodes) {
    if (n.value("class", "") == "Exit_question") {
      q.shown = n.value("visible", false);
      layer = n["id"].get<int>();
    }
  }
  if (!layer) return q;
  // Buttons sit in a menu that is a child of the layer.
  for (const json& menu : nodes) {
    if (menu["kind"] != "menu" || menu["parent"] != *layer) continue;
    for (const json& item : nodes) {
      if (item["parent"] != menu["id"] || item.value("texture", "") != texture) continue;
      const json& b = item["box"];
      q.button = {{b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2}};
    }
  }
  return q;
}

std::string at(std::pair<double, double> p) { return std::to_string(p.first) + " " + std::to_string(p.second); }

TEST(Kiosk, ACornerHeldThreeSecondsAsksAndOnlyQuitEndsTheGame) {
  TempFolder data;
  DriverSession d({"--headless", "--kiosk", "--seed", "5", "--lang", "en"}, data.path());
  d.send("wait 3.5");  // the title has settled and takes touches

  // Too short, or slid out of the corner: no question.
  d.send("down 10 10");
  d.send("wait 2.5");
  d.send("up 10 10");
  d.send("wait 1");
  d.send("down 1014 758");
  d.send("wait 1.5");
  d.send("move 600 400");
  d.send("wait 2");
  d.send("up 600 400");
  EXPECT_FALSE(lookForQuestion(d, "PopUp_Close.png").shown);

  // Held: asked at 3 s, not before; the game goes on beneath it.
  d.send("down 1014 10");
  d.send("step 179");
  EXPECT_FALSE(lookForQuestion(d, "PopUp_Close.png").shown);
  d.send("step 1");
  Question q = lookForQuestion(d, "Setting_Play-Button.png");
  ASSERT_TRUE(q.shown);
  ASSERT_TRUE(q.button);
  d.send("up 1014 10");
  d.send("events");

  // Modal: a tap on the title's play button beneath starts nothing.
  d.send("tap 512 300");
  d.send("wait 1.5");
  const json events = d.send("events")["events"];
  for (const json& e : events) EXPECT_NE(e["type"], "scene") << e.dump();
  EXPECT_EQ(d.send("scene")["scene"], "Main_Screen");

  // "Play on" closes it; so does the back key, without the title asking again.
  d.send("tap " + at(*q.button));
  d.send("step 2");
  EXPECT_FALSE(lookForQuestion(d, "PopUp_Close.png").shown);
  d.send("down 5 763");
  d.send("wait 3");
  ASSERT_TRUE(lookForQuestion(d, "PopUp_Close.png").shown);
  d.send("up 5 763");
  d.send("key back");
  d.send("step 2");
  EXPECT_FALSE(lookForQuestion(d, "PopUp_Close.png").shown);
  EXPECT_EQ(d.send("scene")["scene"], "Main_Screen");

  // Quit asks the gate; a wrong answer plays on, the right ones end the
  // program cleanly.
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right answers" : "a wrong answer");
    d.send("down 5 5");
    d.send("wait 3");
    q = lookForQuestion(d, "PopUp_Close.png");
    ASSERT_TRUE(q.shown && q.button);
    d.send("up 5 5");
    d.send("tap " + at(*q.button));
    d.send("step 1");
    ASSERT_TRUE(gateShown(d));
    EXPECT_FALSE(lookForQuestion(d, "PopUp_Close.png").shown);
    ASSERT_TRUE(answerGate(d, right));
    if (right) break;
    EXPECT_FALSE(gateShown(d));
    EXPECT_EQ(d.send("scene")["scene"], "Main_Screen");
  }
  EXPECT_EQ(d.process().wait(DriverSession::kTimeoutMs), 0);
}

// A wide screen shows the title between bands: a hold at the window's own
// corner, in a band, asks; the title's back key asks nothing, and a hold
// that starts on a button (the settings cog in the corner of a 4:3 screen)
// never counts.
TEST(Kiosk, TheWindowsCornersAskAndNeitherTheBackKeyNorAButtonDoes) {
  TempFolder data;
  DriverSession d({"--headless", "--kiosk", "--seed", "5", "--lang", "en", "--screen", "1920x1080"}, data.path());
  ASSERT_EQ(d.send("scene")["design"], json::parse("[1024, 768]"));
  d.send("wait 3.5");
  d.send("key back");
  d.send("step 2");
  d.send("key back");
  d.send("wait 1");
  EXPECT_FALSE(layerShown(d, "Exit_question"));
  EXPECT_EQ(d.send("scene")["scene"], "Main_Screen");

  // 1920 x 1080 shows 1024 x 768 at 1.40625 from x 240: the window's
  // top-left pixel (5, 5) is the scene's (-167.1, 764.4), in the band.
  d.send("down 5 5");
  d.send("wait 3");
  EXPECT_FALSE(layerShown(d, "Exit_question"));  // the play area's corner is no corner here
  d.send("up 5 5");
  d.send("down -167 764");
  d.send("wait 3");
  EXPECT_TRUE(layerShown(d, "Exit_question"));
  d.send("up -167 764");
  d.send("key back");
  d.send("step 2");
  EXPECT_FALSE(layerShown(d, "Exit_question"));
  d.send("down 1190 4");  // the bottom-right window corner
  d.send("wait 3");
  EXPECT_TRUE(layerShown(d, "Exit_question"));
  d.send("up 1190 4");
  d.send("key back");
  EXPECT_EQ(d.finish(), 0);

  TempFolder square;
  DriverSession s({"--headless", "--kiosk", "--seed", "5", "--lang", "en"}, square.path());
  s.send("wait 3.5");
  s.send("down 960 720");  // on the settings cog, inside the top-right corner square
  s.send("wait 4");
  s.send("up 960 720");
  EXPECT_FALSE(layerShown(s, "Exit_question"));
  s.send("down 1014 758");  // the same corner off the cog
  s.send("wait 3");
  EXPECT_TRUE(layerShown(s, "Exit_question"));
  s.send("up 1014 758");
  EXPECT_EQ(s.finish(), 0);
}

// Past the gate a kiosk's privacy button opens nothing and says so.
TEST(Kiosk, NoLinkOpens) {
  TempFolder data;
  DriverSession d({"--headless", "--kiosk", "--seed", "6", "--lang", "en"}, data.path());
  d.send("wait 3.5");
  d.send("tap 80.3 520.3");
  d.send("step 1");
  ASSERT_TRUE(gateShown(d));
  ASSERT_TRUE(answerGate(d));
  d.send("step 1");
  EXPECT_TRUE(layerShown(d, "Grownup_notice"));
  const json events = d.send("events")["events"];
  for (const json& e : events) EXPECT_NE(e["type"], "url") << e.dump();
  EXPECT_EQ(d.finish(), 0);
}

// Without --kiosk a held corner is just a touch, and the driven title's back
// key only records the host's exit dialog.
TEST(Kiosk, NoQuestionInAnOrdinaryDrivenRun) {
  TempFolder data;
  DriverSession d({"--headless", "--seed", "5"}, data.path());
  d.send("wait 3.5");
  d.send("down 5 5");
  d.send("wait 4");
  d.send("up 5 5");
  d.send("key back");
  d.send("step 2");
  EXPECT_FALSE(lookForQuestion(d, "PopUp_Close.png").shown);
  EXPECT_EQ(d.finish(), 0);
}

}  // namespace
