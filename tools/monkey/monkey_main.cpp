// plumtoddle-monkey: the game headless, sent random events (see --help and
// tools/monkey/README.md).
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/run_setup.h"
#include "app/desktop/runtime.h"
#include "app/driver/game_entry.h"
#include "tools/monkey/monkey.h"
#include "tools/monkey/monkey_options.h"

// The exit status is that of run(), or 1 when the runtime cannot be made. Once prepare() has
// succeeded, every return destroys `monkey` and with it the temporary data folder.
int main(int argc, char** argv) {
  app::prepareProcess();
  const app::MonkeyParseOutcome parsed = app::parseMonkeyOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case app::ParseOutcome::Action::Help:
      std::fputs(app::monkeyUsageText().c_str(), stdout);
      return 0;
    case app::ParseOutcome::Action::Version:
      std::fputs(app::versionText().c_str(), stdout);
      return 0;
    case app::ParseOutcome::Action::Error:
      return app::usageError("plumtoddle-monkey", parsed.error);
    case app::ParseOutcome::Action::Run:
      break;
  }
  const app::MonkeyOptions& o = parsed.options;

  app::RuntimeConfig config;
  std::string error;
  if (!app::runtimeConfigFor(o.game, argv[0], &config, &error)) return app::usageError("plumtoddle-monkey", error);
  // The monkey owns its temporary data folder: declared before the runtime,
  // it is removed after the runtime has written its settings into it.
  auto monkey = app::MonkeyRun::prepare(o, &error);
  if (!monkey) return app::usageError("plumtoddle-monkey", "--monkey: " + error);
  config.automation = true;
  // The seed given or, without one, the one drawn by prepare(), so the runtime gets the same
  // number the monkey holds.
  config.seed = monkey->seed();
  // Empty means that a data folder was given, and config keeps what it has.
  if (!monkey->temporaryDataDir().empty()) config.dataDir = monkey->temporaryDataDir();

  app::GameEntry game = app::startGame();
  config.ownKeys = game.ownsStoredKey;
  auto runtime = app::Runtime::create(config, &error);
  if (!runtime) {
    std::fprintf(stderr, "plumtoddle-monkey: %s\n", error.c_str());
    return 1;
  }
  // Handed over before launch, so that both callbacks are in place when the game starts.
  runtime->setLifecycle(game.background, game.foreground);
  game.launch(&runtime->host());
  const int status = monkey->run(*runtime, game);
  if (game.shutdown) game.shutdown();
  // The game was launched with a pointer to the runtime's host, so the runtime goes only after the
  // game has shut down.
  runtime.reset();
  return status;
}
