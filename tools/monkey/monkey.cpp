/*
 * Drives the running game with random events drawn from a seed until the wanted number is sent, a
 * rule fails or a signal comes. prepare() settles the seed and the data folder; run() then draws
 * events and passes their commands to Sender, which logs each one before the driver executes it.
 * The rules are looked at after frames, through the driver's observer, and again after each event.
 * A failure is not thrown but recorded in the one MonkeyInvariants object, so every loop here
 * polls failed() to know when to stop.
 */
#include "tools/monkey/monkey.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "app/driver/automation_driver.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene_describe.h"
#include "game/shell/scene_names.h"
#include "tools/monkey/monkey_events.h"
#include "tools/monkey/monkey_invariants.h"
#include "tools/monkey/monkey_log.h"
#include "tools/monkey/monkey_targets.h"

namespace app {

namespace {

constexpr const char* kTitle = plumtoddle::scenes::Main_Screen;
constexpr const char* kCharacterSelect = plumtoddle::scenes::Level_Screen;

// The game's log lines during the run: counted, the last few kept for a
// failure report (hundreds of thousands of events log a lot).
class LogCapture {
 public:
  LogCapture() { engine::setLogSink(&LogCapture::keep); }
  ~LogCapture() { engine::setLogSink(nullptr); }
  static void print(std::FILE* out) {
    std::fprintf(out, "monkey: %llu log lines from the game; the last ones:\n",
                 static_cast<unsigned long long>(count_));
    for (const auto& line : last_) std::fprintf(out, "  %s\n", line.c_str());
  }

 private:
  static void keep(const std::string& line) {
    ++count_;
    last_.push_back(line);
    // The 21st line pushes out the first, while count_ goes on counting them all.
    if (last_.size() > kKept) last_.pop_front();
  }
  static constexpr size_t kKept = 20;
  static inline std::deque<std::string> last_;
  static inline uint64_t count_ = 0;
};

// Ctrl-C or a kill ends the run after the current event, with its figures.
// (The display library's own handlers only queue a quit event, which a
// headless run never reads.)
volatile sig_atomic_t interrupted = 0;

void stopOnInterrupt() {
  for (int s : {SIGINT, SIGTERM}) {
    struct sigaction a {};
    // The handler only sets a flag, as little else is allowed inside a signal handler; the loop in
    // run() reads it between events.
    a.sa_handler = [](int) { interrupted = 1; };
    sigemptyset(&a.sa_mask);
    sigaction(s, &a, nullptr);
  }
}

// Node ids are never reused, unlike addresses.
uint64_t runningSceneId() {
  const engine::Scene* s = engine::Director::get().getRunningScene();
  return s ? s->id() : 0;
}

// The "(none)" given without a scene equals neither screen name that backProbe() accepts, so an
// empty director does not pass as an arrival.
std::string runningSceneName() {
  const engine::Scene* s = engine::Director::get().getRunningScene();
  return s ? std::string(s->className()) : std::string("(none)");
}

// Sends one event's commands through the driver, logging each first.
class Sender {
 public:
  Sender(Runtime& runtime, AutomationDriver& driver, MonkeyLog& log, MonkeyInvariants& rules)
      : runtime_(runtime), driver_(driver), log_(log), rules_(rules) {}

  // Logging comes before execution so that a command that crashes the game is already in the log.
  // An answer without "ok" counts as a refusal.
  void send(uint64_t event, const DriverCommand& c) {
    log_.add(event, engine::Director::get().getTime(), c);
    const nlohmann::json r = driver_.execute(c);
    if (!r.value("ok", false)) rules_.fail("the driver refused \"" + driverLine(c) + "\": " + r.value("error", "?"));
    if (runtime_.quitRequested()) rules_.fail("the game quit");
  }

 private:
  Runtime& runtime_;
  AutomationDriver& driver_;
  MonkeyLog& log_;
  MonkeyInvariants& rules_;
};

// From every screen but the title, the back key leads to the character
// select or the title within 2 s of input being on.
void backProbe(uint64_t event, Sender& sender, MonkeyInvariants& rules) {
  auto& d = engine::Director::get();
  if (runningSceneName() == kTitle) return rules.countSkippedBackProbe();
  // A child waits until the screen listens; the input-off rule bounds this.
  while (!rules.inputOn() && !rules.failed()) sender.send(event, stepCommand(1));
  if (rules.failed()) return;
  const std::string from = runningSceneName();
  // The title is tested again because the steps spent waiting for input may have changed the
  // scene.
  if (from == kTitle) return rules.countSkippedBackProbe();
  // The id is compared as well as the name: pressed on the character select, the back key would
  // otherwise seem to have led there before anything happened.
  const uint64_t before = runningSceneId();
  const double pressed = d.getTime();
  sender.send(event, backKeyCommand());
  // During a transition the running scene is the incoming one, so the
  // check holds from the frame the new screen is asked for.
  while (!rules.failed()) {
    const std::string now = runningSceneName();
    if (runningSceneId() != before && (now == kCharacterSelect || now == kTitle)) return rules.countBackProbe(from);
    // Tested after the arrival check, so a screen that comes on the last allowed frame still
    // passes. The 1e-9 absorbs rounding in the game time: with a limit of 2 s, 1.9999999999 s
    // counts as 2.
    if (d.getTime() - pressed >= rules.limits().backWithinSeconds - 1e-9) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.0f s", rules.limits().backWithinSeconds);
      rules.fail("the back key on " + from + " did not lead to " + kCharacterSelect + " or " + kTitle + " within " +
                 buf + " (the running scene is " + (runningSceneId() == before ? "still the same " : "") + now + ")");
      return;
    }
    sender.send(event, stepCommand(1));
  }
}

std::string makeTemporaryFolder(std::string* error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  std::string pattern = (ec ? std::filesystem::path("/tmp") : base).string() + "/plumtoddle-monkey-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a temporary data folder (" + pattern + ")";
    return {};
  }
  return pattern;
}

}  // namespace

// Returns nullptr only when the temporary folder cannot be made. With a data folder given in the
// options, tempDir_ stays empty.
std::unique_ptr<MonkeyRun> MonkeyRun::prepare(const MonkeyOptions& monkey, std::string* error) {
  const Options& options = monkey.game;
  std::unique_ptr<MonkeyRun> m(new MonkeyRun());
  m->events_ = monkey.events;
  m->selftest_ = monkey.selftest;
  if (options.seed) {
    m->seed_ = *options.seed;
  } else {
    std::random_device device;
    // Two 32-bit draws fill the 64-bit seed, which is printed so that the run can be repeated.
    m->seed_ = (uint64_t(device()) << 32) | device();
    std::fprintf(stderr, "monkey: no --seed given; this run uses --seed %llu\n",
                 static_cast<unsigned long long>(m->seed_));
  }
  if (options.dataDir.empty()) {
    m->tempDir_ = makeTemporaryFolder(error);
    if (m->tempDir_.empty()) return nullptr;
  }
  return m;
}

MonkeyRun::~MonkeyRun() {
  // Only a folder made by prepare() is removed, never one the user named. The error code form of
  // remove_all reports a failure without throwing out of the destructor.
  if (tempDir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
}

// Returns 0 when all events passed, 1 when a rule failed and 130 when interrupted; a failure wins
// over an interruption.
int MonkeyRun::run(Runtime& runtime, GameEntry& game) {
  auto& d = engine::Director::get();
  const auto started = std::chrono::steady_clock::now();
  MonkeyInvariants rules{MonkeyLimits{}};
  MonkeyLog log(seed_);
  log.printOnCrash();
  LogCapture logs;
  AutomationDriver driver(runtime, game);
  // The observer holds a reference to rules, which is declared before the driver and therefore
  // outlives it.
  driver.setFrameObserver([&rules] { rules.afterFrame(); });
  Sender sender(runtime, driver, log, rules);
  MonkeyEvents events(seed_);
  const auto targets = [] { return touchTargets(engine::describeRunningScene()); };

  rules.checkCounts();
  rules.afterEvent();  // the first screen
  stopOnInterrupt();
  uint64_t sent = 0;
  while (sent < events_ && !rules.failed() && !interrupted) {
    // Events count from 1: with 1000 events the self-test sets in at event 501.
    const uint64_t event = ++sent;
    // Halfway, so that the log to replay leads somewhere first.
    if (selftest_ && event == events_ / 2 + 1) rules.pretendInputStuck();
    const MonkeyEvent e = events.next(d.getWinSize(), targets);
    if (e.kind == MonkeyEvent::Kind::BackProbe) {
      backProbe(event, sender, rules);
    } else {
      for (const DriverCommand& c : e.commands) {
        sender.send(event, c);
        // The rest of the event is dropped after a failure, so the log ends with the command that
        // brought it out.
        if (rules.failed()) break;
      }
    }
    rules.afterEvent();
  }

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // 130 is the shell's convention for an end by Ctrl-C (128 + 2); a SIGTERM gives it here too.
  if (interrupted && !rules.failed()) {
    std::fprintf(stderr, "monkey: interrupted after event %llu of %llu (seed %llu, %.1f s of game time); %s\n",
                 static_cast<unsigned long long>(sent), static_cast<unsigned long long>(events_),
                 static_cast<unsigned long long>(seed_), d.getTime(), rules.figures().c_str());
    return 130;
  }
  if (!rules.failed()) {
    std::printf("monkey: %llu events, seed %llu, %.1f s of game time in %.1f s; %s\n",
                static_cast<unsigned long long>(sent), static_cast<unsigned long long>(seed_), d.getTime(), wall,
                rules.figures().c_str());
    std::fflush(stdout);
    return 0;
  }
  char where[160];
  std::snprintf(where, sizeof where, "monkey: FAILED at event %llu of %llu (seed %llu, game time %.3f s, scene ",
                static_cast<unsigned long long>(sent), static_cast<unsigned long long>(events_),
                static_cast<unsigned long long>(seed_), d.getTime());
  // The scene name is appended as a string, so its length does not count against the fixed buffer.
  const std::string failure = std::string(where) + runningSceneName() + "): " + rules.failure();
  std::fprintf(stderr, "%s\nmonkey: %s\n", failure.c_str(), rules.figures().c_str());
  LogCapture::print(stderr);
  log.print(stderr);
  // The failure is printed a second time so that it also stands below the long log, at the end of
  // the output.
  std::fprintf(stderr, "%s\n", failure.c_str());
  return 1;
}

}  // namespace app
