// Scene replacement, transitions, the leaving rule, drawing and the scene
// description.
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/actions.h"
#include "engine/event_recorder.h"
#include "engine/menu.h"
#include "engine/scene_describe.h"

namespace {

using namespace engine;
using core_test::CoreTest;
using core_test::NamedLayer;
using core_test::namedScene;

// A screen layer that counts how often it entered a running scene.
class CountingLayer : public NamedLayer {
 public:
  using NamedLayer::NamedLayer;
  // Counts first, then passes the call on; without the base call the layer would miss its normal
  // entering work.
  void onEnter() override {
    ++entered;
    NamedLayer::onEnter();
  }
  int entered = 0;
};

// Works like namedScene(), but `layer` is required: it is written without a null check. The
// pointer it yields is borrowed from the returned scene.
std::unique_ptr<Scene> countingScene(const std::string& name, CountingLayer** layer) {
  auto scene = Scene::create();
  *layer = scene->addChild(std::make_unique<CountingLayer>(name));
  return scene;
}

// Turns the recorded scene changes into short strings in the order they happened, such as
// "Next/radial", so that a test can compare the whole history at once.
std::vector<std::string> sceneEvents() {
  std::vector<std::string> out;
  for (const auto& e : Director::get().events().ofType("scene"))
    out.push_back(e["name"].get<std::string>() + "/" + e["transition"].get<std::string>());
  return out;
}

TEST_F(CoreTest, ReplacementTakesEffectNextFrameAndTheLaterRequestWins) {
  director().runWithScene(namedScene("First"));
  CountingLayer *loser, *winner;
  auto losing = countingScene("Loser", &loser);
  // Kept only to compare addresses later; the scene behind it is gone by then, so it must not be
  // dereferenced.
  Scene* losingScene = losing.get();
  loser->scheduleUpdate([](float) { ADD_FAILURE() << "the discarded scene ran"; }, "never");
  // Counted while First and Loser both exist and before Winner is made, which is what the sum at
  // the end relies on: 4 - 4 + 2 = 2 nodes.
  const size_t liveBefore = Node::liveCount();
  director().replaceScene(std::move(losing));
  director().replaceScene(countingScene("Winner", &winner), TransitionType::None, 0);
  // Asking for a scene only stores the request; the running scene stays until the next tick.
  EXPECT_EQ(director().getRunningScene()->className(), "First");
  step();
  EXPECT_NE(director().getRunningScene(), losingScene);
  EXPECT_EQ(director().getRunningScene()->className(), "Winner");
  EXPECT_EQ(winner->entered, 1);
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"First/none", "Winner/none"}));
  // The loser (2 nodes) and First (2 nodes) are gone, Winner (2) lives.
  EXPECT_EQ(Node::liveCount(), liveBefore - 4 + 2);
}

// The frames are the duration at 60 per second, 0.3 s being 18; the name is the one the scene
// event carries.
struct TransitionCase {
  TransitionType type;
  const char* name;
  double duration;
  int frames;
};

TEST_F(CoreTest, TransitionsSwitchInputOffThenOnAndEndTheOldScene) {
  const TransitionCase cases[] = {
      {TransitionType::Radial, "radial", 1.0, 60},
      {TransitionType::Fade, "fade", 0.3, 18},
      {TransitionType::SplitColumns, "split_columns", 0.3, 18},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp ran only once for the whole test, so each case starts a new director itself. The
    // events and times checked below count from this point.
    Director::reset();
    services.install("none");
    NamedLayer* oldLayer;
    director().runWithScene(namedScene("Old", &oldLayer));
    Sprite* oldSprite = oldLayer->addChild(sprite("o.png", 2, 2));
    // 600 units in 10 s is one unit per frame, so the sprite's x tells how many frames the old
    // scene was updated.
    oldSprite->runAction(MoveBy::create(10, {600, 0}));
    int touches = 0;
    NamedLayer* newLayer;
    auto incoming = namedScene("New", &newLayer);
    newLayer->addTouchListener({[&](const Touch&) {
                                  ++touches;
                                  return true;
                                },
                                {},
                                {},
                                true});
    int newFrames = 0;
    newLayer->scheduleUpdate([&](float) { ++newFrames; }, "frames");
    director().replaceScene(std::move(incoming), c.type, c.duration);

    // The first frame both makes the switch and counts as frame 1 of the transition.
    step();
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene()->className(), "New");
    EXPECT_EQ(director().getOutgoingScene()->className(), "Old");
    EXPECT_TRUE(director().getOutgoingScene()->isLeaving());
    EXPECT_FALSE(director().isInputEnabled());
    director().touchBegan(0, {5, 5});
    director().touchEnded(0, {5, 5});
    EXPECT_EQ(touches, 0);
    // Together with the first step this is frames - 1, the last frame in which the transition is
    // still on.
    step(c.frames - 2);
    EXPECT_TRUE(director().isInTransition());
    // Both scenes update during the transition.
    EXPECT_NEAR(oldSprite->getPositionX(), 60.0 * (c.frames - 1) / 60, 1e-3);
    EXPECT_EQ(newFrames, c.frames - 1);
    step();
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getOutgoingScene(), nullptr);
    EXPECT_TRUE(director().isInputEnabled());
    director().touchBegan(0, {5, 5});
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"Old/none", std::string("New/") + c.name}));
    const auto input = director().events().ofType("input");
    // Exactly two changes are recorded: off when the transition starts and on when it ends, the
    // latter at 18 / 60 = 0.3 s for the short ones.
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[0]["enabled"], false);
    EXPECT_EQ(input[1]["enabled"], true);
    EXPECT_NEAR(input[1]["t"].get<double>(), c.frames / 60.0, 1e-9);
  }
}

// Two states are told apart here: the input switch, which the new scene may set at once, and the
// actual dispatching of touches, which also needs the transition to be over.
TEST_F(CoreTest, InputSwitchedOnDuringATransitionWaitsForItsEnd) {
  director().runWithScene(namedScene("Old"));
  NamedLayer* layer;
  auto incoming = namedScene("New", &layer);
  int touches = 0;
  layer->addTouchListener({[&](const Touch&) {
                             ++touches;
                             return true;
                           },
                           {},
                           {},
                           true});
  // The new screen switches input on in its first frame.
  layer->scheduleOnce([](float) { Director::get().setInputEnabled(true); }, 0.0f, "on");
  director().replaceScene(std::move(incoming), TransitionType::Radial, 1.0);
  // Enough for the new scene to come in and for its one-shot with zero delay to run.
  step(2);
  EXPECT_TRUE(director().isInputEnabled());
  EXPECT_FALSE(director().isDispatchingInput());
  director().touchBegan(0, {5, 5});
  EXPECT_EQ(touches, 0);
  step(58);
  EXPECT_TRUE(director().isDispatchingInput());
  // Uses another touch id, because touch 0 began during the transition and was never ended.
  director().touchBegan(1, {5, 5});
  EXPECT_EQ(touches, 1);
}

// A scene on its way out keeps running its actions and timers, but its requests are dropped, not
// put off until the transition ends.
TEST_F(CoreTest, LeavingSceneCannotChangeTheScene) {
  NamedLayer* oldLayer;
  director().runWithScene(namedScene("Leaving", &oldLayer));
  // The leaving scene's train drives off and then asks for another scene.
  oldLayer->runAction(Sequence::create(
      DelayTime::create(0.5),
      CallFunc::create([] { Director::get().replaceScene(namedScene("PulledBack"), TransitionType::Fade, 0.3); })));
  // Repeats every 0.25 s, so the leaving scene asks several times during the transition, with a
  // timer as well as with an action.
  oldLayer->schedule([](float) { Director::get().replaceScene(namedScene("AlsoPulledBack")); }, 0.25f, "again");
  director().replaceScene(namedScene("Next"), TransitionType::Radial, 1.0);
  // Two seconds, one more than the transition takes: a request that was merely held back would
  // have shown up by now.
  step(120);
  EXPECT_EQ(director().getRunningScene()->className(), "Next");
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"Leaving/none", "Next/radial"}));
}

// The counterpart of the leaving rule: the incoming scene already counts as the running one, so
// its request is kept and carried out after the transition.
TEST_F(CoreTest, IncomingSceneRequestDuringTransitionWaitsForItsEnd) {
  director().runWithScene(namedScene("A"));
  NamedLayer* bLayer;
  auto b = namedScene("B", &bLayer);
  bLayer->scheduleOnce([](float) { Director::get().replaceScene(namedScene("C")); }, 0.5f, "go");
  director().replaceScene(std::move(b), TransitionType::Fade, 1.0);
  step(60);  // B's request came at 0.5 s; the transition ended at 1.0 s
  EXPECT_EQ(director().getRunningScene()->className(), "B");
  EXPECT_FALSE(director().isInTransition());
  // The held request needs one more frame, just like one made without a transition.
  step();
  EXPECT_EQ(director().getRunningScene()->className(), "C");
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"A/none", "B/fade", "C/none"}));
}

// Records what a frame asks of the renderer.
class RecordingRenderer : public HeadlessRenderer {
 public:
  // An off-screen target that holds no pixels, only its size and a number that shows in the
  // recorded calls which target was drawn.
  struct Target : RenderTarget {
    Target(int w, int h, int n) : w_(w), h_(h), index(n) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    int w_, h_, index;
  };
  // Numbers start at 1 because the counter goes up before it is used.
  std::unique_ptr<RenderTarget> createTarget(int w, int h) override {
    ++created;
    return std::make_unique<Target>(w, h, created);
  }
  // Writes for instance "whole1@128". The cast relies on the renderer being given only targets
  // that came from its own createTarget().
  void drawTarget(RenderTarget* t, uint8_t opacity) override {
    calls.push_back("whole" + std::to_string(static_cast<Target*>(t)->index) + "@" + std::to_string(opacity));
  }
  // The progress is kept apart from the text so that a test can compare it with a tolerance.
  void drawTargetRadial(RenderTarget* t, float progress) override {
    calls.push_back("radial" + std::to_string(static_cast<Target*>(t)->index));
    lastProgress = progress;
  }
  void drawTargetColumns(RenderTarget* t, int columns, float offset) override {
    calls.push_back("columns" + std::to_string(static_cast<Target*>(t)->index));
    lastProgress = offset;
    EXPECT_GT(columns, 1);
  }
  int created = 0;
  // -1 means that no radial or column drawing has happened yet.
  float lastProgress = -1;
  std::vector<std::string> calls;
};

TEST_F(CoreTest, DrawFrameCombinesBothScenesDuringATransition) {
  director().runWithScene(namedScene("A"));
  RecordingRenderer r;
  director().drawFrame(r);
  // Outside a transition the scene is drawn directly, without any target.
  EXPECT_EQ(r.created, 0);
  EXPECT_EQ(r.framesPresented(), 1u);

  // Fade: old (target 1) fades out in the first half, new (target 2) in.
  director().replaceScene(namedScene("B"), TransitionType::Fade, 1.0);
  // A quarter of the way: the old scene has 255 * (1 - 2 * 0.25) = 127.5 left, rounded to 128. At
  // three quarters the new one has reached the same value.
  step(15);
  director().drawFrame(r);
  step(30);
  director().drawFrame(r);
  EXPECT_EQ(r.created, 2);  // targets are kept between frames
  EXPECT_EQ(r.calls, (std::vector<std::string>{"whole1@128", "whole2@128"}));

  // Completes the 60 frames of the fade, so that the next request starts its own transition.
  step(15);
  director().replaceScene(namedScene("C"), TransitionType::Radial, 1.0);
  step(30);
  r.calls.clear();
  director().drawFrame(r);
  // The old scene is drawn first at full opacity and the new one opens over it. The numbers are
  // still 1 and 2, so the targets are reused across transitions too.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"whole1@255", "radial2"}));
  EXPECT_NEAR(r.lastProgress, 0.5, 1e-4);
  EXPECT_NEAR(director().getTransitionProgress(), 0.5, 1e-6);
}

TEST_F(CoreTest, SceneDescriptionListsNodesInDrawingOrder) {
  NamedLayer* layer;
  director().runWithScene(namedScene("Count_toys", &layer));
  layer->setPosition(100, 0);
  // The negative z puts the sprite behind its own parent, so it is listed before the layer; 7 is
  // its tag.
  Sprite* back = layer->addChild(sprite("back.png", 40, 20), -1, 7);
  back->setPosition(50, 50);
  back->setScale(2, 1);
  Node* hidden = layer->addChild(Node::create(), 2);
  hidden->setVisible(false);
  hidden->setScale(0.1f);
  hidden->addChild(Label::create("Hi", "Marker Felt.ttf", 10));
  services.textures.setSize("bar.png", 10, 10);
  layer->addChild(LoadingBar::create("bar.png", 25), 3);
  auto menu = Menu::create();
  services.textures.setSize("btn.png", 30, 30);
  MenuItemImage* item = menu->addItem(MenuItemImage::create("btn.png", "", {}));
  menu->setEnabled(false);
  layer->addChild(std::move(menu), 4);
  back->runAction(MoveBy::create(1, {1, 1}));
  back->runAction(RotateBy::create(1, 1));

  const nlohmann::json d = describeRunningScene();
  EXPECT_EQ(d["scene"], "Count_toys");
  EXPECT_EQ(d["transition"], false);
  EXPECT_EQ(d["input"], true);
  EXPECT_EQ(d["design"], nlohmann::json::array({1024, 768}));
  const auto& nodes = d["nodes"];
  std::vector<std::string> kinds;
  for (const auto& n : nodes) kinds.push_back(n["kind"]);
  // Each parent comes after its children with negative z and before the others, which follow by
  // rising z.
  EXPECT_EQ(kinds, (std::vector<std::string>{"scene", "sprite", "layer", "node", "label", "loading_bar", "menu",
                                             "menu_item"}));
  EXPECT_EQ(nodes[0]["parent"], nullptr);
  // The scene node has no class of its own to show; the name reported under "scene" is that of its
  // layer.
  EXPECT_FALSE(nodes[0].contains("class"));
  EXPECT_EQ(nodes[2]["class"], "Count_toys");
  const auto& s = nodes[1];
  EXPECT_EQ(s["parent"], layer->id());
  EXPECT_EQ(s["texture"], "back.png");
  EXPECT_EQ(s["tag"], 7);
  EXPECT_EQ(s["z"], -1);
  EXPECT_EQ(s["actions"], 2);
  // The box in scene coordinates: layer at x 100, sprite centred at (50, 50), 80 x 20.
  EXPECT_EQ(s["box"], nlohmann::json::array({110, 40, 80, 20}));
  EXPECT_EQ(nodes[3]["sx"], 0.1);  // floats shown as the decimal they print as
  EXPECT_EQ(nodes[4]["text"], "Hi");
  // The label itself was never hidden: the description tells whether a node can be seen, so a
  // hidden parent counts.
  EXPECT_EQ(nodes[4]["visible"], false);
  EXPECT_EQ(nodes[5]["percent"], 25);
  // Here too the parent decides: only the menu was disabled, not the item.
  EXPECT_EQ(nodes[7]["enabled"], false);
  EXPECT_EQ(nodes[7]["id"], item->id());
}

}  // namespace
