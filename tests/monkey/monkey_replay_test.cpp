// The event log a failing run prints replays through the automation driver
// to exactly where the run failed: same game time, same screen.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "../e2e/driver_session.h"

namespace {

using plumtoddle_test::ChildProcess;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

TEST(MonkeyReplay, TheFailureLogReplaysToTheFailure) {
  // Input seen as stuck from event 1001 on: the run fails about 8 s later,
  // after a thousand events that get past the title.
  ChildProcess monkey({PLUMTODDLE_MONKEY_EXE, "--headless", "--monkey", "2000", "--seed", "5", "--monkey-selftest",
                       "--assets", PLUMTODDLE_ASSET_DIR});
  ASSERT_EQ(monkey.wait(120000), 1);
  const std::string report = monkey.errorOutput();

  std::smatch failed;
  ASSERT_TRUE(std::regex_search(
      report, failed,
      std::regex("FAILED at event \\d+ of 2000 \\(seed 5, game time ([0-9.]+) s, scene ([A-Za-z_]+)\\)")))
      << report;
  const double failedAt = std::stod(failed[1]);
  const std::string failedOn = failed[2];

  TempFolder data;
  DriverSession replay({"--headless", "--seed", "5"}, data.path());
  const std::regex entry("^ *\\d+ +[0-9.]+  (.+)$");
  std::istringstream lines(report);
  std::string line;
  int replayed = 0;
  std::set<std::string> screens;
  for (std::smatch m; std::getline(lines, line);) {
    if (!std::regex_match(line, m, entry)) continue;
    const nlohmann::json answer = replay.send(m[1]);
    ASSERT_TRUE(answer.value("ok", false)) << m[1] << ": " << answer.dump();
    ++replayed;
    if (replayed % 50 == 0) screens.insert(replay.send("scene").value("scene", ""));
  }
  EXPECT_GT(replayed, 1000);
  // The log went beyond the title and the character select.
  EXPECT_GT(screens.size(), 2u) << ::testing::PrintToString(screens);

  const nlohmann::json end = replay.send("scene");
  EXPECT_NEAR(end.value("time", -1.0), failedAt, 0.0005);
  EXPECT_EQ(end.value("scene", ""), failedOn);
  EXPECT_EQ(replay.finish(), 0);
}

}  // namespace
