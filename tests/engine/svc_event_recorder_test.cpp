/*
 * Checks a list of JSON events and the read position that moves through it. Recording appends an
 * event stamped with the clock's time as "t", and draining returns what was added since the last
 * drain, while all() and ofType() look at the kept events without moving the position. The later
 * tests cover how events leave the list, by the limit, by clearing or by being read, and that the
 * position stays right when they do.
 */
#include <gtest/gtest.h>

#include "engine/event_recorder.h"
#include "svc_test_support.h"

using engine::EventRecorder;
using nlohmann::json;

namespace {

TEST(EventRecorder, StampsTimeAndDrainsOnlyWhatIsNew) {
  EventRecorder r;
  double now = 1.5;
  // The clock captures now by reference, so assigning to it moves the recorder's time.
  r.setClock([&] { return now; });
  r.record({{"type", "effect"}, {"file", "Tap.mp3"}});
  now = 2.0;
  r.record({{"type", "input"}, {"enabled", false}});
  auto first = r.drain();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]["t"], 1.5);
  EXPECT_EQ(first[0]["file"], "Tap.mp3");
  EXPECT_EQ(first[1]["t"], 2.0);
  EXPECT_TRUE(r.drain().empty());
  r.record({{"type", "effect"}, {"file", "good.mp3"}});
  auto second = r.drain();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["file"], "good.mp3");
  // all() and ofType() see drained events too.
  EXPECT_EQ(r.all().size(), 3u);
  EXPECT_EQ(r.ofType("effect").size(), 2u);
  EXPECT_EQ(r.ofType("scene").size(), 0u);
}

TEST(EventRecorder, EventsWithoutATypeAreDroppedWithALogLine) {
  svc_test::LogCapture log;
  EventRecorder r;
  // Three ways to lack a type: not an object, no "type" key, and a "type" that is not a string.
  r.record(json::array({1, 2}));
  r.record({{"file", "x"}});
  r.record({{"type", 3}});
  EXPECT_TRUE(r.all().empty());
  EXPECT_EQ(log.count(), 3u);
}

TEST(EventRecorder, InvalidUtf8IsReplacedSoEveryEventCanBePrinted) {
  EventRecorder r;
  // The byte 0xff never occurs in UTF-8, and dump() throws on it by default. It is replaced by
  // U+FFFD, the three bytes ef bf bd.
  r.record({{"type", "store"}, {"op", "set"}, {"key", "k"}, {"value", std::string("a\xff")}});
  auto e = r.drain();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NO_THROW((void)e[0].dump());
  EXPECT_EQ(e[0]["value"], "a\xef\xbf\xbd");
}

TEST(EventRecorder, LimitDropsTheOldestFirstAndKeepsTheDrainPosition) {
  EventRecorder r;
  r.setLimit(3);
  for (int i = 0; i < 2; ++i) r.record({{"type", "n"}, {"i", i}});
  EXPECT_EQ(r.drain().size(), 2u);
  for (int i = 2; i < 6; ++i) r.record({{"type", "n"}, {"i", i}});
  // Held: 3, 4, 5; the drained 0 and 1 went first, then undrained 2.
  auto all = r.all();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front()["i"], 3);
  auto fresh = r.drain();
  // The position was 2 after the first drain and must move back as events drop off the front. Left
  // at 2, it would skip 3 and 4 and return only 5.
  ASSERT_EQ(fresh.size(), 3u);
  EXPECT_EQ(fresh.front()["i"], 3);
  // Counts 0, 1 and 2, whether they had been drained or not.
  EXPECT_EQ(r.dropped(), 3u);
  r.clear();
  EXPECT_TRUE(r.all().empty());
  EXPECT_TRUE(r.drain().empty());
}

TEST(EventRecorder, WithoutKeepingDrainedEventsWhatWasReadIsLetGo) {
  EventRecorder r;
  r.record({{"type", "n"}, {"i", 0}});
  EXPECT_EQ(r.drain().size(), 1u);
  r.record({{"type", "n"}, {"i", 1}});
  // Turning it off lets go of what was drained already, not of what is new.
  r.setKeepDrained(false);
  ASSERT_EQ(r.all().size(), 1u);
  EXPECT_EQ(r.all().front()["i"], 1);
  r.record({{"type", "n"}, {"i", 2}});
  auto fresh = r.drain();
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_EQ(fresh[0]["i"], 1);
  EXPECT_EQ(fresh[1]["i"], 2);
  EXPECT_TRUE(r.all().empty());
  r.record({{"type", "n"}, {"i", 3}});
  auto next = r.drain();
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]["i"], 3);
  // Events let go because they were read do not count as dropped; only the limit adds to that
  // number.
  EXPECT_EQ(r.dropped(), 0u);
}

}  // namespace
