/*
 * Runs the driver's command loop: run reads a line, handleLine parses it, execute acts on the
 * director, the game or the target, and one JSON object goes back for it. The driver advances game
 * time only through runFrames, so a command that runs no frames leaves the clock alone. touchDown_
 * lasts between commands, because down, move and up share touch 0 with tap and drag. A refused
 * command is answered with ok false and does not end the loop.
 */
#include "app/driver/automation_driver.h"

#include <cmath>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/input.h"
#include "engine/scene_describe.h"
#include "engine/store.h"

namespace app {

namespace {

using Kind = DriverCommand::Kind;

double frameInterval() {
  const double i = engine::Director::get().getAnimationInterval();
  // An interval that is not positive falls back to 60 frames a second, so framesFor never divides
  // by zero.
  return i > 0 ? i : 1.0 / 60.0;
}

// Whole frames covering `seconds`, rounded up (a tiny tolerance keeps
// 1.0 s at exactly 60 frames).
uint64_t framesFor(double seconds) {
  // 0.02 s at 60 frames a second is 1.2, so 2 frames; 0 s falls just under zero, which rounds up
  // to none.
  const double n = std::ceil(seconds / frameInterval() - 1e-6);
  return n <= 0 ? 0 : uint64_t(n);
}

// Reads one line; false at end of input. A line longer than `limit` is
// consumed whole and reported through `tooLong`.
bool readLine(std::FILE* in, std::string& line, size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  int c = 0;
  // Tells a last line without a newline, which still counts, from the end of input.
  bool any = false;
  while ((c = std::fgetc(in)) != EOF) {
    any = true;
    if (c == '\n') return true;
    // The newline is not counted, so a line of exactly `limit` bytes still passes.
    if (line.size() < limit) {
      line.push_back(char(c));
    } else {
      tooLong = true;
    }
  }
  // A read that failed (a signal that stops the game) gives no line: what
  // came of it is not a whole command.
  return any && !std::ferror(in);
}

}  // namespace

nlohmann::json AutomationDriver::failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }

nlohmann::json AutomationDriver::withTime(nlohmann::json response) const {
  response["ok"] = true;
  // Read when the command's work is done, so the time includes the frames it ran.
  response["time"] = engine::Director::get().getTime();
  return response;
}

void AutomationDriver::runFrames(uint64_t frames) {
  const double dt = frameInterval();
  // A run cut short by the closing window is still answered with ok true; the time in the answer
  // shows how far it got.
  for (uint64_t i = 0; i < frames && !target_.quitRequested(); ++i) {
    target_.frame(dt);
    if (frameObserver_) frameObserver_();
  }
}

nlohmann::json AutomationDriver::handleLine(const std::string& line) {
  ParsedCommand parsed = parseDriverCommand(line);
  if (!parsed.command) return failure(parsed.error);
  return execute(*parsed.command);
}

nlohmann::json AutomationDriver::execute(const DriverCommand& c) {
  auto& d = engine::Director::get();
  const nlohmann::json none = nlohmann::json::object();
  switch (c.kind) {
    case Kind::Step:
      runFrames(c.frames);
      return withTime(none);
    case Kind::Wait:
      runFrames(framesFor(c.seconds));
      return withTime(none);
    case Kind::Down:
      if (touchDown_) return failure("touch 0 is already down");
      touchDown_ = true;
      d.touchBegan(0, {c.x1, c.y1});
      return withTime(none);
    case Kind::Move:
      if (!touchDown_) return failure("touch 0 is not down");
      d.touchMoved(0, {c.x1, c.y1});
      return withTime(none);
    case Kind::Up:
      if (!touchDown_) return failure("touch 0 is not down");
      touchDown_ = false;
      d.touchEnded(0, {c.x1, c.y1});
      return withTime(none);
    case Kind::Tap:
      // Tap and drag leave touchDown_ alone, since their touch begins and ends within one command.
      if (touchDown_) return failure("touch 0 is already down");
      d.touchBegan(0, {c.x1, c.y1});
      runFrames(1);
      d.touchEnded(0, {c.x1, c.y1});
      return withTime(none);
    case Kind::Drag: {
      if (touchDown_) return failure("touch 0 is already down");
      // At least one frame, so that the move is seen before the end.
      const uint64_t n = std::max<uint64_t>(1, framesFor(c.seconds));
      d.touchBegan(0, {c.x1, c.y1});
      // With 3 frames the touch moves to a third, two thirds and all of the way, one move after
      // each frame. If the window closes first, the touch still ends, at the goal.
      for (uint64_t k = 1; k <= n && !target_.quitRequested(); ++k) {
        runFrames(1);
        const float t = float(double(k) / double(n));
        d.touchMoved(0, {c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t});
      }
      d.touchEnded(0, {c.x2, c.y2});
      return withTime(none);
    }
    case Kind::KeyBack:
      d.keyPressed(engine::KEY_BACK);
      d.keyReleased(engine::KEY_BACK);
      return withTime(none);
    case Kind::Background:
      if (game_.background) game_.background();
      return withTime(none);
    case Kind::Foreground:
      if (game_.foreground) game_.foreground();
      return withTime(none);
    case Kind::Host:
      if (!game_.nativeCallback || !game_.nativeCallback(c.text))
        return failure("host: unknown native callback " + c.text);
      return withTime(none);
    case Kind::Random:
      d.random().queue(c.values);
      return {{"ok", true}, {"queued", d.random().queued()}};
    case Kind::Scene: {
      nlohmann::json j = engine::describeRunningScene();
      j["ok"] = true;
      return j;
    }
    case Kind::Events: {
      nlohmann::json list = nlohmann::json::array();
      for (auto& e : d.events().drain()) list.push_back(std::move(e));
      return {{"ok", true}, {"events", std::move(list)}};
    }
    case Kind::Store:
      return {{"ok", true}, {"store", d.store().toJson()}};
    case Kind::Screenshot: {
      const DriverScreenshot r = target_.screenshot(c.text);
      if (!r.ok) return failure(r.error);
      return {{"ok", true}, {"path", c.text}, {"width", r.width}, {"height", r.height}};
    }
    case Kind::Quit:
      // Only a flag: run still writes this answer, then its loop condition ends the run.
      quit_ = true;
      return withTime(none);
  }
  return failure("unhandled command");
}

int AutomationDriver::run(std::FILE* in, std::FILE* out) {
  std::string line;
  bool tooLong = false;
  while (!quitRequested() && readLine(in, line, kMaxLine, tooLong)) {
    // An overlong line gets an answer too, so answers stay matched to lines one for one.
    const nlohmann::json response = tooLong ? failure("command too long") : handleLine(line);
    // Invalid UTF-8 (from a path, say) is replaced rather than failing the line.
    const std::string text = response.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The flush sends the answer out before the next read blocks; otherwise it could sit in the
    // buffer while the other side waits for it.
    if (std::fprintf(out, "%s\n", text.c_str()) < 0 || std::fflush(out) != 0) break;  // the reader is gone
  }
  // End of input is quit.
  return 0;
}

}  // namespace app
