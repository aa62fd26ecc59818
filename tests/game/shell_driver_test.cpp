// Launch through the automation driver: the plumtoddle executable started
// headless with a fresh data folder, its events and store read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace plumtoddle::testing {
namespace {

#ifdef PLUMTODDLE_EXECUTABLE
// Starts the executable in a child process with a script of commands on standard input, then
// checks the JSON lines it wrote to standard output. runDriver() handles the process and its
// temporary files, while the fixture supplies the data folder and the fixed arguments. Responses
// are matched to commands by position. The data folder is removed before and after each test, so a
// test that needs settings from an earlier launch writes them itself before calling run().
constexpr const char* kExecutable = PLUMTODDLE_EXECUTABLE;
#else
// Null makes SetUp() skip the test before runDriver() could build a string from it.
constexpr const char* kExecutable = nullptr;
#endif

// Runs the executable with `args`, feeds it `commands` and returns one JSON
// object per response line; fails the test when it does not end in time.
std::vector<nlohmann::json> runDriver(const std::vector<std::string>& args, const std::string& commands) {
  // The process id keeps test processes running at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("plumtoddle-driver-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto in = dir / "commands.txt", out = dir / "responses.txt";
  // The unnamed stream is destroyed at the end of this statement, so the commands are flushed and
  // closed before the child opens them.
  std::ofstream(in) << commands;

  std::vector<std::string> argv{kExecutable};
  argv.insert(argv.end(), args.begin(), args.end());
  // execv wants a null-terminated array of mutable pointers. They point into the strings of argv,
  // which must not change from here on.
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  // The argument array is built before the fork, so the child has only system calls to make before
  // the new program replaces it.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fin = ::open(in.c_str(), O_RDONLY);
    const int fout = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int fnull = ::open("/dev/null", O_WRONLY);
    // A failed open ends with 126 and a failed exec with 127, so both break the exit check below.
    // _exit leaves without running the exit handlers or flushing the streams copied from the test
    // process.
    if (fin < 0 || fout < 0 || fnull < 0) ::_exit(126);
    ::dup2(fin, 0);
    ::dup2(fout, 1);
    ::dup2(fnull, 2);
    ::execv(cargv[0], cargv.data());
    ::_exit(127);
  }
  int status = 0;
  bool ended = false;
  // 600 polls of 50 ms give the 30 s limit. With WNOHANG, waitpid returns 0 while the child still
  // runs and its id once it has ended.
  for (int i = 0; i < 600 && !ended; ++i) {
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The second wait blocks until the killed child is reaped, and its status then fails the exit
  // check as well.
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ADD_FAILURE() << "the driver did not end within 30 s";
  }
  // The exit code has a meaning only after a normal exit, hence the order of the two tests.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;

  std::vector<nlohmann::json> responses;
  std::ifstream lines(out);
  // With exceptions off, a line that is not JSON becomes a discarded value and keeps its place, so
  // later responses do not shift.
  for (std::string line; std::getline(lines, line);) responses.push_back(nlohmann::json::parse(line, nullptr, false));
  std::filesystem::remove_all(dir);
  return responses;
}

class DriverLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kExecutable) GTEST_SKIP() << "the plumtoddle executable is not part of this build";
    dataDir_ = std::filesystem::temp_directory_path() / ("plumtoddle-driver-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir_); }

  std::vector<nlohmann::json> run(const std::string& commands) {
    return runDriver({"--headless", "--automation", "--seed", "1", "--data-dir", dataDir_.string()}, commands);
  }

  // The events of a response, only those of `type`.
  static std::vector<nlohmann::json> ofType(const nlohmann::json& response, const std::string& type) {
    std::vector<nlohmann::json> out;
    for (const auto& e : response.value("events", nlohmann::json::array()))
      if (e.value("type", "") == type) out.push_back(e);
    return out;
  }

  std::filesystem::path dataDir_;
};

TEST_F(DriverLaunchTest, FirstLaunchWritesTheDefaultsStartsMusicAndReportsTheFirstScreen) {
  const auto responses = run("events\nstore\nquit\n");
  // One response for each of the three commands: events, store, quit.
  ASSERT_EQ(responses.size(), 3u);
  const auto& launch = responses[0];
  ASSERT_TRUE(launch.value("ok", false)) << launch.dump();

  const auto writes = ofType(launch, "store");
  // The four entries indexed below must exist; further writes are allowed.
  ASSERT_GE(writes.size(), 4u) << launch.dump();
  EXPECT_EQ(writes[0], (nlohmann::json{{"t", 0.0}, {"type", "store"}, {"op", "set"}, {"key", "temp"}, {"value", 1}}));
  EXPECT_EQ(writes[1]["op"], "flush");
  EXPECT_EQ(writes[2], (nlohmann::json{{"t", 0.0}, {"type", "store"}, {"op", "set"}, {"key", "is_music_on"}, {"value", true}}));
  EXPECT_EQ(writes[3]["op"], "flush");

  const auto music = ofType(launch, "music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music[0], (nlohmann::json{{"t", 0.0}, {"type", "music"}, {"op", "play"}, {"file", "Humdrift.mp3"}, {"loop", true}}));
  const auto volumes = ofType(launch, "volume");
  ASSERT_GE(volumes.size(), 2u);
  EXPECT_EQ(volumes[0]["target"], "music");
  EXPECT_EQ(volumes[0]["value"], 0.5);
  EXPECT_EQ(volumes[1]["target"], "effects");
  EXPECT_EQ(volumes[1]["value"], 1.0);

  const auto scenes = ofType(launch, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  // No particular first screen is demanded, only that the analytics call names the same one as the
  // scene event.
  const std::string first = scenes[0]["name"];
  const auto host = ofType(launch, "host");
  const auto analytics = std::find_if(host.begin(), host.end(), [&](const nlohmann::json& e) {
    return e["op"] == "SET_GAME_ANALITICS_DATA" && e["args"] == nlohmann::json::array({first, "init()", 1});
  });
  EXPECT_NE(analytics, host.end()) << launch.dump();

  EXPECT_EQ(responses[1]["store"]["temp"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
  EXPECT_EQ(responses[1]["store"]["is_music_on"], (nlohmann::json{{"type", "bool"}, {"value", true}}));
}

TEST_F(DriverLaunchTest, SecondLaunchWritesNothingAndKeepsSoundOff) {
  // SetUp() removed the folder. The file stands for what an earlier launch saved, with sound
  // switched off, so no default should be set over it.
  std::filesystem::create_directories(dataDir_);
  std::ofstream(dataDir_ / "settings.json")
      << R"({"temp": {"type": "int", "value": 1}, "is_music_on": {"type": "bool", "value": false}})";
  const auto responses = run("events\nstore\nquit\n");
  ASSERT_EQ(responses.size(), 3u);
  for (const auto& write : ofType(responses[0], "store"))
    EXPECT_NE(write["op"], "set") << write.dump();
  const auto music = ofType(responses[0], "music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music[0]["op"], "play");
  EXPECT_EQ(responses[1]["store"]["is_music_on"]["value"], false);
}

TEST_F(DriverLaunchTest, HostRatedCallbackIsStoredAndUnknownNamesRefused) {
  const auto responses = run("host AppRated\nhost NoSuchCallback\nstore\nquit\n");
  ASSERT_EQ(responses.size(), 4u);
  // The fallbacks are opposite, false here and true on the next check, so a response without "ok"
  // fails either way.
  EXPECT_TRUE(responses[0].value("ok", false));
  EXPECT_FALSE(responses[1].value("ok", true));
  EXPECT_EQ(responses[2]["store"]["Is_App_Rated"], (nlohmann::json{{"type", "bool"}, {"value", true}}));
}

}  // namespace
}  // namespace plumtoddle::testing
