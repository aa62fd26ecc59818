/*
 * Draws random input events for the game and writes driver commands out as text. While a stretch
 * lasts, next() spends one event of it, rolls a kind by the weights of the current mood and builds
 * the commands for it. The mood and what is left of its stretch stay in the MonkeyEvents object
 * between calls. Coordinates and durations are rounded as a command is built, so that the one or
 * two decimals formatDriverLine() prints lose nothing.
 */
#include "tools/monkey/monkey_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

using Kind = DriverCommand::Kind;

// Out of 100 for each mood.
struct Weights {
  int tapTarget, tapAnywhere, dragTarget, dragAnywhere, hold, back, backgroundPair, wait, backProbe;
  constexpr int sum() const {
    return tapTarget + tapAnywhere + dragTarget + dragAnywhere + hold + back + backgroundPair + wait + backProbe;
  }
};
// While playing, the back key comes only with the probe that ends the stretch.
constexpr Weights kPlaying{44, 4, 30, 3, 3, 0, 2, 14, 0};
constexpr Weights kWild{30, 12, 16, 6, 4, 8, 4, 14, 6};
// next() rolls 0 to 99 and leaves the back probe whatever the other weights do not take, so a sum
// other than 100 would shift the odds unnoticed.
static_assert(kPlaying.sum() == 100 && kWild.sum() == 100);
// Wild stretches are much shorter (220 events on average against 1600), so 0.3 of the stretches
// comes to only about 6 in 100 events.
constexpr double kWildShare = 0.3;        // of the stretches
constexpr double kKnownDragShare = 0.6;   // of the drags between targets
constexpr double kCornerHoldShare = 0.2;  // of the wild holds
// Stretches in events: long enough while playing to get through several
// stages (a round of all eight takes about 3000 events).
constexpr int64_t kPlayingShortest = 200, kPlayingLongest = 3000;
constexpr int64_t kWildShortest = 40, kWildLongest = 400;

// Values that survive being printed and parsed again unchanged.
float tenths(double v) { return float(std::round(v * 10.0) / 10.0); }
double hundredths(double v) { return std::round(v * 100.0) / 100.0; }

engine::Vec2 anywhere(MonkeyRandom& r, engine::Size design) {
  // A little beyond the edges too: a finger slides off the screen.
  const double margin = 16.0;
  return {tenths(r.uniform(-margin, design.width + margin)), tenths(r.uniform(-margin, design.height + margin))};
}

// A point in the middle of the target's box, on the screen.
engine::Vec2 inside(MonkeyRandom& r, const TouchTarget& t, engine::Size design) {
  const engine::Rect& b = t.box;
  const double x = b.origin.x + b.size.width * r.uniform(0.2, 0.8);
  const double y = b.origin.y + b.size.height * r.uniform(0.2, 0.8);
  // A box may lie partly off the design area, so the point is pulled back onto it.
  return {tenths(std::clamp(x, 0.0, double(design.width))), tenths(std::clamp(y, 0.0, double(design.height)))};
}

DriverCommand pointCommand(Kind kind, engine::Vec2 p) {
  DriverCommand c;
  c.kind = kind;
  c.x1 = p.x;
  c.y1 = p.y;
  return c;
}

// Only the duration is rounded here: both points must come in already in tenths, as anywhere() and
// inside() give them.
DriverCommand dragCommand(engine::Vec2 from, engine::Vec2 to, double seconds) {
  DriverCommand c = pointCommand(Kind::Drag, from);
  c.x2 = to.x;
  c.y2 = to.y;
  c.seconds = hundredths(seconds);
  return c;
}

DriverCommand simpleCommand(Kind kind) {
  DriverCommand c;
  c.kind = kind;
  return c;
}

// The sources and goals of one kind of drag the scene offers, picked at
// random among the kinds it has; left empty when it has none.
void knownDrag(MonkeyRandom& r, const std::vector<TouchTarget>& ts, std::vector<TouchTarget>& from,
               std::vector<TouchTarget>& to) {
  // One entry per source, not per kind, so a kind with three sources is picked three times as
  // often as one with a single source. `to` stays empty when nothing takes the picked kind.
  std::vector<int> kinds;
  for (const TouchTarget& t : ts)
    if (t.dragSource >= 0) kinds.push_back(t.dragSource);
  if (kinds.empty()) return;
  const int kind = kinds[r.below(kinds.size())];
  for (const TouchTarget& t : ts) {
    if (t.dragSource == kind) from.push_back(t);
    if (t.dragGoal == kind) to.push_back(t);
  }
}

}  // namespace

const char* eventKindName(MonkeyEvent::Kind kind) {
  switch (kind) {
    case MonkeyEvent::Kind::Tap:
      return "tap";
    case MonkeyEvent::Kind::Drag:
      return "drag";
    case MonkeyEvent::Kind::Hold:
      return "hold";
    case MonkeyEvent::Kind::Back:
      return "back";
    case MonkeyEvent::Kind::BackgroundPair:
      return "background";
    case MonkeyEvent::Kind::Wait:
      return "wait";
    case MonkeyEvent::Kind::BackProbe:
      return "back-probe";
  }
  return "?";
}

DriverCommand stepCommand(uint64_t frames) {
  DriverCommand c = simpleCommand(Kind::Step);
  c.frames = frames;
  return c;
}

DriverCommand backKeyCommand() { return simpleCommand(Kind::KeyBack); }

MonkeyEvent MonkeyEvents::next(engine::Size design, const std::function<std::vector<TouchTarget>()>& targets) {
  MonkeyRandom& r = random_;
  MonkeyEvent e;
  // True on the first call too, as moodLeft_ starts at 0, so a run opens with a back probe. The
  // probe is not counted in the stretch: after a draw of 200, the next 200 calls spend it and the
  // one after draws again.
  if (moodLeft_ == 0) {
    wild_ = r.chance(kWildShare);
    moodLeft_ = uint64_t(wild_ ? r.between(kWildShortest, kWildLongest) : r.between(kPlayingShortest, kPlayingLongest));
    e.kind = MonkeyEvent::Kind::BackProbe;
    return e;
  }
  --moodLeft_;
  const Weights& w = wild_ ? kWild : kPlaying;
  int roll = int(r.below(100));
  // Takes each weight off the roll until it drops below zero. While playing, a roll of 50 becomes
  // 6 after tapTarget (44), 2 after tapAnywhere (4) and negative at dragTarget (30), which is
  // chosen. A weight of 0 is never chosen, as the roll is still at least 0 when its turn comes.
  auto take = [&roll](int weight) {
    roll -= weight;
    return roll < 0;
  };
  // What can be touched; while playing, not the ways out of the screen.
  auto touchable = [&] {
    std::vector<TouchTarget> ts = targets();
    if (!wild_) std::erase_if(ts, [](const TouchTarget& t) { return t.wayOut; });
    return ts;
  };
  // A target when the scene has one, else any point.
  auto point = [&](const std::vector<TouchTarget>& ts) {
    // below() divides by the count, so an empty list must not reach it.
    return ts.empty() ? anywhere(r, design) : inside(r, ts[r.below(ts.size())], design);
  };

  if (take(w.tapTarget)) {
    e.kind = MonkeyEvent::Kind::Tap;
    e.commands = {pointCommand(Kind::Tap, point(touchable()))};
  } else if (take(w.tapAnywhere)) {
    e.kind = MonkeyEvent::Kind::Tap;
    e.commands = {pointCommand(Kind::Tap, anywhere(r, design))};
  } else if (take(w.dragTarget)) {
    // From one touchable thing onto another: colours onto wagons, pieces
    // onto their outlines.
    e.kind = MonkeyEvent::Kind::Drag;
    const std::vector<TouchTarget> ts = touchable();
    std::vector<TouchTarget> from, to;
    if (r.chance(kKnownDragShare)) knownDrag(r, ts, from, to);
    // Also taken when the scene has sources but no goal for them. Both ends then come from the
    // same list and can fall on one target; with no targets at all, point() picks anywhere.
    if (from.empty() || to.empty()) from = to = ts;
    e.commands = {dragCommand(point(from), point(to), r.uniform(0.1, 1.2))};
  } else if (take(w.dragAnywhere)) {
    e.kind = MonkeyEvent::Kind::Drag;
    const engine::Vec2 from = anywhere(r, design);
    e.commands = {dragCommand(from, anywhere(r, design), r.uniform(0.05, 1.5))};
  } else if (take(w.hold)) {
    e.kind = MonkeyEvent::Kind::Hold;
    if (wild_ && r.chance(kCornerHoldShare)) {
      // Held in a corner, long: a kiosk's way out to its exit question.
      const engine::Vec2 p{tenths(r.chance(0.5) ? r.uniform(0, 40) : design.width - r.uniform(0, 40)),
                           tenths(r.chance(0.5) ? r.uniform(0, 40) : design.height - r.uniform(0, 40))};
      // The step between makes the game run 150 to 240 frames with the finger down; the lift
      // belongs to the same event, so no touch is carried into the next.
      e.commands = {pointCommand(Kind::Down, p), stepCommand(uint64_t(r.between(150, 240))), pointCommand(Kind::Up, p)};
      return e;
    }
    const engine::Vec2 p = r.chance(0.5) ? point(touchable()) : anywhere(r, design);
    e.commands = {pointCommand(Kind::Down, p), stepCommand(uint64_t(r.between(18, 150))), pointCommand(Kind::Up, p)};
  } else if (take(w.back)) {
    e.kind = MonkeyEvent::Kind::Back;
    e.commands = {backKeyCommand()};
  } else if (take(w.backgroundPair)) {
    e.kind = MonkeyEvent::Kind::BackgroundPair;
    // Both halves belong to one event, so its commands do not leave the game in the background for
    // the next one.
    e.commands = {simpleCommand(Kind::Background), stepCommand(uint64_t(r.between(1, 180))),
                  simpleCommand(Kind::Foreground)};
  } else if (take(w.wait)) {
    e.kind = MonkeyEvent::Kind::Wait;
    // On the log scale about half of these waits last 15 frames or fewer.
    e.commands = {stepCommand(r.logUniform(1, 240))};
  } else {
    // Reached only in the wild mood, by the rolls 94 to 99: the playing weights tested above
    // already add up to 100.
    e.kind = MonkeyEvent::Kind::BackProbe;
  }
  return e;
}

int formatDriverLine(const DriverCommand& c, char* buf, size_t size) {
  switch (c.kind) {
    case Kind::Step:
      return std::snprintf(buf, size, "step %llu", static_cast<unsigned long long>(c.frames));
    case Kind::Wait:
      return std::snprintf(buf, size, "wait %.2f", c.seconds);
    case Kind::Down:
      return std::snprintf(buf, size, "down %.1f %.1f", double(c.x1), double(c.y1));
    case Kind::Move:
      return std::snprintf(buf, size, "move %.1f %.1f", double(c.x1), double(c.y1));
    case Kind::Up:
      return std::snprintf(buf, size, "up %.1f %.1f", double(c.x1), double(c.y1));
    case Kind::Tap:
      return std::snprintf(buf, size, "tap %.1f %.1f", double(c.x1), double(c.y1));
    case Kind::Drag:
      return std::snprintf(buf, size, "drag %.1f %.1f %.1f %.1f %.2f", double(c.x1), double(c.y1), double(c.x2),
                           double(c.y2), c.seconds);
    case Kind::KeyBack:
      return std::snprintf(buf, size, "key back");
    case Kind::Background:
      return std::snprintf(buf, size, "background");
    case Kind::Foreground:
      return std::snprintf(buf, size, "foreground");
    case Kind::Host:
      return std::snprintf(buf, size, "host %s", c.text.c_str());
    case Kind::Random: {
      int n = std::snprintf(buf, size, "random");
      for (uint32_t v : c.values) {
        // Stops once the buffer is full or a call has failed: otherwise buf + n would point past
        // the end and size - n would wrap round to a huge count.
        if (n < 0 || size_t(n) >= size) break;
        const int m = std::snprintf(buf + n, size - size_t(n), " %u", unsigned(v));
        n = m < 0 ? m : n + m;
      }
      return n;
    }
    case Kind::Scene:
      return std::snprintf(buf, size, "scene");
    case Kind::Events:
      return std::snprintf(buf, size, "events");
    case Kind::Store:
      return std::snprintf(buf, size, "store");
    case Kind::Screenshot:
      return std::snprintf(buf, size, "screenshot %s", c.text.c_str());
    case Kind::Quit:
      return std::snprintf(buf, size, "quit");
  }
  return std::snprintf(buf, size, "?");
}

std::string driverLine(const DriverCommand& c) {
  std::string out(64, '\0');
  // The extra one is the string's own terminator, which snprintf overwrites with another zero, so
  // 64 characters still fit.
  int n = formatDriverLine(c, out.data(), out.size() + 1);
  if (n >= 0 && size_t(n) > out.size()) {
    out.resize(size_t(n));
    n = formatDriverLine(c, out.data(), out.size() + 1);
  }
  // Cuts off the unused zeros, so that `key back` ends up 8 characters long; a failed format gives
  // an empty line.
  out.resize(n < 0 ? 0 : size_t(n));
  return out;
}

}  // namespace app
