/*
 * Each test gets a director rebuilt around a seeded random source, a store in a private folder and
 * a recording host, and gives them back in reverse before their owners die. launch and open first
 * swap the view factory so that the scene sees the requested screen size, then either start the
 * application or run one registered scene directly. After that step ticks the director in fixed
 * frames, and wait, tap and drag are built on it. Touches go straight to the director as touch 0.
 */
#include "tests/game/game_fixture.h"

#include <unistd.h>
#include <atomic>
#include <cmath>

#include "engine/event_recorder.h"
#include "engine/input.h"
#include "game/shell/application.h"
#include "game/shell/game_state.h"
#include "game/shell/host.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle::testing {

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path makeTempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, the counter the fixtures within
  // one of them.
  auto dir = std::filesystem::temp_directory_path() /
             ("plumtoddle-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a leftover folder could otherwise bring old settings into the
  // new store.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A view factory for a screen of `screen` pixels, whatever was installed.
void useScreen(engine::Size screen) {
  auto& director = engine::Director::get();
  // Works on a copy, so the services installed in SetUp stay as they are and just the view factory
  // changes.
  engine::Services services = director.services();
  services.makeView = [screen](const std::string& name) {
    return std::make_unique<engine::HeadlessView>(name, screen);
  };
  director.setServices(services);
}

}  // namespace

void GameTest::SetUp() {
  Application::destroy();
  engine::Director::reset();
  services_.install(PLUMTODDLE_ASSET_DIR);
  auto& d = director();
  d.random().setSource(std::make_unique<engine::SeededRandom>(1));
  // Values queued but not drawn by an earlier test would otherwise come out first here.
  d.random().clearQueue();

  tempDir_ = makeTempDir();
  store_ = std::make_unique<engine::Store>((tempDir_ / "settings.json").string());
  d.setStore(store_.get());

  host_.clear();
  setHost(&host_);
  resetGameState();
  d.setInputEnabled(true);
  // Comes last, so that events() starts without anything recorded during the set-up.
  d.events().clear();
}

void GameTest::TearDown() {
  Application::destroy();
  setHost(nullptr);
  engine::Director::reset();
  // The director outlives this fixture: it must not keep pointers into it.
  director().setStore(nullptr);
  director().setServices(engine::Services{});
  store_.reset();
  // With an error code a failed removal does not throw and cannot fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(tempDir_, ignored);
}

void GameTest::launch(engine::Size screen) {
  useScreen(screen);
  Application::create().applicationDidFinishLaunching();
}

void GameTest::open(const std::string& className, engine::Size screen) {
  useScreen(screen);
  const DesignChoice choice = chooseDesignSize(screen.width, screen.height);
  director().setDesignResolution(choice.design,
                                 choice.showAll ? engine::FitPolicy::ShowAll : engine::FitPolicy::Stretch);
  auto fresh = makeScene(className);
  // A failed assertion leaves open() but not the calling test, which goes on with the earlier
  // scene, if there was one.
  ASSERT_NE(fresh, nullptr) << "no screen registered as " << className;
  if (!scene()) {
    director().runWithScene(std::move(fresh));
  } else {
    director().replaceScene(std::move(fresh));
    step();
  }
}

void GameTest::step(int frames) {
  for (int i = 0; i < frames; ++i) director().tick(kFrame);
}

void GameTest::wait(double seconds) {
  // Whole frames; the tolerance keeps 1.0 s at 60 frames, not 61.
  step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
}

void GameTest::down(float x, float y) { director().touchBegan(0, {x, y}); }
void GameTest::move(float x, float y) { director().touchMoved(0, {x, y}); }
void GameTest::up(float x, float y) { director().touchEnded(0, {x, y}); }

void GameTest::tap(float x, float y) {
  down(x, y);
  step();
  up(x, y);
}

void GameTest::drag(float x1, float y1, float x2, float y2, double seconds) {
  // Rounded as in wait(): 0.2 s gives 12 moves. Zero seconds gives none, just the touch down and
  // up.
  const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
  down(x1, y1);
  for (int i = 1; i <= frames; ++i) {
    step();
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  up(x2, y2);
}

void GameTest::back() {
  director().keyPressed(engine::KEY_BACK);
  director().keyReleased(engine::KEY_BACK);
}

void GameTest::queueRandom(const std::vector<uint32_t>& values) { director().random().queue(values); }

std::string GameTest::sceneName() {
  engine::Scene* s = scene();
  return s ? std::string(s->className()) : std::string();
}

std::vector<nlohmann::json> GameTest::events(const std::string& type) {
  return type.empty() ? director().events().all() : director().events().ofType(type);
}

}  // namespace plumtoddle::testing
