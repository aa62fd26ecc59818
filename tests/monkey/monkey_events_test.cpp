// The monkey's events must replay exactly through the driver: every command
// it sends, printed as a driver line, reads back as the same command.
#include <gtest/gtest.h>

#include "app/driver/driver_command.h"
#include "tools/monkey/monkey_events.h"

namespace {

using app::DriverCommand;

// Fields are compared with plain ==, with no tolerance, so a coordinate that loses a single digit
// in its printed line counts as a different command. The comparison ignores which kind it is, so
// fields a kind has no use for must come back equal too.
bool sameCommand(const DriverCommand& a, const DriverCommand& b) {
  return a.kind == b.kind && a.frames == b.frames && a.seconds == b.seconds && a.x1 == b.x1 && a.y1 == b.y1 &&
         a.x2 == b.x2 && a.y2 == b.y2;
}

TEST(MonkeyEvents, EveryCommandReadsBackExactlyFromItsDriverLine) {
  // Targets with awkward fractions, partly off the screen, of every role.
  const std::vector<app::TouchTarget> targets = {
      {{100.123f, 200.987f, 33.3f, 47.1f}, false, false, 0, -1},
      {{-20.5f, 700.25f, 90.0f, 90.0f}, true, true, -1, -1},
      {{327.305084f, 149.27948f, 150.0f, 130.0f}, false, false, -1, 0},
      {{1000.7f, -5.3f, 60.0f, 61.0f}, false, false, -1, -1},
  };
  // The fixed seed makes a failure repeatable: the same command turns up at the same step of the
  // loop on the next run.
  app::MonkeyEvents events(7);
  std::map<app::MonkeyEvent::Kind, int> kinds;
  for (int i = 0; i < 30000; ++i) {
    const app::MonkeyEvent e = events.next({1024, 768}, [&] { return targets; });
    ++kinds[e.kind];
    for (const DriverCommand& c : e.commands) {
      const std::string line = app::driverLine(c);
      const app::ParsedCommand parsed = app::parseDriverCommand(line);
      // A fatal check, because the next lines dereference parsed.command, which is empty when
      // parsing failed.
      ASSERT_TRUE(parsed.command) << line << ": " << parsed.error;
      EXPECT_TRUE(sameCommand(c, *parsed.command)) << line;
      // Printing the parsed command again must give the same text, which also covers what
      // sameCommand does not compare.
      EXPECT_EQ(app::driverLine(*parsed.command), line);
    }
  }
  // The stream holds every kind of event.
  for (auto kind : {app::MonkeyEvent::Kind::Tap, app::MonkeyEvent::Kind::Drag, app::MonkeyEvent::Kind::Hold,
                    app::MonkeyEvent::Kind::Back, app::MonkeyEvent::Kind::BackgroundPair, app::MonkeyEvent::Kind::Wait,
                    app::MonkeyEvent::Kind::BackProbe})
    EXPECT_GT(kinds[kind], 0) << app::eventKindName(kind);
}

TEST(MonkeyEvents, TheSameSeedSendsTheSameEvents) {
  auto lines = [](uint64_t seed) {
    app::MonkeyEvents events(seed);
    std::string all;
    const std::vector<app::TouchTarget> targets = {{{10, 10, 100, 100}, false, false, -1, -1}};
    for (int i = 0; i < 300; ++i)
      for (const DriverCommand& c : events.next({1024, 768}, [&] { return targets; }).commands)
        all += app::driverLine(c) + "\n";
    return all;
  };
  // Each call builds its own generator, so equal output means the stream depends on the seed and
  // not on state left by an earlier run. Seed 12 guards the other side: a generator that ignored
  // its seed would pass the first check alone.
  EXPECT_EQ(lines(11), lines(11));
  EXPECT_NE(lines(11), lines(12));
}

}  // namespace
