// Touch claiming and swallowing, menus, keys and the input switch.
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/event_recorder.h"
#include "engine/menu.h"

namespace {

using namespace engine;
using core_test::CoreTest;

// A listener that writes what it receives into a shared log.
struct Probe {
  std::string name;
  // The answer the probe gives to onBegan. The began entry is logged before that answer is
  // returned, so a probe that does not claim still leaves one line in the log.
  bool claims = true;
  bool swallows = false;
};

// Each handler keeps its own copy of the probe, so a temporary such as {"gone", true, true} may be
// passed. The log is held by reference and must outlive the last touch sent to the node.
void attach(Node* node, const Probe& p, std::vector<std::string>& log) {
  TouchListener l;
  l.swallow = p.swallows;
  l.onBegan = [&log, p](const Touch&) {
    log.push_back(p.name + ":began");
    return p.claims;
  };
  l.onMoved = [&log, p](const Touch&) { log.push_back(p.name + ":moved"); };
  l.onEnded = [&log, p](const Touch&) { log.push_back(p.name + ":ended"); };
  node->addTouchListener(std::move(l));
}

// One arrangement of the three listeners and the whole log it must give. The vector is compared as
// is, so both the order across listeners and a missing entry count.
struct ClaimCase {
  const char* name;
  Probe top, middle, bottom;
  std::vector<std::string> expected;
};

// Each case sends one began, one moved and one ended through the same three nodes. In "swallowing
// needs a claim" the top probe returns false, so its swallow flag has no effect and mid is asked
// next. Mid claims and swallows, so low never hears the began, and only mid gets the move and the
// end.
TEST_F(CoreTest, TouchesAreClaimedAndSwallowedTopmostFirst) {
  const ClaimCase cases[] = {
      {"top claims and swallows",
       {"top", true, true},
       {"mid", true, false},
       {"low", true, false},
       {"top:began", "top:moved", "top:ended"}},
      {"claims without swallowing let the others see it",
       {"top", true, false},
       {"mid", true, false},
       {"low", false, false},
       {"top:began", "mid:began", "low:began", "top:moved", "mid:moved", "top:ended", "mid:ended"}},
      {"swallowing needs a claim",
       {"top", false, true},
       {"mid", true, true},
       {"low", true, false},
       {"top:began", "mid:began", "mid:moved", "mid:ended"}},
      {"nobody claims: no moves, no end",
       {"top", false, false},
       {"mid", false, true},
       {"low", false, false},
       {"top:began", "mid:began", "low:began"}},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's listeners still refer to that case's log, which is gone by now.
    // Resetting destroys their scene before another touch is sent.
    Director::reset();
    services.install("none");
    Scene* scene = runScene();
    std::vector<std::string> log;
    // Drawing order decides: a higher z is on top, and a child is above its parent.
    Node* low = scene->addChild(Layer::create(), 1);
    Node* top = scene->addChild(Layer::create(), 7);
    // Mid is added last but belongs to low, whose z is 1, so it stays below top with z 7. The
    // drawing order is low, mid, top, and touches are offered the other way round. Neither the
    // adding order nor the child's own z would give that result alone.
    Node* mid = low->addChild(Node::create(), 0);
    attach(low, c.bottom, log);
    attach(mid, c.middle, log);
    attach(top, c.top, log);
    director().touchBegan(0, {10, 10});
    director().touchMoved(0, {12, 10});
    director().touchEnded(0, {14, 10});
    EXPECT_EQ(log, c.expected);
  }
}

// Two touches overlap in time, so each must keep its own start and previous position. The log
// reads: began 1, began 2, moved 2, ended 1.
TEST_F(CoreTest, TouchesAreTrackedByIdAndOnlyForRunningNodes) {
  Scene* scene = runScene();
  std::vector<Touch> seen;
  TouchListener l;
  l.onBegan = [&](const Touch& t) {
    seen.push_back(t);
    return true;
  };
  l.onMoved = [&](const Touch& t) { seen.push_back(t); };
  l.onEnded = [&](const Touch& t) { seen.push_back(t); };
  scene->addChild(Node::create())->addTouchListener(l);
  director().touchBegan(1, {1, 1});
  director().touchBegan(2, {50, 50});
  director().touchMoved(2, {60, 50});
  director().touchEnded(1, {5, 1});
  // Stops the test here on a wrong count, since the lines below index up to seen[3].
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].id, 2);
  // The previous position of touch 2 is where it began, (50, 50), and not the last position seen
  // from any touch, which could have been mixed up with touch 1.
  EXPECT_EQ(seen[2].previous, Vec2(50, 50));
  EXPECT_EQ(seen[3].id, 1);
  EXPECT_EQ(seen[3].start, Vec2(1, 1));
  EXPECT_EQ(seen[3].location, Vec2(5, 1));

  // A removed node's listener hears nothing, even before it is destroyed.
  std::vector<std::string> log;
  // At z 10 this node would be the first one asked if it were still in the scene. No step()
  // follows the removal, so the node is detached but its destruction is still to come.
  Node* gone = scene->addChild(Node::create(), 10);
  attach(gone, {"gone", true, true}, log);
  gone->removeFromParent();
  director().touchBegan(3, {1, 1});
  EXPECT_TRUE(log.empty());
}

// Sets up a menu with one item over a layer that logs what gets through to it. An activation shows
// in activatedBy, and a touch the menu did not claim shows in log, so a test can tell the two
// outcomes apart.
class MenuTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene = runScene();
    // A lower layer that hears whatever the menu does not swallow.
    Layer* under = scene->addChild(Layer::create());
    attach(under, {"under", true, false}, log);
    // The sizes are set before the item is created, because the item's 100 x 50 hit area comes
    // from its picture.
    services.textures.setSize("btn.png", 100, 50);
    services.textures.setSize("btn_on.png", 100, 50);
    auto m = Menu::create();
    // The raw pointer is taken now because m is empty once it has been moved into the scene below.
    menu = m.get();
    item = menu->addItem(
        MenuItemImage::create("btn.png", "btn_on.png", [this](Node* sender) { activatedBy.push_back(sender); }));
    menu->setPosition(200, 200);  // the item is centred there: x 150..250, y 175..225
    scene->addChild(std::move(m), 1);
  }
  // These pointers own nothing; the nodes belong to the scene. They are good only while the nodes
  // stay in it, so a test that removes the item must not use it after the next step().
  Scene* scene = nullptr;
  Menu* menu = nullptr;
  MenuItemImage* item = nullptr;
  std::vector<Node*> activatedBy;
  std::vector<std::string> log;
};

struct MenuCase {
  const char* name;
  Vec2 down, move, up;
  bool activated;
};

// The place where the touch began decides whether the menu takes it, and the place where it ends
// decides whether the item activates. A touch may wander to (400, 400) and still activate at (200,
// 200), but one that began at (400, 400) was never the menu's. The corner (250, 225) counts as
// inside.
TEST_F(MenuTest, ItemActivatesOnlyWhenTheTouchEndsOnIt) {
  const MenuCase cases[] = {
      {"down and up on it", {200, 200}, {210, 205}, {240, 220}, true},
      {"up on the very edge", {151, 176}, {151, 176}, {250, 225}, true},
      {"slides off before the end", {200, 200}, {300, 200}, {300, 200}, false},
      {"slides off and back", {200, 200}, {400, 400}, {200, 200}, true},
      {"began elsewhere, ends on it", {400, 400}, {200, 200}, {200, 200}, false},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one menu and one item, so the activations of the case before must be dropped
    // for the count to be 0 or 1.
    activatedBy.clear();
    director().touchBegan(0, c.down);
    director().touchMoved(0, c.move);
    director().touchEnded(0, c.up);
    EXPECT_EQ(activatedBy.size(), c.activated ? 1u : 0u);
    if (c.activated) {
      EXPECT_EQ(activatedBy[0], item);
    }
    // Holds for each case, activated or not: a finished touch leaves no pressed item behind.
    EXPECT_FALSE(item->isSelected());
  }
}

// Leaving the item does not give up the touch. At (500, 500) the normal picture returns, and
// coming back to (200, 200) presses the item again because the menu still follows the same touch.
TEST_F(MenuTest, PressedImageWhileTheFingerStaysOnTheItem) {
  director().touchBegan(0, {200, 200});
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(item->getTextureName(), "btn_on.png");
  director().touchMoved(0, {500, 500});
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(item->getTextureName(), "btn.png");
  director().touchMoved(0, {200, 200});
  EXPECT_TRUE(item->isSelected());
  director().touchEnded(0, {200, 200});
  EXPECT_FALSE(item->isSelected());
  // The menu swallowed the touch: the layer under it never heard of it.
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, DisabledOrInvisibleItemsClaimNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough here, because the lambdas in the table capture nothing
    // and get the menu and item as arguments.
    void (*spoil)(Menu*, MenuItemImage*);
  };
  const Case cases[] = {
      {"item disabled", [](Menu*, MenuItemImage* i) { i->setEnabled(false); }},
      {"item invisible", [](Menu*, MenuItemImage* i) { i->setVisible(false); }},
      {"menu invisible", [](Menu* m, MenuItemImage*) { m->setVisible(false); }},
      {"menu disabled", [](Menu* m, MenuItemImage*) { m->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous case spoiled. Without this the switches would add up, and a later
    // case could pass because of an earlier one.
    item->setEnabled(true);
    item->setVisible(true);
    menu->setVisible(true);
    menu->setEnabled(true);
    log.clear();
    c.spoil(menu, item);
    director().touchBegan(0, {200, 200});
    director().touchEnded(0, {200, 200});
    EXPECT_TRUE(activatedBy.empty());
    EXPECT_FALSE(item->isSelected());
    // Not claimed, so the layer under the menu gets the whole touch.
    EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:ended"}));
  }
}

// With the menu at (200, 200), a covers x 170..270 and b covers 190..290, so the point x 230 lies
// in both. It also lies in the fixture's item, which covers 150..250 but is below them and reports
// to activatedBy, not to hits.
TEST_F(MenuTest, TopmostOfOverlappingItemsWins) {
  std::vector<std::string> hits;
  auto& a = *menu->addItem(MenuItemImage::create("btn.png", "", [&](Node*) { hits.push_back("a"); }));
  auto& b = *menu->addItem(MenuItemImage::create("btn.png", "", [&](Node*) { hits.push_back("b"); }));
  a.setPosition(20, 0);
  b.setPosition(40, 0);  // added last: on top where they overlap
  director().touchBegan(0, {230, 200});
  director().touchEnded(0, {230, 200});
  a.setLocalZOrder(3);  // now a is on top
  director().touchBegan(0, {230, 200});
  director().touchEnded(0, {230, 200});
  EXPECT_EQ(hits, (std::vector<std::string>{"b", "a"}));
}

// The touched area is x 150..250, y 100..300. The points are chosen to tell it from the area
// without the turn, x 100..300, y 150..250: (200, 290) is a hit only with the turn, while (290,
// 200) and (140, 200) would be hits only without it.
TEST_F(MenuTest, HitAreaFollowsTheItemTransform) {
  // 100 x 50, doubled and turned a quarter: 100 wide, 200 tall around (200, 200).
  item->setScale(2);
  item->setRotation(90);
  const struct {
    Vec2 at;
    bool hit;
  } cases[] = {{{200, 290}, true}, {{250, 110}, true}, {{290, 200}, false}, {{140, 200}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    activatedBy.clear();
    director().touchBegan(0, c.at);
    director().touchEnded(0, c.at);
    EXPECT_EQ(activatedBy.size(), c.hit ? 1u : 0u);
  }
}

TEST_F(MenuTest, MinimumTouchSizeGrowsSmallItemsOnlyWhereNothingIsHit) {
  // The item is 100 x 50 around (200, 200); at a minimum of 80 its touch
  // area is 100 x 80 (y 160..240). A second item lies above it, y 245..295.
  std::vector<std::string> hits;
  auto& above = *menu->addItem(MenuItemImage::create("btn.png", "", [&](Node*) { hits.push_back("above"); }));
  above.setPosition(0, 70);
  struct Reset {
    ~Reset() { engine::Director::get().setMinimumTouchSize(0); }
  } reset;
  const struct {
    float minimum;
    Vec2 at;
    const char* hit;  // "item", "above" or "" (nothing)
  } cases[] = {
      {0, {200, 230}, ""},        // off: the picture alone
      {80, {200, 230}, "item"},   // grown upwards
      {80, {200, 162}, "item"},   // and downwards
      {80, {200, 158}, ""},       // not beyond the minimum
      {80, {255, 200}, ""},       // wide enough already: not grown sideways
      {80, {200, 246}, "above"},  // a hit on a picture beats a grown area
      {80, {200, 238}, "above"},  // in both grown areas: the nearer centre
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << " at " << c.at.x << "," << c.at.y);
    director().setMinimumTouchSize(c.minimum);
    activatedBy.clear();
    hits.clear();
    director().touchBegan(0, c.at);
    director().touchEnded(0, c.at);
    const std::string got = !activatedBy.empty() ? "item" : hits.empty() ? "" : hits.front();
    EXPECT_EQ(got, c.hit);
  }
}

// The menu is following a touch on an item that goes away. The end must neither activate the item
// nor reach the destroyed node. Only activatedBy is checked, since the item pointer is dangling by
// then.
TEST_F(MenuTest, RemovedItemMidTouchIsNotActivated) {
  director().touchBegan(0, {200, 200});
  item->removeFromParent();
  step();  // the item is destroyed at the end of this frame
  director().touchEnded(0, {200, 200});
  EXPECT_TRUE(activatedBy.empty());
}

// Touch 0 never gets its end, so the menu must let go of it when input is switched off. Otherwise
// it would go on waiting for id 0 and the press with id 1 would do nothing.
TEST_F(MenuTest, TouchThatLostItsEndDoesNotBlockTheMenu) {
  director().touchBegan(0, {200, 200});
  director().setInputEnabled(false);
  director().touchEnded(0, {200, 200});  // lost
  EXPECT_FALSE(item->isSelected());      // not left pressed
  director().setInputEnabled(true);
  EXPECT_TRUE(activatedBy.empty());
  director().touchBegan(1, {200, 200});
  director().touchEnded(1, {200, 200});
  EXPECT_EQ(activatedBy.size(), 1u);
  // Of two fingers, the later press is the one that counts.
  director().touchBegan(2, {200, 200});
  // Touch 3 takes the item over from touch 2. The end of touch 2 therefore leaves the count at 1,
  // and the end of touch 3 raises it to 2.
  director().touchBegan(3, {210, 210});
  director().touchEnded(2, {200, 200});
  EXPECT_EQ(activatedBy.size(), 1u);
  director().touchEnded(3, {210, 210});
  EXPECT_EQ(activatedBy.size(), 2u);
}

TEST_F(CoreTest, InputSwitchStopsEverythingAndLosesEnds) {
  Scene* scene = runScene();
  std::vector<std::string> log;
  attach(scene, {"l", true, true}, log);
  std::vector<int> keys;
  scene->addKeyListener({[&](int k) { keys.push_back(k); }, {}});

  // A touch whose end comes while input is off loses its end for good.
  director().touchBegan(0, {1, 1});
  // Switching off makes the director forget touch 0. That is why its move and end at (3, 3), sent
  // after input is back on, are not delivered either.
  director().setInputEnabled(false);
  director().touchMoved(0, {2, 2});
  director().touchEnded(0, {2, 2});
  director().keyReleased(KEY_BACK);
  director().setInputEnabled(true);
  director().touchMoved(0, {3, 3});
  director().touchEnded(0, {3, 3});
  EXPECT_EQ(log, (std::vector<std::string>{"l:began"}));
  EXPECT_TRUE(keys.empty());

  // A touch that began while off is not delivered after input comes back.
  log.clear();
  director().setInputEnabled(false);
  director().touchBegan(1, {1, 1});
  director().setInputEnabled(true);
  director().touchMoved(1, {2, 2});
  director().touchEnded(1, {2, 2});
  EXPECT_TRUE(log.empty());

  // Switched off by a handler: the rest of that event is not delivered.
  std::vector<std::string> lower;
  Node* below = scene->addChild(Node::create(), -1);
  below->addTouchListener({[&](const Touch&) {
                             lower.push_back("began");
                             return true;
                           },
                           {},
                           {},
                           false});
  Node* above = scene->addChild(Node::create(), 1);
  above->addTouchListener({[&](const Touch&) {
                             director().setInputEnabled(false);
                             return true;
                           },
                           {},
                           {},
                           false});
  director().touchBegan(2, {1, 1});
  EXPECT_TRUE(lower.empty());

  // Only changes of value are recorded.
  const auto events = director().events().ofType("input");
  // Off and on for the first touch, off and on for the second, then off inside the handler during
  // touch 2 make five changes. The even indexes are therefore the switches to false.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0]["enabled"], false);
  EXPECT_EQ(events[1]["enabled"], true);
  EXPECT_EQ(events[4]["enabled"], false);
  director().setInputEnabled(false);
  EXPECT_EQ(director().events().ofType("input").size(), 5u);
}

class KeyLayer : public Layer {
 public:
  // The tests make this layer with std::make_unique and not through a create() function, so the
  // constructor has to run init() itself.
  KeyLayer() { init(); }
  void onKeyReleased(int keyCode) override { released.push_back(keyCode); }
  std::vector<int> released;
};

// The back key needs both the keyboard and the keypad switch, while key 42 needs only the
// keyboard. So a hears both keys, b hears only 42, and the third layer, with nothing switched on,
// hears none.
TEST_F(CoreTest, KeyReleasesReachEveryKeyboardListener) {
  Scene* scene = runScene();
  KeyLayer* a = scene->addChild(std::make_unique<KeyLayer>());
  KeyLayer* b = scene->addChild(std::make_unique<KeyLayer>());
  KeyLayer* off = scene->addChild(std::make_unique<KeyLayer>());
  a->setKeyboardEnabled(true);
  b->setKeyboardEnabled(true);
  b->setKeypadEnabled(false);  // no back key for b, other keys still come
  director().keyReleased(KEY_BACK);
  director().keyReleased(42);
  EXPECT_EQ(a->released, (std::vector<int>{KEY_BACK, 42}));
  EXPECT_EQ(b->released, (std::vector<int>{42}));
  EXPECT_TRUE(off->released.empty());
  a->setKeyboardEnabled(false);
  director().keyReleased(KEY_BACK);
  EXPECT_EQ(a->released.size(), 2u);
}

}  // namespace
