// The game in a web page. The page (index.html, page.js) loads the files,
// mounts IndexedDB and starts this with its address's settings as
// arguments: --driven (the automation driver runs the clock), --seed N,
// --lang CODE, --rate-url / --more-games-url / --share-url ADDRESS.
// The driver answers window.plumtoddle.command(line) from any page.
#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/driver/automation_driver.h"
#include "app/driver/game_entry.h"
#include "app/web/language_packs.h"
#include "app/web/web_runtime.h"
#include "engine/director.h"
#include "platform/web/web_main_loop.h"

namespace {

// The page's settings; one that does not parse is logged and left out.
app::WebConfig configFrom(int argc, char** argv) {
  app::WebConfig c;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--driven") {
      c.driven = true;
    } else if (a == "--kept-frame") {
      c.keptFrame = true;
    } else if (a == "--seed" && hasValue) {
      const std::string_view v = argv[++i];
      uint64_t seed = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec == std::errc() && end == v.data() + v.size()) {
        c.seed = seed;
      } else {
        std::fprintf(stderr, "page: --seed %s is not a number; not seeded\n", argv[i]);
      }
    } else if (a == "--lang" && hasValue) {
      c.language = argv[++i];
      if (c.language.size() != 2) c.language.clear();
    } else if (a == "--rate-url" && hasValue) {
      c.links.rateUs = argv[++i];
    } else if (a == "--more-games-url" && hasValue) {
      c.links.moreGames = argv[++i];
    } else if (a == "--share-url" && hasValue) {
      c.links.shareApp = argv[++i];
    } else {
      std::fprintf(stderr, "page: unknown setting %s\n", argv[i]);
    }
  }
  return c;
}

// The page lives as long as its tab: these are never destroyed.
app::WebRuntime* runtime = nullptr;
app::GameEntry* game = nullptr;
app::AutomationDriver* driver = nullptr;
bool drivenClock = false;

}  // namespace

extern "C" {

// One driver command line; its one-line JSON answer (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* plumtoddle_command(const char* line) {
  static std::string answer;
  if (!driver) {
    answer = R"({"ok":false,"error":"the game has not started"})";
    return answer.c_str();
  }
  std::string text = line ? line : "";
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const nlohmann::json response = text.size() > app::AutomationDriver::kMaxLine
                                      ? nlohmann::json{{"ok", false}, {"error", "command too long"}}
                                      : driver->handleLine(text);
  answer = response.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Settings are written when a driven run ends, and kept in IndexedDB.
  if (driver->quitRequested()) runtime->flushStore();
  runtime->syncFiles();
  platform::wakeWebLoop();  // a command may have changed the picture
  return answer.c_str();
}

// The browser's Back button (the page turns it into this).
EMSCRIPTEN_KEEPALIVE void plumtoddle_back() {
  if (runtime) runtime->input().backKey();
  platform::wakeWebLoop();
}

// Hands the clock to the driver (1) or to the page's real time (0), so that
// a driven page can be watched running for real (the benchmark's frame times).
EMSCRIPTEN_KEEPALIVE void plumtoddle_set_driven(int driven) {
  drivenClock = driven != 0;
  platform::wakeWebLoop();
}

// The benchmark's worst case: every frame drawn (1), or only those whose
// picture can have changed (0, the normal way); frames drawn only where
// they changed (1, the normal way) or whole (0); and how many were drawn.
EMSCRIPTEN_KEEPALIVE void plumtoddle_set_draw_every_frame(int every) {
  if (runtime) runtime->setDrawEveryFrame(every != 0);
  platform::wakeWebLoop();
}
EMSCRIPTEN_KEEPALIVE void plumtoddle_set_draw_in_parts(int on) {
  if (runtime) runtime->setDrawInParts(on != 0);
  platform::wakeWebLoop();
}
EMSCRIPTEN_KEEPALIVE double plumtoddle_frames_drawn() {
  return runtime ? static_cast<double>(runtime->framesDrawn()) : 0;
}

// Where the play area lies in the canvas's drawing buffer, in pixels from
// its top left: 0 left, 1 top, 2 width, 3 height (the page's playArea()).
EMSCRIPTEN_KEEPALIVE double plumtoddle_play_area(int side) {
  const engine::Rect r = engine::Director::get().getViewportRect();
  switch (side) {
    case 0:
      return r.origin.x;
    case 1:
      return r.origin.y;
    case 2:
      return r.size.width;
    case 3:
      return r.size.height;
    default:
      return 0;
  }
}

// The page is being closed or hidden: write what is not yet written.
EMSCRIPTEN_KEEPALIVE void plumtoddle_page_hidden() {
  if (runtime) runtime->flushStore();
}

}  // extern "C"

int main(int argc, char** argv) {
  app::WebConfig config = configFrom(argc, argv);
  game = new app::GameEntry(app::startGame());
  config.ownKeys = game->ownsStoredKey;
  std::string error;
  auto created = app::WebRuntime::create(config, &error);
  if (!created) {
    std::fprintf(stderr, "plumtoddle: %s\n", error.c_str());
    return 1;
  }
  runtime = created.release();
  runtime->setLifecycle(game->background, game->foreground);
  runtime->setLanguageChanged(app::askForLanguagePack);
  game->launch(&runtime->host());
  runtime->followLanguage();  // the language the game starts in
  driver = new app::AutomationDriver(*runtime, *game);
  drivenClock = config.driven;

  platform::WebLoopCallbacks loop;
  loop.tick = [](double dt) { runtime->frame(dt); };
  loop.draw = [] {
    // A driven page changes only when a command runs: a few pictures a
    // second show it, and leave the machine to the driver.
    static double lastDrivenDraw = -1e9;
    if (drivenClock) {
      const double now = emscripten_get_now();
      if (now - lastDrivenDraw < 100) return;
      lastDrivenDraw = now;
    }
    runtime->draw();
  };
  loop.paused = [] { return drivenClock || runtime->input().inBackground(); };
  loop.afterRound = [] { runtime->syncFiles(); };
  loop.quietFor = [] { return runtime->quietFor(); };
  platform::startWebLoop(std::move(loop));
  return 0;
}
