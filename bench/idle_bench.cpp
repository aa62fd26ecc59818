// What the windowed game costs when nothing or something moves: the real
// game in a real window (run it under Xvfb: `xvfb-run -s "-screen 0
// 1024x768x24" build/bench/idle_bench`), brought by the project's bot to a
// screen and then left to the desktop loop for 10 s, on
//  - the title screen after its intro (its play button turns for ever),
//  - a learning game waiting for its answer,
//  - the board waiting for its toy.
// Each screen's 10 s come in five rounds of 2 s, interleaved with 2 s of its
// peer in the same process and window: a plain SDL loop asleep in
// SDL_WaitEventTimeout, drawing nothing (the floor of a waiting window).
// Prints the process's CPU time (user + system, all threads, the software
// GL driver's included) as a share of one core, the median of the rounds,
// for both; the frames presented per second and how many of them were
// drawn and shown only where they changed. Goals: a still board <= 0.3%, a
// waiting learning game <= 2%; the title's animation at 60 presents/s.
// `--whole-frames`: every frame drawn and shown whole, for comparison.
#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/desktop_loop.h"
#include "app/desktop/runtime.h"
#include "engine/director.h"
#include "game/shell/application.h"
#include "game/shell/host.h"
#include "platform/sdl/sdl_renderer.h"
#include "tests/support/bot.h"
#include "tests/support/director_connection.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kRoundSeconds = 2.0;
constexpr int kRounds = 5;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Idle {
  double cpuPercent = 0, peerCpuPercent = 0, presentsPerSecond = 0, inPartsPercent = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The CPU share of `run` over its wall time.
template <class Run>
double cpuPercentOf(Run run) {
  const double cpu = cpuSeconds();
  const auto start = Clock::now();
  run();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return 100.0 * (cpuSeconds() - cpu) / wall;
}

// The peer: a plain loop asleep until an event comes, handling none.
void plainWaitingLoop(double seconds) {
  const auto start = Clock::now();
  for (;;) {
    const double left = seconds - std::chrono::duration<double>(Clock::now() - start).count();
    if (left <= 0) return;
    if (SDL_WaitEventTimeout(nullptr, int(left * 1000.0) + 1) == 1) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
    }
  }
}

Idle runLoop(app::Runtime& runtime) {
  const platform::SdlRenderer& renderer = *runtime.renderer();
  const size_t presents = renderer.presents(), inParts = renderer.framesInParts();
  std::vector<double> ours, peer;
  for (int round = 0; round < kRounds; ++round) {
    // Which goes first alternates.
    for (int pass = 0; pass < 2; ++pass) {
      if ((round + pass) % 2 == 0) {
        ours.push_back(cpuPercentOf([&] { app::runDesktopLoop(runtime, kRoundSeconds); }));
      } else {
        peer.push_back(cpuPercentOf([] { plainWaitingLoop(kRoundSeconds); }));
      }
    }
  }
  const double wall = kRoundSeconds * kRounds;
  const double shown = double(renderer.presents() - presents);
  return {median(ours), median(peer), shown / wall,
          shown > 0 ? 100.0 * double(renderer.framesInParts() - inParts) / shown : 0};
}

}  // namespace

int main(int argc, char** argv) {
  const bool wholeFrames = argc > 1 && std::string(argv[1]) == "--whole-frames";
  std::string folder = (std::filesystem::temp_directory_path() / "plumtoddle-idle-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  app::RuntimeConfig config;
  config.dataDir = folder;
  config.assetDir = PLUMTODDLE_ASSET_DIR;
  config.seed = 7;
  config.language = "en";
  std::string error;
  auto runtime = app::Runtime::create(config, &error);
  if (!runtime || !runtime->hasWindow() || !runtime->renderer()) {
    std::fprintf(stderr, "idle_bench: no window (%s); run it under xvfb-run\n", error.c_str());
    return 1;
  }
  runtime->renderer()->allowParts(!wholeFrames);
  plumtoddle::setHost(&runtime->host());
  plumtoddle::Application::create().applicationDidFinishLaunching();

  plumtoddle::testing::DirectorConnection connection;
  plumtoddle::testing::Bot bot(connection);
  auto reach = [&](const std::string& screen) {
    return bot.playUntil([&](const nlohmann::json& s) { return s.value("scene", "") == screen; }, 600);
  };
  std::printf("idle_bench: the windowed game, %d rounds of %.0f s of the desktop loop per screen, %s\n\n", kRounds,
              kRoundSeconds,
              wholeFrames                                 ? "every frame drawn whole"
              : runtime->renderer()->showsWindowInParts() ? "frames drawn and shown where they changed"
                                                          : "frames drawn whole (the window cannot be shown in parts)");
  std::printf("%-36s %8s %12s %10s %12s\n", "screen", "CPU %", "presents/s", "in parts", "peer CPU %");
  auto report = [&](const char* what, bool ok, double settleSeconds) {
    if (!ok) {
      std::printf("%-36s  (not reached)\n", what);
      return;
    }
    connection.step(int(settleSeconds * 60));
    const Idle idle = runLoop(*runtime);
    std::printf("%-36s %8.2f %12.1f %9.0f%% %12.2f\n", what, idle.cpuPercent, idle.presentsPerSecond,
                idle.inPartsPercent, idle.peerCpuPercent);
    std::fflush(stdout);
  };
  report("Main_Screen after its intro", true, 3);
  report("Count_toys waiting for its answer", reach("Count_toys"), 4);
  report("Board_view waiting for its toy", reach("Board_view"), 4);

  plumtoddle::Application::destroy();
  plumtoddle::setHost(nullptr);
  runtime.reset();
  std::filesystem::remove_all(folder);
  return 0;
}
