// plumtoddle: the game in a window, headless, or driven by the automation
// driver (see --help).
#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/asset_locator.h"
#include "app/automation_driver.h"
#include "app/desktop_loop.h"
#include "app/game_entry.h"
#include "app/monkey.h"
#include "app/options.h"
#include "app/runtime.h"
#include "engine/log.h"
#include "platform/desktop/data_dir.h"

namespace {

int usageError(const std::string& message) {
  std::fprintf(stderr, "plumtoddle: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseOutcome parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case app::ParseOutcome::Action::Help:
      std::fputs(app::usageText().c_str(), stdout);
      return 0;
    case app::ParseOutcome::Action::Version:
      std::fputs(app::versionText().c_str(), stdout);
      return 0;
    case app::ParseOutcome::Action::Error:
      return usageError(parsed.error);
    case app::ParseOutcome::Action::Run:
      break;
  }
  const app::Options& o = parsed.options;

  app::RuntimeConfig config;
  config.headless = o.headless;
  config.automation = o.automation;
  config.fullscreen = o.fullscreen;
  config.width = o.width;
  config.height = o.height;
  config.language = o.language;
  config.seed = o.seed;
  config.dataDir = o.dataDir.empty() ? platform::defaultDataDir() : o.dataDir;
  if (!o.dataDir.empty()) {
    std::string error;
    if (!platform::ensureDir(o.dataDir, &error)) return usageError("--data-dir: " + error);
  }
  // The monkey owns its temporary data folder: declared before the runtime,
  // it is removed after the runtime has written its settings into it.
  std::unique_ptr<app::MonkeyRun> monkey;
  if (o.monkeyEvents) {
    std::string error;
    monkey = app::MonkeyRun::prepare(o, &error);
    if (!monkey) return usageError("--monkey: " + error);
    config.automation = true;
    config.seed = monkey->seed();
    if (!monkey->temporaryDataDir().empty()) config.dataDir = monkey->temporaryDataDir();
  }
  if (!o.assetDir.empty()) {
    if (!app::isDirectory(o.assetDir)) return usageError("--assets: " + o.assetDir + " is not a folder");
    config.assetDir = o.assetDir;
  } else {
    config.assetDir = app::findAssetDir(app::executablePath(argv[0]));
    if (config.assetDir.empty()) engine::logLine("assets: none found; pictures show as placeholders (use --assets DIR)");
  }

  // Standard output belongs to the driver's answers: anything else that a
  // library prints goes to standard error.
  std::FILE* answers = stdout;
  if (o.automation) {
    const int fd = dup(STDOUT_FILENO);
    if (fd >= 0 && dup2(STDERR_FILENO, STDOUT_FILENO) >= 0) answers = fdopen(fd, "w");
    if (!answers) answers = stdout;
    signal(SIGPIPE, SIG_IGN);  // a reader that goes away ends the run, not the process
    // A driver blocked on its input must still end at once when a harness
    // stops it; SDL's handlers would only queue a quit nobody reads. Every
    // stored setting is already flushed when it is set.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }

  std::string error;
  auto runtime = app::Runtime::create(config, &error);
  if (!runtime) {
    std::fprintf(stderr, "plumtoddle: %s\n", error.c_str());
    return 1;
  }
  app::GameEntry game = app::startGame();
  runtime->setLifecycle(game.background, game.foreground);
  game.launch(&runtime->host());

  int status = 0;
  if (monkey) {
    status = monkey->run(*runtime, game);
  } else if (o.automation) {
    app::AutomationDriver driver(*runtime, game);
    status = driver.run(stdin, answers);
  } else if (runtime->hasWindow()) {
    app::runDesktopLoop(*runtime);
  } else {
    // Headless without the driver has nothing to wait for: launch, one
    // frame, done (a quick check that the game starts).
    runtime->frame(1.0 / 60.0);
  }
  if (game.shutdown) game.shutdown();
  runtime.reset();
  if (answers != stdout) std::fclose(answers);
  return status;
}
