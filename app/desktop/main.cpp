// plumtoddle: the game in a window, headless, or driven by the automation
// driver (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/desktop_loop.h"
#include "app/desktop/options.h"
#include "app/desktop/run_setup.h"
#include "app/desktop/runtime.h"
#include "app/desktop/stop_signals.h"
#include "app/driver/automation_driver.h"
#include "app/driver/game_entry.h"
#include "platform/sdl/sdl_log.h"

// Settles the flags and the configuration first, then makes the runtime, launches the game and
// runs it in one of three ways. Returns 2 for bad flags, 1 when the runtime cannot be made, and
// otherwise the driver's status or 0.
int main(int argc, char** argv) {
  app::prepareProcess();
  const app::ParseOutcome parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case app::ParseOutcome::Action::Help:
      std::fputs(app::usageText().c_str(), stdout);
      return 0;
    case app::ParseOutcome::Action::Version:
      std::fputs(app::versionText().c_str(), stdout);
      return 0;
    case app::ParseOutcome::Action::Error:
      return app::usageError("plumtoddle", parsed.error);
    case app::ParseOutcome::Action::Run:
      break;
  }
  const app::Options& o = parsed.options;
  // Set before runtimeConfigFor, which already logs where the assets were found.
  platform::useSdlLog(o.logLevel);

  app::RuntimeConfig config;
  std::string error;
  if (!app::runtimeConfigFor(o, argv[0], &config, &error)) return app::usageError("plumtoddle", error);
  std::FILE* answers = o.automation ? app::reserveStdoutForAnswers() : stdout;

  app::GameEntry game = app::startGame();
  // Has to be filled in before create: the runtime keeps its own copy of config and hands the keys
  // to its setup there.
  config.ownKeys = game.ownsStoredKey;
  auto runtime = app::Runtime::create(config, &error);
  if (!runtime) {
    std::fprintf(stderr, "plumtoddle: %s\n", error.c_str());
    return 1;
  }
  runtime->setLifecycle(game.background, game.foreground);
  game.launch(&runtime->host());

  int status = 0;
  if (o.automation) {
    app::AutomationDriver driver(*runtime, game);
    status = driver.run(stdin, answers);
  } else if (runtime->hasWindow()) {
    app::runDesktopLoop(*runtime);
  } else {
    // Headless without the driver has nothing to wait for: launch, one
    // frame, done (a quick check that the game starts).
    runtime->frame(1.0 / 60.0);
  }
  // The game shuts down while the runtime still exists; only then are the display, sound and
  // settings torn down.
  if (game.shutdown) game.shutdown();
  runtime.reset();
  // Equal to stdout without automation, or when no separate stream could be made; then it is left
  // open here.
  if (answers != stdout) std::fclose(answers);
  app::endBySignalIfStopped();
  return status;
}
