/*
 * Passes argument lists straight to the command-line parser and checks what comes back: an action,
 * the options filled in, and an error text when an argument is refused. Each test builds its own
 * outcomes, so none relies on another having run. The last test reads the usage text instead and
 * holds its layout to the list of flags.
 */
#include "app/desktop/options.h"

#include <gtest/gtest.h>

namespace {

using app::ParseOutcome;
using Action = ParseOutcome::Action;

TEST(Options, DefaultsAndEveryFlag) {
  ParseOutcome none = app::parseOptions({});
  ASSERT_EQ(none.action, Action::Run);
  EXPECT_FALSE(none.options.headless);
  EXPECT_EQ(none.options.width, 1024);
  EXPECT_EQ(none.options.height, 768);
  EXPECT_FALSE(none.options.seed);

  // A value may follow as the next argument or after an equals sign, where a space stays part of
  // it.
  ParseOutcome all = app::parseOptions({"--headless", "--automation", "--fullscreen", "--seed", "42", "--data-dir",
                                        "/tmp/d", "--screen", "1136x640", "--lang", "FR", "--assets=/a b"});
  // Stops here if parsing failed, since the seed is dereferenced below and may be empty then.
  ASSERT_EQ(all.action, Action::Run) << all.error;
  const app::Options& o = all.options;
  EXPECT_TRUE(o.headless && o.automation && o.fullscreen);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.width, 1136);
  EXPECT_EQ(o.height, 640);
  EXPECT_EQ(o.language, "fr");
  EXPECT_EQ(o.assetDir, "/a b");
  EXPECT_FALSE(o.kiosk);
  EXPECT_EQ(o.logLevel, engine::LogLevel::Info);
}

TEST(Options, KioskLogLevelsAndTheWholeSeed) {
  ParseOutcome r = app::parseOptions({"--kiosk", "--verbose", "--seed", "18446744073709551615"});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  EXPECT_TRUE(r.options.kiosk);
  EXPECT_EQ(r.options.logLevel, engine::LogLevel::Debug);
  EXPECT_EQ(*r.options.seed, UINT64_MAX);
  // 4294967297 is 2^32 + 1, so a seed cut to 32 bits would come back as 1.
  EXPECT_EQ(*app::parseOptions({"--seed=4294967297"}).options.seed, (uint64_t(1) << 32) + 1);
  EXPECT_EQ(app::parseOptions({"--quiet"}).options.logLevel, engine::LogLevel::Warning);
}

TEST(Options, HelpAndVersionWinOverLaterErrors) {
  EXPECT_EQ(app::parseOptions({"--help", "--bogus"}).action, Action::Help);
  EXPECT_EQ(app::parseOptions({"--version"}).action, Action::Version);
}

TEST(Options, BadFlagsAndValuesNameTheFlag) {
  struct Case {
    std::vector<std::string> args;
    std::string flagNamed;
  };
  // The edges matter here: "0x768" is a width of zero, 18446744073709551616 is one past the
  // largest 64-bit seed, and of two conflicting flags the later one is named.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12x"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--screen", "1024"}, "--screen"},
      {{"--screen", "0x768"}, "--screen"},
      {{"--screen", "1024x"}, "--screen"},
      {{"--screen", "100000x100"}, "--screen"},
      {{"--screen", "-5x5"}, "--screen"},
      {{"--lang", "eng"}, "--lang"},
      {{"--lang", "e1"}, "--lang"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--assets="}, "--assets"},
      {{"--headless=yes"}, "--headless"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--verbose", "--quiet"}, "--quiet"},
  };
  for (const Case& c : cases) {
    ParseOutcome r = app::parseOptions(c.args);
    EXPECT_EQ(r.action, Action::Error) << c.args[0];
    EXPECT_NE(r.error.find(c.flagNamed), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
  }
}

// Every flag is in the synopsis (the lines before the first blank one) and
// explained below it; the language order is the one the device follows.
TEST(Options, UsageListsEveryFlag) {
  const std::string usage = app::usageText();
  // Without a blank line the synopsis would be the whole text and the details empty, so the
  // details checks would fail.
  const std::string synopsis = usage.substr(0, usage.find("\n\n"));
  const std::string details = usage.substr(synopsis.size());
  for (const char* flag : {"--help", "--version", "--headless", "--automation", "--seed", "--data-dir", "--screen",
                           "--fullscreen", "--kiosk", "--lang", "--assets", "--verbose", "--quiet"}) {
    EXPECT_NE(synopsis.find(flag), std::string::npos) << flag;
    // The two leading spaces look for an indented entry, not a mention within a sentence.
    EXPECT_NE(details.find(std::string("  ") + flag), std::string::npos) << flag;
  }
  // The line break and indent are part of the match, so rewrapping this help text fails the test.
  EXPECT_NE(usage.find("preferred\n                     languages, then LANGUAGE, LC_ALL, LC_MESSAGES, LANG"),
            std::string::npos);
}

}  // namespace
