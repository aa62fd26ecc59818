// The whole game measured on this machine, in one run:
//  - every screen class: set-up time cold (its pictures not cached) and
//    warm, update time per frame, and render time at 1024 x 768 through the
//    real offscreen OpenGL path (the executable's headless runtime, drawn
//    into an offscreen frame as a screenshot is): the first frame, which
//    decodes the screen's pictures, and the frames after it;
//  - the headless play-through speed: the bot plays all eight stages in
//    this process without drawing (game seconds per wall second);
//  - headless start of the plumtoddle executable (spawn, launch, the first
//    frame's answer from its driver; nothing decoded or drawn: the first
//    picture in a window is first_picture_bench's);
//  - peak resident memory (VmHWM) of this process over the full play.
// Goals: warm set-up <= 2 ms, update <= 0.1 ms/frame, render <= 4 ms/frame,
// play-through >= 500x real time, headless start <= 150 ms, peak <= 150 MB.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "tests/e2e/child_process.h"
#include "tests/support/bot.h"
#include "tests/support/in_process_game.h"
#include "tests/support/screen_builds.h"

using namespace plumtoddle;
using namespace plumtoddle::testing;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWarmRuns = 20;
constexpr int kUpdateFrames = 300;
constexpr int kRenderFrames = 120;
constexpr int kLaunchRuns = 5;
constexpr double kFrame = 1.0 / 60.0;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// ---- headless start

double headlessStartMs() {
  std::vector<double> runs;
  for (int i = 0; i < kLaunchRuns; ++i) {
    std::string folder = (std::filesystem::temp_directory_path() / "plumtoddle-launch-XXXXXX").string();
    if (!mkdtemp(folder.data())) return -1;
    const auto start = Clock::now();
    {
      plumtoddle_test::ChildProcess child(
          {PLUMTODDLE_EXE, "--headless", "--automation", "--data-dir", folder, "--assets", PLUMTODDLE_ASSET_DIR});
      child.write("step 1\n");
      if (!child.readLine(30000)) return -1;
      runs.push_back(msSince(start));
      child.write("quit\n");
      child.closeInput();
      child.wait(30000);
    }
    std::filesystem::remove_all(folder);
  }
  return median(runs);
}

// ---- one screen

struct ScreenFigures {
  std::string name;
  size_t nodes = 0;
  double coldMs = 0, warmMs = 0, updateMs = 0, firstRenderMs = 0, renderMs = 0;
};

size_t countNodes(engine::Node* n) {
  size_t total = 1;
  for (auto* c : n->getChildren()) total += countNodes(c);
  return total;
}

ScreenFigures measureScreen(const std::string& name, platform::SdlRenderer* renderer, engine::RenderTarget* frame) {
  auto& d = engine::Director::get();
  ScreenFigures f;
  f.name = name;

  // Nothing of an earlier screen stays cached.
  d.replaceScene(engine::Scene::create());
  for (int i = 0; i < 2; ++i) d.tick(kFrame);
  d.textures().releaseUnused();
  d.textures().clear();

  buildScreen(name, &f.coldMs);
  std::vector<double> warm;
  for (int i = 0; i < kWarmRuns; ++i) {
    double ms = 0;
    buildScreen(name, &ms);
    warm.push_back(ms);
  }
  f.warmMs = median(warm);

  // The last one built runs (the game's references to layers point at it).
  auto scene = buildScreen(name);
  if (!scene) return f;
  d.replaceScene(std::move(scene));
  d.tick(kFrame);
  f.nodes = countNodes(d.getRunningScene());

  const auto start = Clock::now();
  for (int i = 0; i < kUpdateFrames; ++i) d.tick(kFrame);
  f.updateMs = msSince(start) / kUpdateFrames;

  if (renderer && frame) {
    renderer->setFrameTarget(frame);
    // Pictures are decoded when first drawn: the first frame of a screen
    // pays for them, the frames after it are what a running screen costs.
    auto drawOne = [&] {
      const auto t0 = Clock::now();
      d.drawFrame(*renderer);
      // Waits until the GPU has drawn it: one pixel read back.
      Uint32 pixel = 0;
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      return msSince(t0);
    };
    f.firstRenderMs = drawOne();
    double total = 0;
    for (int i = 0; i < kRenderFrames; ++i) {
      d.tick(kFrame);
      total += drawOne();
    }
    renderer->setFrameTarget(nullptr);
    f.renderMs = total / kRenderFrames;
  }
  return f;
}

}  // namespace

int main() {
  std::printf("game_bench: plumtoddle on this machine, 1024 x 768\n");
  std::fflush(stdout);
  const double launchMs = headlessStartMs();

  InProcessOptions options;
  options.assetDir = PLUMTODDLE_ASSET_DIR;
  InProcessGame game(options);
  DirectorConnection& connection = game.connection();

  // The full play first, so that the peak memory is the play's.
  Bot bot(connection);
  const auto playStart = Clock::now();
  const bool played = bot.playStages(8, 3600);
  const double playWall = msSince(playStart) / 1000;
  const double playGame = connection.time();
  const long peakKb = residentKb("VmHWM");
  if (!played) {
    std::fprintf(stderr, "game_bench: the bot got stuck on %s\n", Bot::screenOf(bot.lastScene()).c_str());
    return 1;
  }

  platform::SdlRenderer* renderer = game.runtime().renderer();
  std::unique_ptr<engine::RenderTarget> frame;
  if (renderer) frame = renderer->createTarget(1024, 768);
  if (!frame) std::fprintf(stderr, "game_bench: no offscreen OpenGL frame; render times are not measured\n");

  std::vector<ScreenFigures> screens;
  for (const std::string& name : screenNames()) screens.push_back(measureScreen(name, renderer, frame.get()));
  frame.reset();

  std::printf("\n%-24s %6s %14s %14s %16s %15s %16s\n", "screen", "nodes", "set-up cold ms", "set-up warm ms",
              "update ms/frame", "first frame ms", "render ms/frame");
  double worstWarm = 0, worstUpdate = 0, worstRender = 0;
  for (const ScreenFigures& f : screens) {
    std::printf("%-24s %6zu %14.3f %14.3f %16.4f %15.3f %16.3f\n", f.name.c_str(), f.nodes, f.coldMs, f.warmMs,
                f.updateMs, f.firstRenderMs, f.renderMs);
    worstWarm = std::max(worstWarm, f.warmMs);
    worstUpdate = std::max(worstUpdate, f.updateMs);
    worstRender = std::max(worstRender, f.renderMs);
  }
  const double speed = playGame / playWall;
  const double gameOnly = playGame / connection.tickSeconds();
  std::printf("\n%-44s %10.3f ms      goal <= 2 ms        %s\n", "worst warm set-up", worstWarm,
              verdict(worstWarm <= 2));
  std::printf("%-44s %10.4f ms      goal <= 0.1 ms      %s\n", "worst update per frame", worstUpdate,
              verdict(worstUpdate <= 0.1));
  std::printf("%-44s %10.3f ms      goal <= 4 ms        %s\n", "worst render per frame", worstRender,
              verdict(worstRender > 0 && worstRender <= 4));
  std::printf("%-44s %10.0f x       goal >= 500 x       %s\n", "play-through speed (bot included)", speed,
              verdict(speed >= 500));
  std::printf("%-44s %10.0f x\n", "  the game's frames alone", gameOnly);
  std::printf("%-44s %10.1f s of game time in %.2f s\n", "  eight stages", playGame, playWall);
  std::printf("%-44s %10.1f ms      goal <= 150 ms      %s\n", "headless start to first answer (median of 5)", launchMs,
              verdict(launchMs >= 0 && launchMs <= 150));
  std::printf("%-44s %10.1f MB      goal <= 150 MB      %s\n", "peak resident memory over a full play",
              static_cast<double>(peakKb) / 1024.0, verdict(static_cast<double>(peakKb) / 1024.0 <= 150));
  return 0;
}
