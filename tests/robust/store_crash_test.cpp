// The settings file survives the app being killed at any moment: a child
// process writes and flushes in a loop and is killed with SIGKILL at random
// moments; afterwards the store always loads and holds either the value
// before or the value after the interrupted flush.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/store.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
  auto dir = fs::temp_directory_path() / ("plumtoddle-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs the writer from `first`, kills it, and returns the last value it
// reported as flushed (first - 1 when none). With `afterFirstFlush` the kill
// comes `runMicros` after the writer's first flush (so that it lands inside
// the loop however slowly the process starts), else `runMicros` after start.
long runAndKill(const fs::path& file, long first, int runMicros, bool afterFirstFlush) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(STORE_CRASH_WRITER, STORE_CRASH_WRITER, file.c_str(), std::to_string(first).c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  if (afterFirstFlush) {
    while (text.find('\n') == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
      text.append(buf, static_cast<size_t>(n));
  }
  std::this_thread::sleep_for(std::chrono::microseconds(runMicros));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);

  // The last complete line the child printed before it died.
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  long last = first - 1;
  size_t end = text.rfind('\n');
  if (end != std::string::npos) {
    size_t begin = text.rfind('\n', end == 0 ? 0 : end - 1);
    begin = (begin == std::string::npos || begin == end) ? 0 : begin + 1;
    last = std::stol(text.substr(begin, end - begin));
  }
  return last;
}

}  // namespace

TEST(StoreCrashSafety, KilledWriterLeavesTheValueBeforeOrAfterTheInterruptedFlush) {
  auto dir = freshDir("crash");
  auto file = dir / "settings.json";
  std::mt19937 rng(12345);
  long next = 1;
  int interruptedRuns = 0;
  for (int round = 0; round < 60; ++round) {
    // Most kills land inside the write loop; every fifth comes at a random
    // moment from the start, before or during the first flush.
    bool early = round % 5 == 0;
    long acknowledged = runAndKill(file, next, static_cast<int>(rng() % (early ? 30000 : 8000)), !early);
    engine::Store store;
    ASSERT_TRUE(store.open(file.string())) << "round " << round << ": the store did not load cleanly";
    long counter = store.getInt("counter", -1);
    if (acknowledged < next) {
      // Killed before the first flush of this run finished.
      EXPECT_TRUE(counter == next - 1 || counter == next || (next == 1 && counter == -1))
          << "round " << round << ": counter " << counter;
    } else {
      EXPECT_TRUE(counter == acknowledged || counter == acknowledged + 1)
          << "round " << round << ": acknowledged " << acknowledged << ", stored " << counter;
      ++interruptedRuns;
    }
    if (counter > 0) {
      std::string payload = store.getString("payload");
      EXPECT_TRUE(payload.size() > std::to_string(counter).size() && payload.ends_with(std::to_string(counter)))
          << "round " << round << ": payload does not belong to counter " << counter;
    }
    next = std::max(counter, acknowledged) + 1;
  }
  EXPECT_GT(interruptedRuns, 10) << "the writer hardly ever got to flush: the test proved little";
  // Nothing was ever set aside as corrupt.
  for (auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  fs::remove_all(dir);
}

TEST(StoreCrashSafety, TruncatedOrCorruptFilesAreKeptAsideAndTheStoreStartsEmpty) {
  auto dir = freshDir("corrupt");
  auto file = dir / "settings.json";
  {
    engine::Store store(file.string());
    store.setInt("temp", 1);
    store.setBool("is_music_on", false);
    ASSERT_TRUE(store.flush());
  }
  std::string good;
  {
    std::ifstream in(file);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string cases[] = {good.substr(0, good.size() / 2), "", "\x01\x02garbage",
                               "{\"temp\": {\"type\": \"int\", \"value\": \"one\"}}", "[1, 2, 3]"};
  int n = 0;
  for (const auto& text : cases) {
    {
      std::ofstream out(file, std::ios::trunc | std::ios::binary);
      out << text;
    }
    engine::Store store;
    EXPECT_FALSE(store.open(file.string())) << "case " << n;
    EXPECT_FALSE(store.contains("temp")) << "case " << n;
    // Still usable, and a flush writes a clean file again.
    store.setInt("temp", 1);
    EXPECT_TRUE(store.flush());
    engine::Store reread(file.string());
    EXPECT_EQ(reread.getInt("temp"), 1) << "case " << n;
    ++n;
  }
  int keptAside = 0;
  for (auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find("corrupt") != std::string::npos) ++keptAside;
  EXPECT_EQ(keptAside, n) << "every broken file is kept, none overwritten";
  fs::remove_all(dir);
}
