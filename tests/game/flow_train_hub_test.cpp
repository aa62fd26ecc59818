// The train hub: colouring the four wagons by dragging from the palette,
// the drop rules of the hit marker, the departure and the hand-over.
#include <algorithm>
#include <string>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "game/flow/train_view.h"
#include "game/parts/probe.h"
#include "game/shell/game_state.h"
#include "tests/game/flow_test_support.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

std::string colourPicture(int colour) { return "TrainView_Color_Wagon_" + std::to_string(colour) + ".png"; }
constexpr const char* kWhiteWagon = "TrainView_White_wagon.png";

class TrainHubTest : public GameTest {
 protected:
  ScopedScene dispatcher = stubScene<"Level">();
  ScopedScene characterSelect = stubScene<"Level_Screen">();
  Train_view* hub = nullptr;

  void openHub() {
    open("Train_view");
    hub = find<Train_view>();
    ASSERT_NE(hub, nullptr);
  }
  // Drags palette colour k from its centre to `to`.
  void dragColour(int k, engine::Vec2 to) {
    const engine::Vec2 from = sceneCentre(hub->paletteWagon(k));
    drag(from.x, from.y, to.x, to.y, 0.25);
  }
  // Colours wagon i with colour k and waits until input is back.
  void colourWagon(int k, int i) {
    dragColour(k, sceneCentre(hub->dropTarget(i)));
    wait(1.05);
  }
  void expectWagonColours(const std::vector<int>& colours) {  // 0: white
    for (int i = 1; i <= 4; ++i) {
      SCOPED_TRACE("wagon " + std::to_string(i));
      const int c = colours[i - 1];
      EXPECT_EQ(hub->wagon(i)->getTextureName(), c ? colourPicture(c) : kWhiteWagon);
      EXPECT_EQ(hub->wagonWindow(i)->isVisible(), c != 0);
    }
  }
  void expectDragEnded() {
    EXPECT_FALSE(hub->draggedWagon()->isVisible());
    EXPECT_EQ(hub->draggedWagon()->getPosition(), kParkedOffScreen);
  }
};

TEST_F(TrainHubTest, ColouringInTheOrder3142StoresTheColoursInDropOrder) {
  openHub();
  EXPECT_EQ(hub->trainContainer()->getPosition(), (engine::Vec2{1100, 0}));
  wait(5.0);
  EXPECT_NEAR(hub->trainContainer()->getPositionX(), 0.0f, 1e-2);

  const int wagonOrder[] = {3, 1, 4, 2};
  const int colours[] = {2, 5, 7, 11};
  std::vector<int> shown = {0, 0, 0, 0};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("drop " + std::to_string(n + 1));
    const size_t particlesBefore = events("particles").size();
    colourWagon(colours[n], wagonOrder[n]);
    shown[wagonOrder[n] - 1] = colours[n];
    expectWagonColours(shown);
    EXPECT_EQ(wagon_set_no[n + 1], colours[n]);
    EXPECT_EQ(hub->colouredCount(), n + 1);
    EXPECT_EQ(is_trainview_complete, n == 3);
    // Celebrated at the wagon's drop target.
    const auto particles = events("particles");
    ASSERT_EQ(particles.size(), particlesBefore + 1);
    const engine::Vec2 target = hub->dropTarget(wagonOrder[n])->getPosition();
    EXPECT_FLOAT_EQ(particles.back()["x"].get<float>(), target.x);
    EXPECT_FLOAT_EQ(particles.back()["y"].get<float>(), target.y);
    expectDragEnded();
  }

  // The complete train is built from the colouring order, not from the wagons.
  open("Train_view");
  hub = find<Train_view>();
  ASSERT_NE(hub, nullptr);
  expectWagonColours({2, 5, 7, 11});
  EXPECT_EQ(hub->paletteWagon(1), nullptr);
  EXPECT_EQ(hub->trainContainer()->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(TrainHubTest, AColouredDropSwitchesInputOffForOneSecond) {
  openHub();
  dragColour(3, sceneCentre(hub->dropTarget(2)));
  EXPECT_FALSE(director().isInputEnabled());
  wait(0.95);
  EXPECT_FALSE(director().isInputEnabled());
  wait(0.1);
  EXPECT_TRUE(director().isInputEnabled());
}

// The probe picture's size is the drop tolerance; each case gives it the
// size its geometry needs (half of it, window-scaled, is the marker).
struct DropCase {
  const char* name;
  int probeSize;
  int firstColouredWagon;            // coloured with colour 4 before the drop; 0: none
  std::vector<int> targetsAveraged;  // the drop point: the middle of these targets
  std::vector<int> expectedColours;  // after dropping colour 9
};

TEST_F(TrainHubTest, DropsBetweenWagonsOnAColouredOneAndOverTwo) {
  const DropCase cases[] = {
      {"between wagons 1 and 2", 100, 0, {1, 2}, {0, 0, 0, 0}},
      {"on a coloured wagon", 100, 3, {3}, {0, 0, 4, 0}},
      {"over wagons 1 and 2", 200, 0, {1, 2}, {9, 9, 0, 0}},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    services_.textures.setSize("Setting_Rate-Us.png", c.probeSize, c.probeSize);
    director().textures().clear();  // the size is read when the picture is first loaded
    resetGameState();
    openHub();
    if (c.firstColouredWagon) colourWagon(4, c.firstColouredWagon);

    engine::Vec2 point;
    for (int i : c.targetsAveraged)
      point = point + hub->dropTarget(i)->getPosition() * (1.0f / static_cast<float>(c.targetsAveraged.size()));
    dragColour(9, point);

    // The geometry is what the case says it is.
    const engine::Rect marker = hub->hitMarker()->getBoundingBox();
    for (int i = 1; i <= 4; ++i) {
      const bool touches = marker.intersectsRect(hub->dropTarget(i)->getBoundingBox());
      const bool named = std::find(c.targetsAveraged.begin(), c.targetsAveraged.end(), i) != c.targetsAveraged.end();
      const bool reaches = named && c.expectedColours != std::vector<int>(4, 0);
      EXPECT_EQ(touches, reaches) << "target " << i;
    }
    expectWagonColours(c.expectedColours);
    const int coloured = static_cast<int>(
        std::count_if(c.expectedColours.begin(), c.expectedColours.end(), [](int v) { return v != 0; }));
    EXPECT_EQ(hub->colouredCount(), coloured);
    expectDragEnded();
  }
}

TEST_F(TrainHubTest, ATapWithoutMovingTestsTheMarkerWhereTheLastDragLeftIt) {
  // Large enough that the marker at its starting place (512, 384) reaches
  // the drop targets of the wagons below it.
  services_.textures.setSize("Setting_Rate-Us.png", 400, 400);
  openHub();
  const engine::Rect marker = hub->hitMarker()->getBoundingBox();
  EXPECT_EQ(hub->hitMarker()->getPosition(), (engine::Vec2{512, 384}));
  std::vector<int> expected(4, 0);
  for (int i = 1; i <= 4; ++i)
    if (marker.intersectsRect(hub->dropTarget(i)->getBoundingBox())) expected[i - 1] = 6;
  ASSERT_NE(expected, std::vector<int>(4, 0));
  ASSERT_EQ(expected[3], 0);

  const engine::Vec2 tapPoint = sceneCentre(hub->paletteWagon(6));
  for (int i = 1; i <= 4; ++i) ASSERT_FALSE(hub->dropTarget(i)->getBoundingBox().containsPoint(tapPoint));
  tap(tapPoint.x, tapPoint.y);
  expectWagonColours(expected);
  expectDragEnded();
  wait(1.05);

  // A drag moves the marker; the next tap tests it there (a coloured wagon).
  colourWagon(8, 4);
  expected[3] = 8;
  expectWagonColours(expected);
}

TEST_F(TrainHubTest, TheFourthWagonSendsTheTrainOffAndHandsOverSixSecondsLater) {
  openHub();
  wait(5.0);  // the train has arrived
  for (int i = 1; i <= 3; ++i) colourWagon(i, i);
  dragColour(12, sceneCentre(hub->dropTarget(4)));
  const double dropTime = director().getTime();
  ASSERT_TRUE(is_trainview_complete);
  engine::ColorLayer* container = hub->trainContainer();

  const float arrivedX = container->getPositionX();  // 0, up to the sum of the moves' steps
  EXPECT_NEAR(arrivedX, 0.0f, 1e-2);
  wait(0.95);
  EXPECT_EQ(container->getPositionX(), arrivedX);
  wait(0.1);
  // The palette still takes touches, but no drag starts any more.
  const size_t effectsBefore = events("effect").size();
  const engine::Vec2 palette = sceneCentre(hub->paletteWagon(1));
  down(palette.x, palette.y);
  step();
  move(500, 300);
  EXPECT_FALSE(hub->draggedWagon()->isVisible());
  up(500, 300);
  EXPECT_EQ(events("effect").size(), effectsBefore);

  wait(2.5);
  EXPECT_LT(container->getPositionX(), 0.0f);
  EXPECT_GT(container->getPositionX(), -1100.0f);
  wait(2.3);  // 5.9 s after the drop
  EXPECT_EQ(sceneName(), "Train_view");
  wait(0.25);
  EXPECT_EQ(sceneName(), "Level");
  const auto scenes = events("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back()["name"], "Level");
  EXPECT_EQ(scenes.back()["transition"], "none");
  EXPECT_NEAR(scenes.back()["t"].get<double>(), dropTime + 6.0, 1.5 / 60);
}

}  // namespace
}  // namespace plumtoddle::testing
