#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using Action = app::ParseOutcome::Action;

TEST(MonkeyOptions, MonkeyFlagsParseAndRefuseWhatCannotRun) {
  const app::ParseOutcome ok = app::parseOptions({"--headless", "--monkey", "200", "--seed=4", "--monkey-selftest"});
  ASSERT_EQ(ok.action, Action::Run) << ok.error;
  EXPECT_EQ(*ok.options.monkeyEvents, 200u);
  EXPECT_TRUE(ok.options.monkeySelftest);
  EXPECT_FALSE(app::parseOptions({"--headless"}).options.monkeyEvents);

  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"--monkey", "10"}, "--headless"},
      {{"--headless", "--automation", "--monkey", "10"}, "--automation"},
      {{"--headless", "--monkey", "-3"}, "--monkey"},
      {{"--headless", "--monkey", "many"}, "--monkey"},
      {{"--headless", "--monkey"}, "--monkey"},
      {{"--headless", "--monkey-selftest"}, "--monkey N"},
  };
  for (const Case& c : cases) {
    const app::ParseOutcome r = app::parseOptions(c.args);
    EXPECT_EQ(r.action, Action::Error) << c.args.back();
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
  }
  EXPECT_NE(app::usageText().find("--monkey N"), std::string::npos);
}

}  // namespace
