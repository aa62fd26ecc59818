// The other languages' voices come with the page only when the game speaks
// them: a start in English fetches no language pack; choosing French in the
// title's language popup fetches French's pack only, after which the first
// game's question is read from the French folder; a pack that arrives late
// is taken from then on; and where the server has no packs the game plays
// on with the default voices and one log line.
// The driver bridge traces what the page fetches and which asset files the
// game reads (PLUMTODDLE_WEB_TRACE_FILES).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/driver_session.h"
#include "tests/support/bot.h"
#include "tests/support/driver_connection.h"

namespace plumtoddle::testing {
namespace {

using nlohmann::json;

DriverLaunch pageLaunch(const std::vector<std::string>& flags, const std::vector<std::string>& env = {}) {
  DriverLaunch l;
  l.executable = PLUMTODDLE_WEB_BRIDGE;
  l.flags = flags;
  l.env = {"PLUMTODDLE_WEB_DIR=" PLUMTODDLE_WEB_SITE, "PLUMTODDLE_WEB_TRACE_FILES=1"};
  l.env.insert(l.env.end(), env.begin(), env.end());
  l.answerTimeoutMs = 120000;  // the first answer waits for the browser and the page
  return l;
}

// The bridge's standard error lines that begin with `prefix`, without it.
std::vector<std::string> traced(const DriverConnection& game, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(game.errorOutput());
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  return found;
}

std::vector<std::string> languagePackRequests(const DriverConnection& game) {
  std::vector<std::string> packs;
  for (const std::string& path : traced(game, "[request] "))
    if (path.rfind("/lang/", 0) == 0) packs.push_back(path);
  return packs;
}

// Waits (in real time: the page fetches and traces in the background)
// until `ready` holds for the bridge's standard error.
bool within(double seconds, const std::function<bool()>& ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The bot plays from the title until a learning game asks its first
// question; returns the question's file name (empty when none came).
std::string playUntilAQuestion(DriverConnection& game, Bot& bot) {
  std::string question;
  bot.playUntil(
      [&](const json&) {
        for (const json& e : game.events())
          if (e.value("type", "") == "effect" && e.value("file", "").rfind("Prompt_", 0) == 0) question = e["file"];
        return !question.empty();
      },
      300);
  return question;
}

const json* visibleNode(const json& scene, const std::string& texture) {
  for (const json& n : scene["nodes"])
    if (n.value("texture", "") == texture && n.value("visible", false)) return &n;
  return nullptr;
}

// Taps the centre of the visible node showing `texture`, waiting (game
// time) until it is shown and the screen takes touches.
void tapWhenShown(DriverConnection& game, const std::string& texture) {
  for (int tries = 0; tries < 40; ++tries) {
    const json scene = game.scene();
    const json* node = visibleNode(scene, texture);
    if (node && scene.value("input", false) && !scene.value("transition", false)) {
      const json& box = (*node)["box"];
      game.tap({box[0].get<float>() + box[2].get<float>() / 2, box[1].get<float>() + box[3].get<float>() / 2});
      return;
    }
    game.wait(0.25);
  }
  FAIL() << texture << " was never shown on " << game.scene().value("scene", "");
}

TEST(WebLanguagePacks, AStartInEnglishFetchesNoPack) {
  DriverConnection game(pageLaunch({"--seed", "5", "--lang", "en"}));
  Bot bot(game);
  const std::string question = playUntilAQuestion(game, bot);
  ASSERT_FALSE(question.empty()) << "no learning game asked its question";
  EXPECT_TRUE(within(10, [&] { return contains(traced(game, "[read] "), "/assets/" + question); }))
      << "the question was not read from the default files";
  EXPECT_EQ(languagePackRequests(game), std::vector<std::string>{});
  EXPECT_EQ(game.quit(), 0);
}

TEST(WebLanguagePacks, FrenchChosenOnTheTitleFetchesFrenchOnlyAndSpeaksIt) {
  DriverConnection game(pageLaunch({"--seed", "5", "--lang", "en"}));
  tapWhenShown(game, "Multi_Button.png");
  tapWhenShown(game, "Language_4.png");  // French
  game.step(1);                          // the title screen is built again, in French
  ASSERT_TRUE(within(60, [&] { return contains(traced(game, "[page] "), "language: the fr files arrived"); }))
      << "French's pack never arrived; the bridge said:\n"
      << game.errorOutput();
  EXPECT_EQ(languagePackRequests(game), std::vector<std::string>{"/lang/fr.pack"});

  Bot bot(game);
  const std::string question = playUntilAQuestion(game, bot);
  ASSERT_FALSE(question.empty()) << "no learning game asked its question";
  EXPECT_TRUE(within(10, [&] { return contains(traced(game, "[read] "), "/assets/fr/" + question); }))
      << "the French " << question << " was not read";
  EXPECT_FALSE(contains(traced(game, "[read] "), "/assets/" + question)) << "the English one was";
  EXPECT_EQ(languagePackRequests(game), std::vector<std::string>{"/lang/fr.pack"});
  EXPECT_EQ(game.quit(), 0);
}

// A pack that arrives after the game has asked for a French file (and
// found none) is still taken: the question said again is the French one.
TEST(WebLanguagePacks, APackArrivingLateIsTakenFromTheNextVoiceOn) {
  plumtoddle_test::TempFolder folder;
  const std::string release = folder.path() + "/release";
  DriverConnection game(pageLaunch({"--seed", "5", "--lang", "fr"}, {"PLUMTODDLE_WEB_HOLD_LANGUAGE_PACKS=" + release}));
  Bot bot(game);
  const std::string question = playUntilAQuestion(game, bot);
  ASSERT_FALSE(question.empty()) << "no learning game asked its question";
  EXPECT_TRUE(within(10, [&] { return contains(traced(game, "[read] "), "/assets/" + question); }))
      << "before the pack, the default " << question << " was not read";

  std::ofstream(release) << "go";
  ASSERT_TRUE(within(60, [&] { return contains(traced(game, "[page] "), "language: the fr files arrived"); }))
      << "French's pack never arrived";
  game.wait(6);  // the first saying is over
  game.events();
  tapWhenShown(game, "Correct_shape_Name_box.png");  // the title box says the question again
  bool saidAgain = false;
  for (const json& e : game.events()) saidAgain |= e.value("type", "") == "effect" && e.value("file", "") == question;
  ASSERT_TRUE(saidAgain) << "a touch on the title did not say " << question << " again";
  EXPECT_TRUE(within(10, [&] { return contains(traced(game, "[read] "), "/assets/fr/" + question); }))
      << "after the pack, the French " << question << " was not read";
  EXPECT_EQ(game.quit(), 0);
}

TEST(WebLanguagePacks, AMissingPackLeavesTheDefaultVoicesAndOneLogLine) {
  DriverConnection game(pageLaunch({"--seed", "5", "--lang", "fr"}, {"PLUMTODDLE_WEB_NO_LANGUAGE_PACKS=1"}));
  ASSERT_TRUE(within(60, [&] { return contains(traced(game, "[page] "), "language: cannot fetch lang/fr.pack"); }))
      << "the failed fetch was not logged";
  Bot bot(game);
  const std::string question = playUntilAQuestion(game, bot);
  ASSERT_FALSE(question.empty()) << "the game did not play on to a learning game";
  EXPECT_TRUE(within(10, [&] { return contains(traced(game, "[read] "), "/assets/" + question); }))
      << "the default " << question << " was not read";
  int failures = 0;
  for (const std::string& line : traced(game, "[page] "))
    failures += line.find("language: cannot fetch") != std::string::npos;
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(languagePackRequests(game), std::vector<std::string>{"/lang/fr.pack"}) << "fetched once, not retried";
  EXPECT_EQ(game.quit(), 0);
}

}  // namespace
}  // namespace plumtoddle::testing
