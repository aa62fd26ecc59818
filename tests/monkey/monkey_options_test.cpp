/*
 * Parses monkey command lines and checks both the values that come out and the refusals. Accepted
 * flags land partly in the monkey's own options and partly in the nested game options, while the
 * game's parser and usage text must not know the monkey's flags. A refusal has to name the flag at
 * fault.
 */
#include <gtest/gtest.h>

#include "tools/monkey/monkey_options.h"

namespace {

using Action = app::ParseOutcome::Action;

TEST(MonkeyOptions, MonkeyFlagsParseAndRefuseWhatCannotRun) {
  // The seed is given as --seed=4 and the event count as a separate word, so both spellings are
  // exercised in one line.
  const app::MonkeyParseOutcome ok =
      app::parseMonkeyOptions({"--headless", "--monkey", "200", "--seed=4", "--monkey-selftest"});
  ASSERT_EQ(ok.action, Action::Run) << ok.error;
  EXPECT_EQ(ok.options.events, 200u);
  EXPECT_TRUE(ok.options.selftest);
  EXPECT_EQ(ok.options.game.seed, 4u);
  EXPECT_TRUE(ok.options.game.headless);
  // The game itself no longer takes the monkey's flags.
  EXPECT_EQ(app::parseOptions({"--headless", "--monkey", "10"}).action, Action::Error);

  // `said` is a fragment the error must contain, so the wording around it can change freely.
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  // Each row breaks one rule: a missing or clashing flag, a count that is negative, not a number
  // or absent, or an unknown flag.
  const Case cases[] = {
      {{"--monkey", "10"}, "--headless"},
      {{"--headless", "--automation", "--monkey", "10"}, "--automation"},
      {{"--headless", "--monkey", "-3"}, "--monkey"},
      {{"--headless", "--monkey", "many"}, "--monkey"},
      {{"--headless", "--monkey"}, "--monkey"},
      {{"--headless", "--monkey-selftest"}, "--monkey N"},
      {{"--headless"}, "--monkey N"},
      {{"--headless", "--monkey", "10", "--bogus"}, "--bogus"},
  };
  for (const Case& c : cases) {
    const app::MonkeyParseOutcome r = app::parseMonkeyOptions(c.args);
    EXPECT_EQ(r.action, Action::Error) << c.args.back();
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
  }
  EXPECT_NE(app::monkeyUsageText().find("--monkey N"), std::string::npos);
  EXPECT_NE(app::monkeyUsageText().find("--seed N"), std::string::npos);
  EXPECT_EQ(app::usageText().find("--monkey"), std::string::npos);
}

}  // namespace
