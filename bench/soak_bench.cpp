// The soak: the bot plays 50 full cycles of the eight stages in this process
// on the executable's headless runtime (pictures decoded and uploaded to the
// offscreen OpenGL display as on a device). Prints, per cycle, the resident
// memory (VmRSS) and the texture cache size at the hub that starts the next
// cycle, then the memory after cycle 50 against cycle 1 (goal: within 5%)
// and the largest cache seen (goal: bounded, not growing with the cycles).
//   soak_bench [CYCLES]
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "tests/support/bot.h"
#include "tests/support/in_process_game.h"

using namespace plumtoddle::testing;

namespace {

constexpr int kStagesPerCycle = 8;
// A cycle takes about seven minutes of game time; far more means the bot
// is stuck.
constexpr double kCycleLimitSeconds = 3600;

int boardsIn(const nlohmann::json& events) {
  int boards = 0;
  for (const auto& e : events)
    if (e.value("type", "") == "scene" && e.value("name", "") == "Board_view") ++boards;
  return boards;
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 50;
  if (cycles < 1) {
    std::fprintf(stderr, "soak_bench: CYCLES must be at least 1\n");
    return 2;
  }
  InProcessOptions options;
  options.assetDir = PLUMTODDLE_ASSET_DIR;
  InProcessGame game(options);
  DirectorConnection& connection = game.connection();
  Bot bot(connection);
  auto& textures = engine::Director::get().textures();

  std::printf("soak_bench: %d cycles of the eight stages, headless, in process\n", cycles);
  std::printf("%6s %10s %9s %12s %12s %12s %9s %8s %8s\n", "cycle", "game s", "wall s", "VmRSS kB", "trimmed kB",
              "in use kB", "textures", "boards", "events");
  long firstRss = 0, lastRss = 0, firstTrimmed = 0, lastTrimmed = 0;
  size_t mostTextures = 0, firstTextures = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    const double t0 = connection.time();
    const auto w0 = std::chrono::steady_clock::now();
    // A cycle ends at the hub that follows the eighth board.
    const bool done = bot.playStages(kStagesPerCycle, kCycleLimitSeconds);
    if (!done) {
      std::fprintf(stderr, "soak_bench: cycle %d stuck on %s\n", cycle, Bot::screenOf(bot.lastScene()).c_str());
      return 1;
    }
    bot.forgetScreensSeen();
    // What the game recorded is read (and let go) as a driver client would.
    const nlohmann::json events = connection.events();
    const int recordedBoards = boardsIn(events);
    const long rss = residentKb("VmRSS");
    // The same after the allocator has given its free memory back: what the
    // game holds, without the allocator's slack that comes and goes.
    malloc_trim(0);
    const long trimmed = residentKb("VmRSS");
    const size_t cached = textures.size();
    if (cycle == 1) {
      firstRss = rss;
      firstTrimmed = trimmed;
      firstTextures = cached;
    }
    lastRss = rss;
    lastTrimmed = trimmed;
    if (cached > mostTextures) mostTextures = cached;
    // The heap bytes in use, apart from what the allocator keeps free.
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%6d %10.1f %9.2f %12ld %12ld %12zu %9zu %8d %8zu\n", cycle, connection.time() - t0,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count(), rss, trimmed,
                (heap.uordblks + heap.hblkhd) / 1024, cached, recordedBoards, events.size());
    std::fflush(stdout);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("VmRSS after cycle 1: %ld kB, after cycle %d: %ld kB, ratio %.4f (goal: within 5%%)\n", firstRss, cycles,
              lastRss, double(lastRss) / double(firstRss));
  std::printf("VmRSS trimmed after cycle 1: %ld kB, after cycle %d: %ld kB, ratio %.4f\n", firstTrimmed, cycles,
              lastTrimmed, double(lastTrimmed) / double(firstTrimmed));
  std::printf("texture cache: %zu after cycle 1, at most %zu over %d cycles\n", firstTextures, mostTextures, cycles);
  std::printf("peak VmHWM: %ld kB; %.0f s of game time in %.1f s\n", residentKb("VmHWM"), connection.time(), wall);
  return 0;
}
