// The executable in a hostile environment: side files that are folders or
// pipes, a file-size limit, a second copy on the same data folder, a full
// device for a screenshot, standard error closed, and a burst of clicks
// queued in one frame. The game never stops, hangs or loses a saved file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "driver_session.h"
#include "engine/store.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;
using nlohmann::json;
using plumtoddle_test::ChildProcess;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;
using plumtoddle_test::XServer;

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

// A settings file of 1 GiB is never read into memory: it is put aside like a
// damaged one and the game starts with the defaults, also with an address
// space too small to hold the file (not in the sanitizer build, whose
// shadow memory needs far more).
TEST(HostileEnvironment, AnOverSizeSettingsFileIsPutAsideUnread) {
  TempFolder data;
  const std::string settings = data.path() + "/settings.json";
  constexpr off_t kSize = off_t(1) << 30;
  { std::ofstream(settings, std::ios::binary) << R"({"is_music_on": {"type": "bool", "value": false}, "pad": ")"; }
  ASSERT_EQ(::truncate(settings.c_str(), kSize), 0);  // sparse: no disk is used
#if defined(__SANITIZE_ADDRESS__)
  DriverSession d = headless(data);
#else
  DriverSession d = headless(data, shell("ulimit -v 3145728"));  // 3 GiB
#endif
  const json stored = d.send("store");
  EXPECT_EQ(stored["store"]["temp"]["value"], 1);
  EXPECT_EQ(stored["store"]["is_music_on"]["value"], true);  // the defaults
  EXPECT_EQ(d.send("host AppRated").value("ok", false), true);
  EXPECT_EQ(d.finish(), 0) << d.process().errorOutput();
  EXPECT_EQ(fs::file_size(settings + ".corrupt-1"), uintmax_t(kSize));
  EXPECT_LT(fs::file_size(settings), 4096u);
  EXPECT_NE(slurp(settings).find("Is_App_Rated"), std::string::npos);
  EXPECT_NE(d.process().errorOutput().find("too large"), std::string::npos) << d.process().errorOutput();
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

// A screenshot goes only into a regular file or a new one: a device or a
// pipe in its place is refused at once (never waited on, never written), and
// a file that cannot be written whole is removed.
TEST(HostileEnvironment, AScreenshotGoesOnlyIntoARegularFileWrittenWhole) {
  TempFolder data;
  DriverSession d = headless(data, shell("ulimit -f 4"));  // 2 or 4 KiB: no whole frame fits
  const std::string small = data.path() + "/small.png";
  const json probe = d.send("screenshot " + small);
  if (probe.value("error", "").find("offscreen") != std::string::npos || probe.value("ok", false))
    GTEST_SKIP() << "no renderer here, or no file-size limit: " << probe.dump();
  EXPECT_NE(probe.value("error", "").find("File too large"), std::string::npos) << probe.dump();
  EXPECT_FALSE(fs::exists(small));

  const std::string unread = data.path() + "/pipe-nobody-reads", read = data.path() + "/pipe-read";
  ASSERT_EQ(::mkfifo(unread.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(read.c_str(), 0600), 0);
  const int reader = ::open(read.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"a full device", "/dev/full", "not a regular file"},
      {"a pipe nobody reads", unread, "not a regular file"},
      {"a pipe that is read", read, "not a regular file"},
      {"a folder", data.path(), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json answer = d.send("screenshot " + c.path);
    EXPECT_EQ(answer.value("ok", true), false) << answer.dump();
    EXPECT_NE(answer.value("error", "").find(c.reason), std::string::npos) << answer.dump();
  }
  char byte;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
  ::close(reader);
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

namespace {

// A copy of the asset folder made of links to the real files, with pipes in
// place of `piped`.
void mirrorAssets(const std::string& to, const std::vector<std::string>& piped) {
  for (const auto& e : fs::directory_iterator(PLUMTODDLE_ASSET_DIR)) {
    const std::string name = e.path().filename().string();
    if (std::find(piped.begin(), piped.end(), name) == piped.end()) fs::create_symlink(e.path(), to + "/" + name);
  }
  for (const auto& name : piped) ASSERT_EQ(::mkfifo((to + "/" + name).c_str(), 0600), 0) << name;
}

// Taps the middle of the first visible node showing `texture`.
void tapOn(DriverSession& d, const std::string& texture) {
  const json now = d.send("scene");
  for (const json& n : now["nodes"]) {
    if (n.value("texture", "") != texture || !n.value("visible", false)) continue;
    const json& box = n["box"];
    const double x = box[0].get<double>() + box[2].get<double>() / 2,
                 y = box[1].get<double>() + box[3].get<double>() / 2;
    EXPECT_EQ(d.send("tap " + std::to_string(x) + " " + std::to_string(y)).value("ok", false), true);
    return;
  }
  ADD_FAILURE() << texture << " is not shown in " << now.value("scene", "");
}

}  // namespace

// Pipes in place of a picture, the particle files and the texts (fonts and
// sounds: tests/platform/media_files_test.cpp):
// the game starts, draws, celebrates and answers as ever, each file named in
// the log; nothing waits on a pipe.
TEST(HostileEnvironment, PipesInPlaceOfAssetsNeverStallTheGame) {
  if (!fs::is_directory(PLUMTODDLE_ASSET_DIR)) GTEST_SKIP() << "no assets built";
  TempFolder data, assets;
  const std::vector<std::string> piped = {"Complete_toy_Pattern_Bg.jpeg", "yanhua.plist",          "dress.plist",
                                          "ExplodingRing.plist",          "Tool_Completion.plist", "translations.json"};
  mirrorAssets(assets.path(), piped);
  DriverSession d({"--headless", "--seed", "7", "--assets", assets.path()}, data.path());
  EXPECT_EQ(d.send("wait 3.5").value("ok", false), true);
  d.send("screenshot " + data.path() + "/title.png");  // decodes the pictures shown (with a renderer)
  tapOn(d, "Setting_Play-Button.png");
  d.send("wait 1.2");
  tapOn(d, "Level_Screen_Engine_1.png");  // the first celebration
  EXPECT_EQ(d.send("wait 2").value("ok", false), true);
  EXPECT_EQ(d.send("scene").value("scene", ""), "Train_view");
  EXPECT_EQ(d.finish(), 0);
  const std::string log = d.process().errorOutput();
  for (const char* name : {"Complete_toy_Pattern_Bg.jpeg", "translations.json"})
    EXPECT_NE(log.find(name), std::string::npos) << name << " in:\n" << log;
  EXPECT_NE(log.find(".plist"), std::string::npos) << log;
}

// SIGTERM and SIGINT end the game within a second in every state: waiting
// for a command, in the middle of a long one (the second's bound ends it),
// and in a window of its own; the process ends by the signal, and the
// settings are whole.
TEST(HostileEnvironment, StopSignalsEndTheGameWithinASecondInEveryState) {
  struct Case {
    const char* what;
    int signal;
    const char* command;  // for the driver; none for a window
    bool answered;        // the command has ended when the signal comes
  };
  const Case cases[] = {
      {"waiting for a command, SIGTERM", SIGTERM, "step 1", true},
      {"waiting for a command, SIGINT", SIGINT, "step 1", true},
      {"in a long command", SIGTERM, "step 10000000", false},
      {"in a window's loop", SIGTERM, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder data;
    std::unique_ptr<XServer> x;
    std::unique_ptr<ChildProcess> window;
    std::unique_ptr<DriverSession> driven;
    if (!c.command) {
      x = std::make_unique<XServer>();
      if (!x->running()) {
        std::printf("skipped (%s): %s\n", c.what, x->whyNot().c_str());
        continue;
      }
      window = std::make_unique<ChildProcess>(
          std::vector<std::string>{PLUMTODDLE_EXE, "--data-dir", data.path(), "--assets", PLUMTODDLE_ASSET_DIR},
          std::vector<std::string>{"DISPLAY=" + x->display(), "SDL_AUDIODRIVER=dummy"});
      ASSERT_FALSE(x->findWindow("Plumtoddle").empty()) << window->errorOutput();
    } else {
      driven = std::make_unique<DriverSession>(std::vector<std::string>{"--headless"}, data.path());
      if (c.answered) {
        EXPECT_EQ(driven->send(c.command).value("ok", false), true);
      } else {
        driven->process().write(std::string(c.command) + "\n");
        ::usleep(200 * 1000);  // well into the command
      }
    }
    ChildProcess& p = window ? *window : driven->process();
    const auto sent = std::chrono::steady_clock::now();
    p.sendSignal(c.signal);
    const int status = p.wait(5000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_EQ(status, 128 + c.signal) << p.errorOutput();
    // A second and the process's own end, with room for a loaded machine.
    EXPECT_LT(seconds, 2.5);
    Store settings;
    EXPECT_TRUE(settings.open(data.path() + "/settings.json", Store::Mode::ReadOnly)) << "the settings are whole";
    EXPECT_EQ(settings.getInt("temp"), 1);
  }
}
