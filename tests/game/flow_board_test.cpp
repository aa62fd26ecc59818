// The board: what set-up clears and offers, good and bad drops with the
// y = 230 rule, the tap that places a toy without a drag, the toys of earlier
// visits, and the full board.
#include <algorithm>
#include <string>

#include "engine/event_recorder.h"
#include "game/minigames/board_view.h"
#include "game/shell/game_state.h"
#include "game/shell/settings_keys.h"
#include "tests/game/flow_test_support.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

std::string toyPicture(int n) { return "Board_view_Toy_" + std::to_string(n) + ".png"; }

// Opens the board with a fixed set of toys and checks the outcome of a drop. A stub stands under
// the name Train_view, the scene a good drop leads to. The board pointer is looked up again by
// each openBoard and belongs to that visit only.
class BoardTest : public GameTest {
 protected:
  ScopedScene hub = stubScene<"Train_view">();
  Board_view* board = nullptr;

  // Offered pictures 1, 21, 21, 6; slots in the row: 4, 1, 2, 3.
  void openBoard(engine::Size screen = {1024, 768}) {
    // Leftover queued values would shift the eight below, and with them all pictures and slots.
    director().random().clearQueue();
    // The first four values fit n % 21 + 1, so 20 and 41 both give picture 21. The last four fit n
    // % 4 + 1: 7, 0, 5, 2 give slots 4, 1, 2, 3.
    queueRandom({0, 20, 41, 5, 7, 0, 5, 2});
    open("Board_view", screen);
    board = find<Board_view>();
    ASSERT_NE(board, nullptr);
  }
  engine::Vec2 toyCentre(int slot) { return sceneCentre(board->offered(slot)); }
  engine::Vec2 boardCentre() { return sceneCentre(board->board()); }
  void dragToy(int slot, engine::Vec2 to) {
    const engine::Vec2 from = toyCentre(slot);
    drag(from.x, from.y, to.x, to.y, 0.25);
  }
  // State after a refused drop: nothing counted or stored, the dragged picture hidden and parked
  // far off the screen, input still on for another try. Toy 1 must not be in the store beforehand.
  void expectNothingPlaced() {
    EXPECT_EQ(_no_of_toy_Board, 0);
    EXPECT_FALSE(store().contains(keys::imageToyOnBoard(1)));
    EXPECT_FALSE(board->dragPicture()->isVisible());
    EXPECT_EQ(board->dragPicture()->getPosition(), (engine::Vec2{12313.0f, 3113131.0f}));
    EXPECT_TRUE(director().isInputEnabled());
  }
  // Holds for the first toy on an empty board only, as it reads count 1 and the keys of toy 1.
  // Clear the events before the drop, since exactly one particle event is expected.
  void expectPlacedAt(engine::Vec2 at, int picture) {
    EXPECT_EQ(_no_of_toy_Board, 1);
    EXPECT_EQ(store().getString(keys::imageToyOnBoard(1)), toyPicture(picture));
    // The drag helper's last move lands on the release point up to rounding.
    const engine::Vec2 shown = board->dragPicture()->getPosition();
    EXPECT_NEAR(shown.x, at.x, 1e-3);
    EXPECT_NEAR(shown.y, at.y, 1e-3);
    // Exact, unlike the check against the release point: the stored floats must be the very
    // position shown.
    EXPECT_EQ(store().getFloat(keys::toyOnBoardX(1)), shown.x);
    EXPECT_EQ(store().getFloat(keys::toyOnBoardY(1)), shown.y);
    EXPECT_TRUE(board->dragPicture()->isVisible());
    EXPECT_EQ(board->dragPicture()->getLocalZOrder(), 500);
    // Input stays off after a good drop, so a second toy cannot be dragged before the hub opens.
    EXPECT_FALSE(director().isInputEnabled());
    const auto particles = events("particles");
    // ASSERT leaves the helper here, so particles[0] is not read from an empty list.
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_FLOAT_EQ(particles[0]["x"].get<float>(), shown.x);
    EXPECT_FLOAT_EQ(particles[0]["y"].get<float>(), shown.y);
  }
};

TEST_F(BoardTest, EntryClearsTheTrainAndOffersFourToysInShuffledSlots) {
  // Leaves traces of a train visit, so that the checks below prove they were cleared and not just
  // absent.
  for (int n = 1; n <= 4; ++n) store().setString(keys::imageToyNo(n), "Toy_Count_1.png");
  train_toy = 3;
  is_trainview_complete = true;
  // Drops the events of the four writes above; the operations counted below then come from opening
  // the board.
  director().events().clear();
  openBoard();

  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(store().contains(keys::imageToyNo(n)));
  const auto ops = fieldOf(events("store"), "op");
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "delete"), 4);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "flush"), 0);  // deletions are not flushed
  EXPECT_EQ(train_toy, 0);
  EXPECT_FALSE(is_trainview_complete);

  // Index 0 is filler, so both tables are indexed by slot number. Slot 4 is the leftmost, at x =
  // 300.
  const int pictures[] = {0, 1, 21, 21, 6};  // two slots may offer the same picture
  const float slotX[] = {0, 500, 700, 900, 300};
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(board->picture(slot), pictures[slot]);
    EXPECT_EQ(board->offered(slot)->getTextureName(), toyPicture(pictures[slot]));
    EXPECT_EQ(board->offered(slot)->getPosition(), (engine::Vec2{slotX[slot], 650}));
    EXPECT_EQ(board->offered(slot)->getLocalZOrder(), 10);
  }
  EXPECT_EQ(board->board()->getTextureName(), "Board_View_Board.png");
  EXPECT_EQ(board->board()->getLocalZOrder(), 1);
  EXPECT_FALSE(board->dropProbe()->isVisible());
  EXPECT_EQ(board->dropProbe()->getLocalZOrder(), 0);
  EXPECT_FALSE(board->dragPicture()->isVisible());
  EXPECT_EQ(host_.calls().back().screen, "Board_view");
  EXPECT_TRUE(director().isInputEnabled());
}

TEST_F(BoardTest, AGoodDropPlacesTheToyRemembersItAndOpensTheHub) {
  openBoard();
  director().events().clear();
  const engine::Vec2 to = boardCentre();
  // A centre at or below 230 would be refused by the height rule, and the test would fail for the
  // wrong reason.
  ASSERT_GT(to.y, 230.0f);
  dragToy(3, to);

  expectPlacedAt(to, 21);
  EXPECT_EQ(board->dragPicture()->getTexture(), board->offered(3)->getTexture());
  EXPECT_EQ(fieldOf(events("effect"), "file").front(), "Tap.mp3");
  // Picture, x, y, then the count (so that a relaunch shows the toy), each flushed.
  const auto stored = events("store");
  EXPECT_EQ(fieldOf(stored, "op"),
            (std::vector<std::string>{"set", "flush", "set", "flush", "set", "flush", "set", "flush"}));
  // Sets and flushes alternate, so the four sets are at 0, 2, 4 and 6, and the count is the last.
  // It is written only once the picture and place it refers to are flushed.
  EXPECT_EQ(stored[6]["key"], keys::kNoOfToyBoard);
  EXPECT_EQ(stored[6]["value"], 1);

  // Brackets the scene change between 0.95 and 1.05 after the drop; other tests wait 1.05 to be
  // past it.
  wait(0.95);
  EXPECT_EQ(sceneName(), "Board_view");
  wait(0.1);
  EXPECT_EQ(sceneName(), "Train_view");
  EXPECT_EQ(events("scene").back()["transition"], "none");
}

TEST_F(BoardTest, BadDropsHideThePictureAndLetTheChildTryAgain) {
  openBoard();
  const engine::Rect area = sceneBox(board->board());
  const engine::Rect probe = board->dropProbe()->getBoundingBox();
  // Half the probe plus a gap of 2: a probe 40 wide gives pw = 22, so when centred that far beyond
  // an edge it stops 2 short of the board.
  const float pw = probe.size.width / 2 + 2, ph = probe.size.height / 2 + 2;

  // A release point whose probe misses the board, inside the screen.
  engine::Vec2 outside{-1, -1};
  // Tries left, right and above. Each point must also be above y = 230, so that a refusal can only
  // come from missing the board.
  for (engine::Vec2 p : {engine::Vec2{area.minX() - pw, area.minY() + area.size.height / 2},
                         engine::Vec2{area.maxX() + pw, area.minY() + area.size.height / 2},
                         engine::Vec2{area.minX() + area.size.width / 2, area.maxY() + ph}})
    if (p.x > 0 && p.x < 1024 && p.y > 230 && p.y < 768) {
      outside = p;
      break;
    }
  ASSERT_NE(outside.x, -1) << "the board leaves no room beside it";
  // At y = 230 the probe must still reach the board for the rule to matter.
  ASSERT_LE(area.minY(), 230 + probe.size.height / 2);

  struct Case {
    const char* name;
    engine::Vec2 release;
    bool good;
  };
  const float x = boardCentre().x;
  // The last two cases share x and differ by 0.5 in y, which pins the limit: 230 itself is
  // refused.
  const Case cases[] = {
      {"outside the board", outside, false},
      {"on the board at y = 230", {x, 230.0f}, false},
      {"on the board just above y = 230", {x, 230.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetGameState();
    // The retry at the end of a refused case stores toy 1, and expectNothingPlaced needs that key
    // gone.
    store().remove(keys::imageToyOnBoard(1));
    openBoard();
    director().events().clear();
    dragToy(2, c.release);
    if (c.good) {
      expectPlacedAt(c.release, 21);
      // A good drop turns input off and leads to the hub, so there is no retry to make.
      continue;
    }
    expectNothingPlaced();
    // Longer than the 1.05 a good drop needs, so a scene change started by mistake would show.
    wait(1.5);
    EXPECT_EQ(sceneName(), "Board_view");
    // The child picks a toy again and puts it on the board.
    dragToy(1, boardCentre());
    EXPECT_EQ(_no_of_toy_Board, 1);
    EXPECT_EQ(store().getString(keys::imageToyOnBoard(1)), toyPicture(1));
  }
}

TEST_F(BoardTest, ATapWithoutDragPlacesTheToyWhereTheProbeStands) {
  openBoard();
  director().events().clear();
  const engine::Vec2 probeAt = board->dropProbe()->getPosition();
  // With no drag the probe is still where set-up put it, the middle of the 1024 x 768 screen. Its
  // overlap with the board is what lets a plain tap count as a good drop.
  ASSERT_EQ(probeAt, (engine::Vec2{512, 384}));
  ASSERT_TRUE(board->dropProbe()->getBoundingBox().intersectsRect(board->board()->getBoundingBox()));
  // Slot 4 stands at x = 300, y = 650, far from the probe, so the two possible places cannot be
  // confused.
  const engine::Vec2 p = toyCentre(4);
  tap(p.x, p.y);
  // Shown and remembered at the probe, not at the tap point.
  expectPlacedAt(probeAt, 6);
}

TEST_F(BoardTest, LaterVisitsAndRelaunchesShowEveryPlacedToy) {
  openBoard({960, 640});  // stored places are window points, used unscaled
  const engine::Vec2 centre = boardCentre();
  // The fractions show up any rounding to whole points, and a place off the centre shows up
  // scaling.
  const engine::Vec2 at{centre.x + 20.5f, centre.y - 10.25f};
  dragToy(1, at);
  wait(1.05);
  ASSERT_EQ(sceneName(), "Train_view");

  // A train toy collected between visits must be cleared by the second entry too, while the toy on
  // the board stays.
  store().setString(keys::imageToyNo(2), "Toy_Count_2.png");
  openBoard({960, 640});
  engine::Sprite* earlier = board->placed(1);
  ASSERT_NE(earlier, nullptr);
  EXPECT_EQ(earlier->getTextureName(), toyPicture(1));
  EXPECT_EQ(earlier->getPosition().x, store().getFloat(keys::toyOnBoardX(1)));
  EXPECT_EQ(earlier->getPosition().y, store().getFloat(keys::toyOnBoardY(1)));
  EXPECT_NEAR(earlier->getPosition().x, at.x, 1e-3);
  EXPECT_NEAR(earlier->getPosition().y, at.y, 1e-3);
  EXPECT_EQ(earlier->getLocalZOrder(), 1);
  EXPECT_FLOAT_EQ(earlier->getScaleX(), 480.0f / 1024.0f);
  // One toy is counted, so the next place is still empty.
  EXPECT_EQ(board->placed(2), nullptr);
  EXPECT_FALSE(store().contains(keys::imageToyNo(2)));

  // A new run of the app reads the stored count: the board shows the toy
  // again, and the next one is stored after it.
  EXPECT_EQ(store().getInt(keys::kNoOfToyBoard), 1);
  // Forgets the count held in memory but keeps the store, so the 1 seen after launch can only have
  // been read back.
  resetGameState();
  launch({960, 640});
  EXPECT_EQ(_no_of_toy_Board, 1);
  openBoard({960, 640});
  ASSERT_NE(board->placed(1), nullptr);
  EXPECT_EQ(board->placed(1)->getTextureName(), toyPicture(1));
  dragToy(2, boardCentre());
  // The new toy takes index 2; the picture stored for toy 1 must not be overwritten.
  EXPECT_EQ(store().getInt(keys::kNoOfToyBoard), 2);
  EXPECT_EQ(store().getString(keys::imageToyOnBoard(1)), toyPicture(1));
  EXPECT_EQ(store().getString(keys::imageToyOnBoard(2)), toyPicture(21));
}

TEST_F(BoardTest, AFullBoardStillCelebratesButRemembersNoMore) {
  // Fills the board by its count alone, with no toys stored for it.
  _no_of_toy_Board = Board_view::kPlacedCapacity;
  openBoard();
  director().events().clear();
  dragToy(1, boardCentre());
  EXPECT_EQ(_no_of_toy_Board, Board_view::kPlacedCapacity);
  // Not even a flush is expected: with the board full, the drop leaves the store untouched, yet
  // the particles and the move to the hub still follow.
  EXPECT_TRUE(events("store").empty());
  EXPECT_EQ(events("particles").size(), 1u);
  EXPECT_TRUE(board->dragPicture()->isVisible());
  wait(1.05);
  EXPECT_EQ(sceneName(), "Train_view");
}

}  // namespace
}  // namespace plumtoddle::testing
