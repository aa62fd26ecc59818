#include "app/desktop/corner_hold.h"

#include <gtest/gtest.h>

namespace {

using app::CornerHold;

TEST(CornerHold, CornersScaleWithTheDesignArea) {
  const engine::Size big{1024, 768}, small{568, 320};
  EXPECT_EQ(CornerHold::cornerOf({5, 5}, big), 0);
  EXPECT_EQ(CornerHold::cornerOf({1020, 5}, big), 1);
  EXPECT_EQ(CornerHold::cornerOf({5, 760}, big), 2);
  EXPECT_EQ(CornerHold::cornerOf({1020, 760}, big), 3);
  EXPECT_EQ(CornerHold::cornerOf({90, 5}, big), 0);  // 12% of 768
  EXPECT_FALSE(CornerHold::cornerOf({95, 5}, big));
  EXPECT_FALSE(CornerHold::cornerOf({90, 5}, small));
  EXPECT_FALSE(CornerHold::cornerOf({512, 384}, big));
  EXPECT_FALSE(CornerHold::cornerOf({-1, 5}, big));
}

// One finger held still: once, at 3 s. A second finger neither restarts nor
// spoils it; lifting or leaving the corner ends it.
TEST(CornerHold, FiresOnceForTheHeldTouch) {
  const engine::Size design{1024, 768};
  CornerHold hold;
  hold.began(1, {5, 5}, design, 10.0);
  hold.began(2, {1020, 760}, design, 11.0);
  hold.moved(2, {500, 500});
  EXPECT_EQ(hold.dueAt(), 13.0) << "a sleeping loop wakes for it";
  EXPECT_FALSE(hold.update(12.99));
  EXPECT_TRUE(hold.update(13.0));
  EXPECT_FALSE(hold.dueAt());
  EXPECT_FALSE(hold.update(20.0));

  hold.ended(1);
  hold.began(3, {5, 5}, design, 30.0);
  hold.moved(3, {200, 5});
  EXPECT_FALSE(hold.dueAt()) << "left the corner";
  EXPECT_FALSE(hold.update(40.0));
  hold.ended(3);
  hold.began(4, {500, 5}, design, 50.0);
  EXPECT_FALSE(hold.update(60.0));
}

}  // namespace
