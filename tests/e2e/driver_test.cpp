// The automation driver of the real executable, headless.
#include <SDL_image.h>

#include <csignal>
#include <fstream>

#include "driver_session.h"

namespace {

using nlohmann::json;
using plumtoddle_test::ChildProcess;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

// Game time moves in whole frames of this length, so the tests write expected times as frame
// counts.
constexpr double kFrame = 1.0 / 60.0;

// The fixed seed makes runs repeatable. Declare `data` before the session, so that the process has
// ended by the time its folder is removed.
DriverSession headless(const TempFolder& data, std::vector<std::string> extra = {}) {
  std::vector<std::string> flags = {"--headless", "--seed", "7"};
  flags.insert(flags.end(), extra.begin(), extra.end());
  return DriverSession(flags, data.path());
}

// The fallbacks turn a missing field into a failed check. The assertion comes first because
// value() throws on anything but an object, and it leaves only this helper, not the calling test.
void expectTime(const json& answer, double seconds) {
  ASSERT_TRUE(answer.is_object());
  EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
  EXPECT_NEAR(answer.value("time", -1.0), seconds, 1e-6) << answer.dump();
}

// Expected times are running totals over the whole session: a command added in the middle that
// runs frames shifts all the later ones.
TEST(Driver, EveryCommandAnswersWithItsFields) {
  TempFolder data;
  DriverSession d = headless(data, {"--screen", "640x480"});

  // Launched, no frame run yet.
  json scene = d.send("scene");
  EXPECT_EQ(scene["ok"], true);
  EXPECT_TRUE(scene["scene"].is_string());
  EXPECT_EQ(scene["transition"], false);
  EXPECT_TRUE(scene["input"].is_boolean());
  EXPECT_EQ(scene["design"].size(), 2u);
  EXPECT_DOUBLE_EQ(scene["time"].get<double>(), 0.0);
  ASSERT_FALSE(scene["nodes"].empty());
  EXPECT_EQ(scene["nodes"][0]["kind"], "scene");
  EXPECT_TRUE(scene["nodes"][0]["parent"].is_null());

  expectTime(d.send("step 0"), 0);
  expectTime(d.send("step 6"), 6 * kFrame);
  expectTime(d.send("wait 0.05"), 9 * kFrame);    // three frames
  expectTime(d.send("wait 0.001"), 10 * kFrame);  // rounded up to a whole frame
  expectTime(d.send("down 100 100"), 10 * kFrame);
  expectTime(d.send("move 120 110"), 10 * kFrame);
  expectTime(d.send("up 120 110"), 10 * kFrame);
  expectTime(d.send("tap 50 60"), 11 * kFrame);  // one frame between down and up
  // Half a second is 30 frames, on top of the 11 already run.
  expectTime(d.send("drag 10 10 200 200 0.5"), 41 * kFrame);
  // Keys, background changes and host calls run no frame, so the clock stays at 41.
  expectTime(d.send("key back"), 41 * kFrame);
  expectTime(d.send("background"), 41 * kFrame);
  expectTime(d.send("foreground"), 41 * kFrame);
  expectTime(d.send("host AppRated"), 41 * kFrame);
  expectTime(d.send("host TimerStart"), 41 * kFrame);

  json store = d.send("store");
  // Written by the "host AppRated" command above.
  EXPECT_EQ(store["store"]["Is_App_Rated"], (json{{"type", "bool"}, {"value", true}}));

  json queued = d.send("random 1 2");
  EXPECT_EQ(queued, (json{{"ok", true}, {"queued", 2}}));

  json events = d.send("events");
  ASSERT_TRUE(events["events"].is_array());
  bool sawScene = false, sawRatedWrite = false;
  for (const json& e : events["events"]) {
    EXPECT_TRUE(e.contains("t") && e.contains("type")) << e.dump();
    if (e["type"] == "scene") sawScene = true;
    if (e["type"] == "store" && e.value("key", "") == "Is_App_Rated") sawRatedWrite = true;
  }
  EXPECT_TRUE(sawScene);
  EXPECT_TRUE(sawRatedWrite);

  // The space in the name checks that the path is taken as the rest of the line, not as one word.
  const std::string shot = data.path() + "/frame one.png";
  json s = d.send("screenshot " + shot);
  // The picture has the size given with --screen.
  EXPECT_EQ(s, (json{{"ok", true}, {"path", shot}, {"width", 640}, {"height", 480}}));
  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 480);
  SDL_FreeSurface(png);

  // The quit command is answered before the process ends, so its end is awaited directly, without
  // closing the input first.
  expectTime(d.send("quit"), 41 * kFrame);
  EXPECT_EQ(d.process().wait(DriverSession::kTimeoutMs), 0);
}

TEST(Driver, BadCommandsAnswerOneLineAndChangeNothing) {
  TempFolder data;
  DriverSession d = headless(data);
  d.send("step 3");
  const json before = d.send("scene");
  const json storeBefore = d.send("store");
  d.send("events");
  // Unknown commands, missing, negative, fractional or oversized arguments, touch moves with no
  // touch down, and a file that cannot be written. Each must still give exactly one answer, or the
  // later answers would be matched to the wrong commands.
  const char* bad[] = {"",
                       "fly 1 2",
                       "step",
                       "step -4",
                       "step 1.5",
                       "wait x",
                       "tap 1",
                       "drag 1 2 3 4 -1",
                       "key menu",
                       "host NoSuchCallback",
                       "random",
                       "random 99999999999",
                       "screenshot",
                       "up 10 10",
                       "move 10 10",
                       "store everything",
                       "screenshot /no/such/folder/x.png"};
  for (const char* line : bad) {
    json answer = d.send(line);
    EXPECT_EQ(answer.value("ok", true), false) << line;
    const std::string error = answer.value("error", "");
    EXPECT_FALSE(error.empty()) << line;
  }
  // A touch that is already down cannot go down again.
  d.send("down 5 5");
  // The first touch is still down, and a tap needs to put one down too, so both are refused until
  // the "up" below.
  EXPECT_EQ(d.send("down 6 6").value("ok", true), false);
  EXPECT_EQ(d.send("tap 6 6").value("ok", true), false);
  d.send("up 5 5");

  // The clock would show a frame run by any refused command, since `before` was taken after the
  // three good steps.
  json after = d.send("scene");
  EXPECT_EQ(after["time"], before["time"]);
  EXPECT_EQ(after["nodes"].size(), before["nodes"].size());
  EXPECT_EQ(d.send("store"), storeBefore);
  // A count of 1 shows that the refused "random" lines left nothing in the queue.
  EXPECT_EQ(d.send("random 5"), (json{{"ok", true}, {"queued", 1}}));
  EXPECT_EQ(d.finish(), 0);
}

TEST(Driver, RandomValuesQueueUpAndEventsDrain) {
  TempFolder data;
  DriverSession d = headless(data);
  EXPECT_EQ(d.send("random 10 20 30"), (json{{"ok", true}, {"queued", 3}}));
  // The answer counts all waiting values, 3 + 1 here, and the value is the largest that fits in 32
  // unsigned bits.
  EXPECT_EQ(d.send("random 4294967295"), (json{{"ok", true}, {"queued", 4}}));

  json first = d.send("events");
  EXPECT_FALSE(first["events"].empty());  // at least the first scene
  // No frame has run yet, so the first event carries time 0.
  EXPECT_EQ(first["events"][0]["t"], 0.0);
  // Reading the events empties the list, so a second call straight after finds none.
  EXPECT_EQ(d.send("events"), (json{{"ok", true}, {"events", json::array()}}));
  d.send("host AppRated");
  json later = d.send("events");
  ASSERT_FALSE(later["events"].empty());
  // With no frame run in between, the host call can only have left store writes.
  for (const json& e : later["events"]) EXPECT_EQ(e["type"], "store") << e.dump();
  EXPECT_EQ(d.finish(), 0);
}

TEST(Driver, AnswersComeInOrderWhenCommandsArePipelined) {
  TempFolder data;
  DriverSession d = headless(data);
  // All 50 lines are written before any answer is read. Every fifth is bad, which makes 40 frames
  // and 10 refusals.
  std::string batch;
  for (int i = 0; i < 50; ++i) batch += (i % 5 == 4) ? "nonsense\n" : "step 1\n";
  ASSERT_TRUE(d.process().write(batch));
  int frames = 0;
  for (int i = 0; i < 50; ++i) {
    auto line = d.process().readLine(DriverSession::kTimeoutMs);
    ASSERT_TRUE(line) << i;
    json j = json::parse(*line);
    if (i % 5 == 4) {
      EXPECT_EQ(j["ok"], false) << i;
    } else {
      ++frames;
      EXPECT_NEAR(j["time"].get<double>(), frames * kFrame, 1e-6) << i;
    }
  }
  EXPECT_EQ(d.finish(), 0);
}

TEST(Driver, EndOfInputQuitsCleanlyAndTheSettingsSurvive) {
  TempFolder data;
  {
    // The inner scope ends the first process before the second one opens the same folder.
    DriverSession d = headless(data);
    d.send("step 2");
    d.send("host AppRated");
    EXPECT_EQ(d.finish(), 0);
    // The process has ended, so this stops at the end of its output and does not wait out the
    // second.
    EXPECT_EQ(d.process().allOutput(1000), "");  // nothing after the last answer
  }
  std::ifstream file(data.path() + "/settings.json");
  ASSERT_TRUE(file.good());
  DriverSession again = headless(data);
  EXPECT_EQ(again.send("store")["store"]["Is_App_Rated"]["value"], true);
  EXPECT_EQ(again.finish(), 0);
}

// A harness that stops the driver while it waits for input stops it at
// once, and what was stored is on disk.
TEST(Driver, TerminationWhileWaitingForInput) {
  TempFolder data;
  {
    DriverSession d = headless(data);
    d.send("host AppRated");
    // The "host" answer has already arrived, so the signal finds the driver with that command done
    // and no other sent.
    d.process().sendSignal(SIGTERM);
    // wait() reports an end by signal as 128 plus its number, here 143.
    EXPECT_EQ(d.process().wait(5000), 128 + SIGTERM);
  }
  DriverSession again = headless(data);
  EXPECT_EQ(again.send("store")["store"]["Is_App_Rated"]["value"], true);
  EXPECT_EQ(again.finish(), 0);
}

// Where no GL can be had, the software renderer still draws the game's
// screens (full-window backgrounds included) for screenshots.
TEST(Driver, SoftwareRendererFallbackTakesScreenshots) {
  TempFolder data;
  // An EGL library that does not exist keeps SDL from getting GL through it.
  DriverSession d({"--headless"}, data.path(), {"SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so"});
  d.send("step 30");
  json s = d.send("screenshot " + data.path() + "/software.png");
  EXPECT_EQ(s.value("ok", false), true) << s.dump();
  EXPECT_EQ(d.finish(), 0);
  // Without this check the test would also pass on a machine where GL still came up.
  EXPECT_NE(d.process().errorOutput().find("software renderer"), std::string::npos) << d.process().errorOutput();
}

TEST(Driver, SameSeedSameRun) {
  // Two folders, so the second run does not start from settings the first one saved.
  TempFolder a, b;
  auto run = [](const TempFolder& data) {
    DriverSession d = headless(data);
    d.send("tap 300 300");
    d.send("step 200");
    json scene = d.send("scene");
    d.finish();
    return scene;
  };
  // The whole scene is compared, its time and every node included, so any random choice that
  // ignores the seed and shows in the scene fails here.
  EXPECT_EQ(run(a), run(b));
}

struct FlagRun {
  int status;
  std::string out, err;
};

// Output is read to its end before wait(), as a child blocked on a full pipe would never exit. The
// input is closed first, so a program that reads it ends too.
FlagRun runFlags(const std::vector<std::string>& flags, const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv = {PLUMTODDLE_EXE};
  argv.insert(argv.end(), flags.begin(), flags.end());
  ChildProcess p(argv, env);
  p.closeInput();
  std::string out = p.allOutput(DriverSession::kTimeoutMs);
  const int status = p.wait(DriverSession::kTimeoutMs);
  return {status, out, p.errorOutput()};
}

TEST(Executable, HelpVersionAndBadFlags) {
  FlagRun help = runFlags({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--automation"), std::string::npos);
  FlagRun version = runFlags({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind from position 0 can match only at the start, so this means "begins with".
  EXPECT_EQ(version.out.rfind("plumtoddle ", 0), 0u) << version.out;

  // Each set of flags is paired with the flag its error message must name.
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--bogus"}, "--bogus"},
      {{"--screen", "12"}, "--screen"},
      {{"--seed"}, "--seed"},
      {{"--assets", "/no/such/folder"}, "--assets"},
      {{"--data-dir", "/proc/no-such-place/x"}, "--data-dir"},
  };
  for (const auto& [flags, name] : bad) {
    FlagRun r = runFlags(flags);
    EXPECT_EQ(r.status, 2) << flags[0];
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    // One newline means a single line of error, with no usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// Asked for a window where there is no screen, it says so instead of
// playing on in a window that nobody can see.
TEST(Executable, NoScreenNoInvisibleWindow) {
  TempFolder data;
  // Entries can replace inherited variables but not remove them, so the display variables are set
  // to empty.
  FlagRun r = runFlags({"--data-dir", data.path()}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  // Status 1 sets this apart from the 2 given for bad flags.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
