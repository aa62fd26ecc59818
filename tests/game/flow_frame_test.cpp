// The mini-game frame, through a small pick-the-item game built on it: the
// set-up skeleton and the embedded train, the pick-the-item rules with both
// wobbles, the toy reward, input gating, the level button and the back key,
// and the shuffle.
#include <algorithm>
#include <set>
#include <string>

#include "engine/event_recorder.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/flow/train_view.h"
#include "game/minigames/pick_item_game.h"
#include "game/parts/design_units.h"
#include "game/parts/train_drawing.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/settings_keys.h"
#include "tests/game/flow_test_support.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

// The pictures count from 1, and the tests also use this name as the expected value of a stored
// toy.
std::string itemPicture(int i) { return "Correct_Color_" + std::to_string(i) + ".png"; }

// Three items in a row; item 2 stands so close to item 1 that one touch can
// reach both.
class FlowTestGame : public PickItemGame {
 public:
  static std::unique_ptr<engine::Scene> createScene() { return createSceneWith<FlowTestGame>(); }

  // The scene is built by a function without arguments, so a test passes the target through this
  // static, which must be set before the scene is opened.
  static inline int nextTarget = 1;
  // Its address goes to addTrainLayer, and the tests reach the embedded train through it.
  static inline Train_view* trainRef = nullptr;
  static constexpr PickItemDescription::Variant kVariant[] = {{"Correct_Color_%d.png", 1.0f, "Touch The Test Item"}};
  // The test's description; each test sets its wobble and click before opening.
  static inline PickItemDescription description{"FlowTestGame",
                                                3,
                                                "Touch_color_bg.jpeg",
                                                PickItemDescription::TargetDraw::Remainder,
                                                kVariant,
                                                {},
                                                {},
                                                Wobble::A,
                                                false,
                                                false,
                                                &trainRef};

  FlowTestGame() : PickItemGame(description) {}

  // Its own set-up, so that the items stand where a touch reaches two.
  bool init() override {
    // A failed frame set-up ends here, before any child is added.
    if (!frameInit()) return false;
    addTrainLayer(&trainRef);
    addBackground("Touch_color_bg.jpeg");
    addTitle("Touch The Test Item");
    count_ = 3;
    target_ = nextTarget;
    // Entry 0 is a filler, as items count from 1. Items 1 and 2 stand 30 design units apart so
    // that their pictures overlap, while item 3 stands far enough off to be touched alone.
    const double xs[] = {0, 300, 330, 700};
    for (int i = 1; i <= count_; ++i) {
      auto sprite = engine::Sprite::create(itemPicture(i));
      sprite->setPosition(designPoint(xs[i], 450));
      windowScale(*sprite);
      sprite->setTag(i);
      // All items share z-order 500, and they are added in number order; the touch cases below
      // count item 2 as drawn over item 1.
      items_[i] = addChild(std::move(sprite), 500);
    }
    addProbe();
    addLevelButton();
    finishSetup("FlowTestGame");
    return true;
  }
  engine::Sprite* item(int i) const { return items_[i]; }
  engine::Sprite* probe() const { return probe_; }
  engine::Sprite* background() const { return background_; }
  engine::Label* title() const { return titleLabel_; }
  engine::Menu* levelMenu() const { return levelMenu_; }
  std::vector<int> shuffled(int count) { return shuffle(count); }
};

class FrameTest : public GameTest {
 protected:
  ScopedScene game{"FlowTestGame", &FlowTestGame::createScene};
  // These stubs stand for the two ways out of a game: Level follows a solved item, and
  // Level_Screen follows the level button or the back key.
  ScopedScene dispatcher = stubScene<"Level">();
  ScopedScene characterSelect = stubScene<"Level_Screen">();
  FlowTestGame* g = nullptr;

  void SetUp() override {
    GameTest::SetUp();
    // The statics of the game class keep their values from one test to the next, so they are put
    // back before each test.
    FlowTestGame::nextTarget = 1;
    FlowTestGame::description.wobble = PickItemGame::Wobble::A;
    FlowTestGame::description.clickOnRight = false;
    FlowTestGame::trainRef = nullptr;
    is_trainview_complete = true;
    // The wagons get set numbers 5 to 8, which differ from their places 1 to 4, so mixing up place
    // and set number shows in the picture name.
    for (int n = 1; n <= 4; ++n) wagon_set_no[n] = n + 4;
  }
  void openGame(int target, engine::Size screen = {1024, 768}) {
    // The target must be stored before opening, because init copies it while the scene is being
    // built.
    FlowTestGame::nextTarget = target;
    open("FlowTestGame", screen);
    g = find<FlowTestGame>();
    ASSERT_NE(g, nullptr);
  }
  // Press and release at the middle of the item. Items 1 and 2 overlap, so the tests of a plain
  // wrong touch use item 3.
  void touchItem(int i) {
    const engine::Vec2 p = sceneCentre(g->item(i));
    down(p.x, p.y);
    up(p.x, p.y);
  }
  void tapLevelButton() {
    const engine::Vec2 p = sceneCentre(g->levelMenu()->getChildren().front());
    tap(p.x, p.y);
  }
  // Gives the latest request as name and transition, such as "Level_Screen/fade", or an empty
  // string when no scene was asked for.
  std::string lastSceneRequest() {
    const auto scenes = events("scene");
    return scenes.empty()
               ? ""
               : scenes.back()["name"].get<std::string>() + "/" + scenes.back()["transition"].get<std::string>();
  }
  // The mean of the two window scales, worked out in double and narrowed once: 0.46875 and 0.41667
  // give about 0.4427.
  float average() { return static_cast<float>((scaleX() + double(scaleY())) * 0.5); }
};

TEST_F(FrameTest, SetUpBuildsTheFrameAndEmbedsTheFinishedTrainWithItsToys) {
  // With two toys earned, the loop below expects toys on wagons 1 and 2 and none on 3 and 4.
  train_toy = 2;
  store().setString(keys::imageToyNo(1), "Toy_Count_3.png");
  store().setString(keys::imageToyNo(2), "Bigger_Toy_2.png");
  store().setString(keys::imageToyNo(3), "Correct_shape_1.png");  // beyond train_toy: not shown
  openGame(1, {960, 640});                                        // design size 480 x 320

  Train_view* train = FlowTestGame::trainRef;
  ASSERT_NE(train, nullptr);
  EXPECT_EQ(train->getParent(), g);
  // Far above the 500 of the items, the probe and the level menu, so the train lies over them.
  EXPECT_EQ(train->getLocalZOrder(), 50000);
  EXPECT_EQ(train->getPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(train->trainContainer()->getPosition(), (engine::Vec2{0, 0}));
  // SetUp marks the train as finished, and a finished train is expected to come without palette
  // wagons.
  EXPECT_EQ(train->paletteWagon(1), nullptr);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("wagon " + std::to_string(n));
    EXPECT_EQ(train->wagon(n)->getTextureName(), "TrainView_Color_Wagon_" + std::to_string(n + 4) + ".png");
    EXPECT_TRUE(train->wagonWindow(n)->isVisible());
    EXPECT_EQ(train->wagonToy(n)->isVisible(), n <= 2);
  }
  EXPECT_EQ(train->wagonToy(1)->getTextureName(), "Toy_Count_3.png");
  EXPECT_EQ(train->wagonToy(2)->getTextureName(), "Bigger_Toy_2.png");
  // One frame later the train must still be in place: embedding it must not start a drive.
  step();
  EXPECT_EQ(train->trainContainer()->getPosition(), (engine::Vec2{0, 0}));

  // The frame's own pieces, placed and scaled in design units.
  const float sx = 480.0f / 1024.0f, sy = 320.0f / 768.0f;
  EXPECT_EQ(g->background()->getTextureName(), "Touch_color_bg.jpeg");
  EXPECT_EQ(g->background()->getPosition(), (engine::Vec2{240, 160}));
  // The two scales differ, 0.46875 across and about 0.41667 down, so swapped axes or one common
  // scale would fail here.
  EXPECT_FLOAT_EQ(g->background()->getScaleX(), sx);
  EXPECT_FLOAT_EQ(g->background()->getScaleY(), sy);
  EXPECT_EQ(g->title()->getString(), "Touch The Test Item");
  EXPECT_EQ(g->title()->getTextColor(), (engine::Color3B{255, 0, 0}));
  EXPECT_FALSE(g->probe()->isVisible());
  EXPECT_EQ(g->probe()->getLocalZOrder(), 500);
  EXPECT_FLOAT_EQ(g->probe()->getScaleX(), sx * 0.5f);
  EXPECT_FLOAT_EQ(g->probe()->getScaleY(), sy * 0.5f);
  EXPECT_EQ(g->levelMenu()->getLocalZOrder(), 500);
  // The expected place is about (37.64, 286.54), computed in double and narrowed to float at the
  // end.
  EXPECT_EQ(g->levelMenu()->getPosition(),
            (engine::Vec2{static_cast<float>(80.303284 * 480 / 1024), static_cast<float>(687.69812 * 320 / 768)}));

  std::vector<std::string> analytics;
  for (const auto& call : host_.calls())
    if (call.op == "SET_GAME_ANALITICS_DATA") analytics.push_back(call.screen + " " + call.event);
  // The order counts as well: the embedded train reports its init before the game around it does.
  EXPECT_EQ(analytics, (std::vector<std::string>{"Train_view init()", "FlowTestGame init()"}));
  EXPECT_TRUE(director().isInputEnabled());
}

struct RightTouchCase {
  const char* name;
  int target;
  bool clickOnRight;
  bool soundOn;
  bool lowerWrongItemWobbles;  // item 1 is wrong and is tested before item 2
};

TEST_F(FrameTest, ATouchOnTheRightItemSolvesItAndHandsOverAfterOneSecond) {
  const RightTouchCase cases[] = {
      {"right item drawn over a wrong one", 2, false, true, true},
      {"wrong item drawn over the right one", 1, false, true, false},
      {"with the extra click", 2, true, true, true},
      {"with sound off", 2, true, false, true},
  };
  for (const RightTouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case resets the state itself and then sets the
    // train flag again.
    resetGameState();
    is_trainview_complete = true;
    store().setBool(keys::kIsMusicOn, c.soundOn);
    FlowTestGame::description.clickOnRight = c.clickOnRight;
    openGame(c.target);
    // Events from opening the scene are dropped, so the counts below belong to the touch alone.
    director().events().clear();

    // One touch on the place where items 1 and 2 overlap.
    const engine::Rect a = sceneBox(g->item(1)), b = sceneBox(g->item(2));
    // The middle of the strip shared by both boxes, from the larger left edge to the smaller right
    // edge. Boxes 100 wide around 300 and 330 share 280 to 350, which gives 315.
    const engine::Vec2 p{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2, sceneCentre(g->item(1)).y};
    // If the pictures became too narrow to overlap, the case would no longer test a double hit, so
    // it stops here.
    ASSERT_TRUE(a.containsPoint(p) && b.containsPoint(p));
    down(p.x, p.y);
    up(p.x, p.y);

    engine::Sprite* solved = g->item(c.target);
    // The solved item ends at 254, not at the 255 of an untouched item, so the check also tells
    // that the item was handled.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(g->item(i)->getOpacity(), i == c.target ? 254 : 150) << "item " << i;
    // Items are tested in number order. With target 2, item 1 wobbles as wrong before item 2
    // solves the game; with target 1, the first hit solves it and item 2 is not tested.
    EXPECT_EQ(g->item(1)->getNumberOfRunningActions() > 0, c.target == 1 || c.lowerWrongItemWobbles);
    EXPECT_EQ(g->item(2)->getNumberOfRunningActions() > 0, c.target == 2);
    EXPECT_FALSE(director().isInputEnabled());

    const auto particles = events("particles");
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_FLOAT_EQ(particles[0]["x"].get<float>(), solved->getPositionX());
    const auto effects = fieldOf(events("effect"), "file");
    // Only the click is counted, as other effects may play with the answer; with sound off the
    // list must be empty altogether.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Tap.mp3"), c.clickOnRight && c.soundOn ? 1 : 0);
    if (!c.soundOn) {
      EXPECT_TRUE(effects.empty());
    }

    // The toy reward: wagon 1 carries the solved item.
    EXPECT_EQ(train_toy, 1);
    EXPECT_EQ(store().getString(keys::imageToyNo(1)), itemPicture(c.target));
    const auto storeOps = fieldOf(events("store"), "op");
    // The toy has to be stored before the flush, so a flush on its own is not enough.
    ASSERT_GE(storeOps.size(), 2u);
    EXPECT_EQ(storeOps.back(), "flush");
    engine::Sprite* toy = FlowTestGame::trainRef->wagonToy(1);
    EXPECT_TRUE(toy->isVisible());
    // The wagon shows the very texture of the solved item, whose picture name was stored above.
    EXPECT_EQ(toy->getTexture(), solved->getTexture());

    const engine::Vec2 start = solved->getPosition();
    // Just short of the one-second answer, so the scene and the input lock must both still hold.
    wait(0.95);
    EXPECT_EQ(sceneName(), "FlowTestGame");
    EXPECT_FALSE(director().isInputEnabled());
    // Input comes back at the end of the animation; the scene is replaced at
    // the start of the frame after.
    for (int i = 0; i < 6 && !director().isInputEnabled(); ++i) step();
    ASSERT_TRUE(director().isInputEnabled());
    ASSERT_EQ(scene()->getChildren().front(), g);
    // The answer leaves the item at 0.8 of the average scale, after one full turn and back at its
    // starting height.
    EXPECT_FLOAT_EQ(solved->getScaleX(), average() * 0.8f);
    EXPECT_FLOAT_EQ(solved->getRotation(), 360.0f);
    EXPECT_NEAR(solved->getPositionY(), start.y, 1e-3);
    step();
    EXPECT_EQ(sceneName(), "Level");
  }
}

struct RewardCase {
  int trainToyBefore;
  // The wagon filled by the reward, which is also the new value of train_toy: 3 leads to 4, and 4
  // starts again at 1.
  int wagon;
  bool departs;
  // Seconds from the touch to the scene request: 1 for the answer, plus 5 for the drive when the
  // train departs.
  double handOver;
};

TEST_F(FrameTest, TheToyRewardFillsTheNextWagonAndTheFourthSendsTheTrainOff) {
  for (const RewardCase& c : {RewardCase{3, 4, true, 6.0}, RewardCase{4, 1, false, 1.0}}) {
    SCOPED_TRACE("train_toy " + std::to_string(c.trainToyBefore));
    resetGameState();
    is_trainview_complete = true;
    train_toy = c.trainToyBefore;
    // Wagon 1 already has a toy, so in the case that starts again at 1 the reward has to replace
    // it.
    store().setString(keys::imageToyNo(1), "Toy_Count_1.png");
    openGame(3);
    Train_view* train = FlowTestGame::trainRef;
    touchItem(3);
    const double touchTime = director().getTime();

    EXPECT_EQ(train_toy, c.wagon);
    EXPECT_EQ(store().getString(keys::imageToyNo(c.wagon)), itemPicture(3));
    EXPECT_TRUE(train->wagonToy(c.wagon)->isVisible());
    EXPECT_EQ(train->wagonToy(c.wagon)->getTexture(), g->item(3)->getTexture());

    wait(0.95);
    // Even the fourth toy must not move the train before the answer is over.
    EXPECT_EQ(train->trainContainer()->getPosition(), (engine::Vec2{0, 0}));
    if (c.departs) {
      // This goes to 1.05 s after the touch, past the end of the answer and just into the drive.
      wait(0.1);
      // Input is back; every item is closed and cannot be touched.
      EXPECT_TRUE(director().isInputEnabled());
      EXPECT_EQ(sceneName(), "FlowTestGame");
      touchItem(1);
      EXPECT_EQ(g->item(1)->getNumberOfRunningActions(), 0);
      wait(4.85);  // 5.9 s after the touch: 4.9 s into the 5 s drive
      EXPECT_EQ(sceneName(), "FlowTestGame");
      // 4.9 of 5 seconds give -1078. The train covers 220 units a second, under 4 a frame, so a
      // tolerance of 5 allows for one frame of drift.
      EXPECT_NEAR(train->trainContainer()->getPositionX(), -1100.0 * 4.9 / 5.0, 5.0);
    }
    // Both cases now lie just past their hand-over: 6.1 s with the drive and 1.15 s without it.
    wait(0.2);
    EXPECT_EQ(sceneName(), "Level");
    const auto scenes = events("scene");
    EXPECT_EQ(scenes.back()["name"], "Level");
    // The allowed difference is one and a half frames at 60 frames a second, or 0.025 s.
    EXPECT_NEAR(scenes.back()["t"].get<double>(), touchTime + c.handOver, 1.5 / 60);
  }
}

TEST_F(FrameTest, DuringTheAnswerAnimationNeitherBackNorLevelButtonIsDelivered) {
  train_toy = 3;  // the train departs, so the scene stays after the animation
  openGame(3);
  touchItem(3);
  // The answer's own sounds are dropped, so any effect found below would come from the blocked
  // presses.
  director().events().clear();
  back();
  tapLevelButton();
  touchItem(1);
  // Still inside the one-second answer, during which all three presses must be lost.
  wait(0.9);
  EXPECT_TRUE(events("scene").empty());
  // The level button plays Tap.mp3 when it is delivered, so silence shows that its press was not.
  EXPECT_TRUE(events("effect").empty());
  EXPECT_EQ(sceneName(), "FlowTestGame");

  wait(0.15);  // input is back: the back key works again
  back();
  step();
  EXPECT_EQ(lastSceneRequest(), "Level_Screen/fade");
}

struct LeaveCase {
  const char* screen;
  bool soundOn;
};

TEST_F(FrameTest, LevelButtonAndBackKeyLeaveForCharacterSelect) {
  for (const LeaveCase& c :
       {LeaveCase{"FlowTestGame", true}, LeaveCase{"FlowTestGame", false}, LeaveCase{"Train_view", true}}) {
    SCOPED_TRACE(std::string(c.screen) + (c.soundOn ? " sound on" : " sound off"));
    // Leaving ends the scene, so each way out gets a fresh state and a newly opened screen.
    for (bool byButton : {true, false}) {
      resetGameState();
      // Train_view opened as a screen of its own needs an unfinished train, while the game needs a
      // finished one to embed.
      is_trainview_complete = std::string(c.screen) != "Train_view";
      store().setBool(keys::kIsMusicOn, c.soundOn);
      open(c.screen);
      director().events().clear();

      director().keyReleased(5);  // not the back key
      step();
      EXPECT_TRUE(events("scene").empty());

      if (byButton) {
        auto* menu = find<engine::Menu>();
        ASSERT_NE(menu, nullptr);
        const engine::Vec2 p = sceneCentre(menu->getChildren().front());
        tap(p.x, p.y);
      } else {
        back();
      }
      step();
      // The transition tells the two ways out apart, so a press that took the wrong path would be
      // noticed.
      EXPECT_EQ(lastSceneRequest(), byButton ? "Level_Screen/radial" : "Level_Screen/fade");
      const auto effects = fieldOf(events("effect"), "file");
      // The back key makes no sound even when sound is on.
      EXPECT_EQ(effects, (byButton && c.soundOn ? std::vector<std::string>{"Tap.mp3"} : std::vector<std::string>{}));
      // Time for the transition to finish, after which the stub is the current scene.
      wait(1.0);
      EXPECT_EQ(sceneName(), "Level_Screen");
    }
  }
}

TEST_F(FrameTest, WrongTouchesWobbleWithoutClosingTheItem) {
  for (auto wobble : {PickItemGame::Wobble::A, PickItemGame::Wobble::B}) {
    const bool isA = wobble == PickItemGame::Wobble::A;
    SCOPED_TRACE(isA ? "wobble A" : "wobble B");
    resetGameState();
    is_trainview_complete = true;
    FlowTestGame::description.wobble = wobble;
    openGame(1, {960, 640});  // window scale differs from the average scale
    director().events().clear();
    engine::Sprite* wrong = g->item(3);
    const engine::Vec2 start = wrong->getPosition();

    touchItem(3);
    // The first wobble is still running at this point, so the second touch has to add an action
    // instead of replacing one.
    wait(0.25);
    touchItem(3);  // a second wobble runs together with the first
    EXPECT_EQ(wrong->getNumberOfRunningActions(), 2);
    EXPECT_TRUE(director().isInputEnabled());
    // A wrong item keeps full opacity; the 150 of a closed item would mean that it can no longer
    // be touched.
    EXPECT_EQ(wrong->getOpacity(), 255);
    wait(2.0);
    EXPECT_EQ(wrong->getNumberOfRunningActions(), 0);
    // Both wobbles end on one scale for both axes, not on the two window scales the item started
    // with: about 0.4427 after A and 0.4206 after B.
    const float end = isA ? average() : static_cast<float>(average() * 0.95);
    EXPECT_NEAR(wrong->getScaleX(), end, 1e-5);
    EXPECT_NEAR(wrong->getScaleY(), end, 1e-5);
    EXPECT_NEAR(wrong->getPositionX(), start.x, 1e-3);
    EXPECT_NEAR(wrong->getPositionY(), start.y, 1e-3);
    // Only the soft sound of the help for a stuck child, once per touch.
    const auto effects = events("effect");
    EXPECT_EQ(effects.size(), 2u);
    for (const auto& e : effects) EXPECT_EQ(e.value("file", ""), StuckHelp::kTryAgainSound);
    EXPECT_TRUE(events("particles").empty());
    EXPECT_EQ(sceneName(), "FlowTestGame");
    EXPECT_EQ(train_toy, 0);

    // Empty space changes nothing.
    tap(1000, 10);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(g->item(i)->getNumberOfRunningActions(), 0);
  }
}

// With the praise word the rider on the embedded engine cheers: its cheer
// frames, done before the answer's 1.0 s is over, then its idle loop again.
TEST_F(FrameTest, TheRiderCheersWithThePraiseWordWithinTheAnswer) {
  // The character number picks the rider's pictures, hence the CHARACTER_2 names below.
  Character_no = 2;
  train_toy = 3;  // the fourth wagon: the scene stays while the train drives off
  openGame(1);
  ASSERT_NE(FlowTestGame::trainRef, nullptr);
  engine::Sprite* rider = FlowTestGame::trainRef->rider();
  ASSERT_NE(rider, nullptr);
  touchItem(1);
  // One frame after the touch the cheer must already have replaced the idle picture.
  step();
  EXPECT_EQ(rider->getTextureName(), "CHARACTER_2_Cheer_1.png");
  std::set<std::string> seen;
  // The picture is sampled every frame and sampling stops 0.02 s early, a little more than one
  // frame, so that no idle picture gets into the set.
  for (double t = 0; t < train_drawing::kCheerSeconds - 0.02; t += 1.0 / 60.0) {
    seen.insert(rider->getTextureName());
    step();
  }
  // Comparing whole sets demands that all three cheer pictures appear and that no other one comes
  // between them.
  EXPECT_EQ(seen,
            (std::set<std::string>{"CHARACTER_2_Cheer_1.png", "CHARACTER_2_Cheer_2.png", "CHARACTER_2_Cheer_3.png"}));
  EXPECT_LE(train_drawing::kCheerSeconds, 1.0);
  wait(0.1);
  EXPECT_EQ(rider->getTextureName(), "CHARACTER_2_Anim_1.png") << "back to its idle loop";
  // The second idle picture shows that the loop is running again and not just standing on its
  // first frame.
  wait(0.25);
  EXPECT_EQ(rider->getTextureName(), "CHARACTER_2_Anim_2.png");
}

TEST_F(FrameTest, TheShuffleRejectsNumbersAlreadyDrawn) {
  EXPECT_TRUE(MiniGameFrame::checkInList({3, 1, 2}, 1));
  EXPECT_FALSE(MiniGameFrame::checkInList({3, 1, 2}, 4));
  EXPECT_FALSE(MiniGameFrame::checkInList({}, 0));

  openGame(1);
  // Values left in the queue would be drawn before the ones given below and shift the expected
  // order.
  director().random().clearQueue();
  // (v mod 4) + 1: 4, 4 again, 1, 2, 2 again, 3.
  queueRandom({7, 3, 0, 5, 1, 4294967294u});
  // The last value is above the signed 32-bit range: unsigned, its remainder is 2 and gives 3,
  // while as a signed number it would be -2 and give -1.
  EXPECT_EQ(g->shuffled(4), (std::vector<int>{4, 1, 2, 3}));
  // Four numbers were kept and two rejected, so all six values are used; even the last free number
  // is drawn, not filled in.
  EXPECT_EQ(director().random().queued(), 0u);

  queueRandom({9});
  // A count of zero returns at once without drawing, so the 9 stays queued for the next call,
  // where 9 mod 1 plus 1 gives 1.
  EXPECT_TRUE(g->shuffled(0).empty());
  EXPECT_EQ(director().random().queued(), 1u);
  EXPECT_EQ(g->shuffled(1), std::vector<int>{1});
}

}  // namespace
}  // namespace plumtoddle::testing
