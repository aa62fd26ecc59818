// AdmobHelper over the host interface, the host's native callbacks and the
// installation settings.
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/event_recorder.h"
#include "game/shell/admob_helper.h"
#include "game/shell/config.h"
#include "game/shell/host.h"
#include "game/shell/native_callbacks.h"
#include "game/shell/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

// Checks both directions between game and host, then the settings read from the environment.
// Outgoing AdmobHelper calls must reach the host object in use and also appear as "host" events in
// the director's log, which happens even with no host set. Incoming calls are plain functions
// found by name, one of which has to work from a thread of the host. ScopedEnv sets a variable for
// one case and puts the old state back, so the cases don't affect one another.
TEST_F(GameTest, EveryBridgeOperationIsRecordedAndReachesTheHost) {
  struct Case {
    void (*call)();
    // Compared exactly, and not always spelled like the C++ function: exitDialog arrives as
    // "extiDialog".
    const char* hostMethod;
  };
  const Case cases[] = {
      {&AdmobHelper::showAdFullScreen, "showFullAd"}, {&AdmobHelper::exitDialog, "extiDialog"},
      {&AdmobHelper::moreGames, "moreGames"},         {&AdmobHelper::rateUs, "rateUs"},
      {&AdmobHelper::shareApp, "shareApp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostMethod);
    // Both logs are emptied for each case, so a size of 1 and index 0 refer to this call alone.
    host_.clear();
    director().events().clear();
    c.call();
    ASSERT_EQ(host_.calls().size(), 1u);
    EXPECT_EQ(host_.calls()[0].op, c.hostMethod);
    const auto recorded = events("host");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["op"], c.hostMethod);
    // A call without arguments is recorded with an empty array, not with the field left out.
    EXPECT_EQ(recorded[0]["args"], nlohmann::json::array());
  }
}

TEST_F(GameTest, AnalyticsCarryTheTwoTextsAndTheNumber) {
  AdmobHelper::SET_GAME_ANALITICS_DATA("Count_toys", "init()", 1);
  AdmobHelper::SET_GAME_ANALITICS_DATA(nullptr, "é", -7);  // a missing text is sent empty
  ASSERT_EQ(host_.calls().size(), 2u);
  EXPECT_EQ(host_.calls()[0].screen, "Count_toys");
  EXPECT_EQ(host_.calls()[0].event, "init()");
  EXPECT_EQ(host_.calls()[0].value, 1);
  EXPECT_EQ(host_.calls()[1].screen, "");
  EXPECT_EQ(host_.calls()[1].value, -7);
  const auto recorded = events("host");
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0]["op"], "SET_GAME_ANALITICS_DATA");
  // The arguments keep the order of the call and their JSON types: two strings, then a number.
  EXPECT_EQ(recorded[0]["args"], nlohmann::json::array({"Count_toys", "init()", 1}));
}

TEST_F(GameTest, WithoutAHostCallsAreRecordedAndSkipped) {
  // Detaches host_ without destroying it, so its call list can still be checked for being empty.
  setHost(nullptr);
  AdmobHelper::showAdFullScreen();
  AdmobHelper::SET_GAME_ANALITICS_DATA("Level", "init()", 1);
  EXPECT_EQ(events("host").size(), 2u);
  EXPECT_TRUE(host_.calls().empty());
}

TEST_F(GameTest, AppRatedStoresTheKeyFromAnotherThread) {
  auto rated = native::findCallback("AppRated");
  ASSERT_NE(rated, nullptr);
  std::thread hostThread(rated);
  step(10);  // the main thread keeps running frames meanwhile
  // The join must come before the reads, so that the callback has finished its write. A thread
  // still joinable when destroyed would end the program.
  hostThread.join();

  EXPECT_TRUE(store().getBool(keys::kIsAppRated, false));
  engine::Store reread(store().path());  // flushed to the file
  EXPECT_TRUE(reread.getBool(keys::kIsAppRated, false));
}

TEST_F(GameTest, OtherNativeCallbacksExistAndChangeNothing) {
  for (const char* name : {"TimerStart", "KeybackCalled", "LevelScreenCalled", "NextLevelCalled", "callCppMethod"}) {
    SCOPED_TRACE(name);
    auto fn = native::findCallback(name);
    ASSERT_NE(fn, nullptr);
    fn();
  }
  EXPECT_TRUE(events("store").empty());
  // Names match by exact case: "AppRated" is found, "appRated" is not. An unknown or empty name
  // gives null.
  EXPECT_EQ(native::findCallback("appRated"), nullptr);
  EXPECT_EQ(native::findCallback(""), nullptr);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which lets a case test the unset state.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from being set to an
    // empty text.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the literals used here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Config, OverridesAreUsedOnlyWhenWellFormed) {
  struct Case {
    const char* value;
    const char* expected;  // nullptr: the default
  };
  // An override needs http or https, something after the slashes and no space. Anything else, an
  // empty text included, gives the default just as an unset variable does.
  const Case privacy[] = {
      {nullptr, nullptr},
      {"https://example.org/privacy", "https://example.org/privacy"},
      {"http://example.org", "http://example.org"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"https://", nullptr},
      {"https://a b", nullptr},
      {"", nullptr},
  };
  for (const Case& c : privacy) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    ScopedEnv env("PLUMTODDLE_PRIVACY_URL", c.value);
    EXPECT_EQ(config::privacyPolicyUrl(), c.expected ? c.expected : config::kDefaultPrivacyPolicyUrl);
  }

  std::string buildDefault;
  {
    // The variable is unset while the default is read, so a value from the surrounding environment
    // can't pass for it. The block ends before the cases set their own.
    ScopedEnv unset("PLUMTODDLE_HOST_CLASS", nullptr);
    buildDefault = config::hostClassPath();
  }
  EXPECT_TRUE(config::isJniClassPath(buildDefault)) << buildDefault;

  // Parts are separated by slashes, and a $ is allowed. Dots, a leading slash, an empty part or a
  // semicolon lead back to the default.
  const Case hostClass[] = {
      {"com/example/Main$Host", "com/example/Main$Host"},
      {"org.plumtoddle.Host", nullptr},
      {"/org/Host", nullptr},
      {"org//Host", nullptr},
      {"org/Host;", nullptr},
      {"", nullptr},
  };
  for (const Case& c : hostClass) {
    SCOPED_TRACE(c.value);
    ScopedEnv env("PLUMTODDLE_HOST_CLASS", c.value);
    EXPECT_EQ(config::hostClassPath(), c.expected ? c.expected : buildDefault);
  }
}

}  // namespace
}  // namespace plumtoddle::testing
