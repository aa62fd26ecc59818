// The executable in a hostile environment: side files that are folders or
// pipes, a file-size limit, a second copy on the same data folder, a full
// device for a screenshot, standard error closed, and a burst of clicks
// queued in one frame. The game never stops, hangs or loses a saved file.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "driver_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

// Runs the executable through `sh -c "<setup>; exec ..."`.
std::vector<std::string> shell(const std::string& setup) { return {"/bin/sh", "-c", setup + "; exec \"$0\" \"$@\""}; }

DriverSession headless(const TempFolder& data, const std::vector<std::string>& wrapper = {}) {
  return DriverSession({"--headless", "--seed", "7"}, data.path(), {}, wrapper);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> names(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(HostileEnvironment, SideFilesThatAreNoRegularFilesNeverStopTheStart) {
  const std::pair<const char*, std::function<void(const std::string&)>> kinds[] = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const char* file : {"links.json", "analytics.jsonl"}) {
    for (const auto& [kind, make] : kinds) {
      SCOPED_TRACE(std::string(file) + " as " + kind);
      TempFolder data;
      make(data.path() + "/" + file);
      DriverSession d = headless(data);
      const json stepped = d.send("step 240");  // the title and its panel report analytics
      EXPECT_EQ(stepped.value("ok", false), true);
      EXPECT_EQ(d.send("scene").value("scene", ""), "Main_Screen");
      EXPECT_EQ(d.finish(), 0);
      // Said once, not once per write.
      EXPECT_EQ(count(d.process().errorOutput(), file), 1u) << d.process().errorOutput();
    }
  }
}

TEST(HostileEnvironment, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
  TempFolder data;
  const std::string settings = data.path() + "/settings.json";
  json doc = {{"temp", {{"type", "int"}, {"value", 1}}},
              {"is_music_on", {{"type", "bool"}, {"value", false}}},
              {"padding", {{"type", "string"}, {"value", std::string(6000, 'p')}}}};
  write(settings, doc.dump());
  const std::string before = slurp(settings);

  DriverSession d = headless(data, shell("ulimit -f 4"));       // 2 or 4 KiB, below the file
  EXPECT_EQ(d.send("host AppRated").value("ok", false), true);  // stored and flushed: the save fails
  const json stored = d.send("store");
  EXPECT_EQ(stored["store"]["Is_App_Rated"]["value"], true);  // kept in memory
  EXPECT_EQ(d.finish(), 0);                                   // not killed by SIGXFSZ
  EXPECT_EQ(slurp(settings), before);
  EXPECT_NE(d.process().errorOutput().find("File too large"), std::string::npos) << d.process().errorOutput();
  for (const auto& name : names(data.path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST(HostileEnvironment, ASecondCopyOnTheSameFolderSavesNothingAndRemovesNothing) {
  TempFolder data;
  const std::string settings = data.path() + "/settings.json";
  DriverSession first = headless(data);
  EXPECT_EQ(first.send("step 1").value("ok", false), true);
  // A save of the first copy in progress.
  const std::string inProgress = settings + ".tmp-Ab12Cd";
  write(inProgress, "half a save");
  const std::string saved = slurp(settings);

  DriverSession second = headless(data);
  const json seen = second.send("store");
  EXPECT_EQ(seen["store"]["temp"]["value"], 1);  // it plays with the settings it found
  EXPECT_EQ(second.send("host AppRated").value("ok", false), true);
  EXPECT_EQ(second.finish(), 0);
  EXPECT_TRUE(fs::exists(inProgress));
  EXPECT_EQ(slurp(settings), saved);
  EXPECT_NE(second.process().errorOutput().find("another copy"), std::string::npos) << second.process().errorOutput();

  // The first copy still saves.
  EXPECT_EQ(first.send("host AppRated").value("ok", false), true);
  EXPECT_EQ(first.finish(), 0);
  EXPECT_NE(slurp(settings).find("Is_App_Rated"), std::string::npos);
}

TEST(HostileEnvironment, AScreenshotThatCannotBeWrittenWholeSaysSo) {
  TempFolder data;
  DriverSession d = headless(data);
  const json fine = d.send("screenshot " + data.path() + "/fine.png");
  if (!fine.value("ok", false)) GTEST_SKIP() << "no renderer here: " << fine.dump();
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"a full device", "/dev/full", "No space left on device"},
      {"a folder", data.path(), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json answer = d.send("screenshot " + c.path);
    EXPECT_EQ(answer.value("ok", true), false) << answer.dump();
    EXPECT_NE(answer.value("error", "").find(c.reason), std::string::npos) << answer.dump();
  }
  EXPECT_EQ(d.finish(), 0);
}

TEST(HostileEnvironment, WithStandardErrorClosedTheAnswersStayAnswers) {
  TempFolder data;
  // Both are logged at start-up, before the first answer.
  write(data.path() + "/links.json", "not json");
  write(data.path() + "/settings.json", R"({"temp": {"type": "int", "value": "one"}})");
  DriverSession d = headless(data, shell("exec 2>&-"));
  // send() fails the test on any line that is not a JSON object.
  EXPECT_EQ(d.send("scene").value("scene", ""), "Main_Screen");
  EXPECT_EQ(d.send("step 30").value("ok", false), true);
  EXPECT_EQ(d.send("store")["store"]["temp"]["value"], 1);
  d.process().closeInput();
  EXPECT_EQ(d.process().allOutput(DriverSession::kTimeoutMs), "");
  EXPECT_EQ(d.process().wait(DriverSession::kTimeoutMs), 0);
}

TEST(HostileEnvironment, ClicksQueuedInOneFrameLeaveTheTitleOnce) {
  TempFolder data;
  DriverSession d = headless(data);
  d.send("wait 3.5");  // the title takes touches
  d.send("events");
  for (int i = 0; i < 20; ++i) {
    d.send("down 512 360");
    d.send("up 512 360");
  }
  d.send("step 1");
  const json events = d.send("events")["events"];
  int scenes = 0, reports = 0, sounds = 0;
  for (const json& e : events) {
    if (e["type"] == "scene" && e["name"] == "Level_Screen") ++scenes;
    if (e["type"] == "host" && e["op"] == "SET_GAME_ANALITICS_DATA" && e["args"][0] == "Level_Screen") ++reports;
    if (e["type"] == "effect" && e["file"] == "PLay_button.wav") ++sounds;
  }
  EXPECT_EQ(scenes, 1);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(d.finish(), 0);
}

}  // namespace
