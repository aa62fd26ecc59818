/*
 * Turns a JSON snapshot of the running game into one tap, drag or wait and sends it through the
 * GameConnection. look() fetches the snapshot and tracks how long the current screen has lasted,
 * decide() picks the move from the input flags and the scene's class, and perform() sends it and
 * waits for the answer to play out. Deciding is not a pure query: the counters and the served
 * board's id advance as a move is chosen, so each decided move should be performed once.
 * playUntil() repeats this cycle under a time limit, and playStages() builds on it.
 */
#include "tests/support/bot.h"

#include <algorithm>

#include "tests/game/minigame_solver.h"
#include "tests/support/screen_map.h"

namespace plumtoddle::testing {

namespace {

using nlohmann::json;

constexpr double kDragSeconds = 0.3;
// A button's radial transition lasts 1.0 s; a colour's celebration keeps
// input off for 1.0 s.
constexpr double kAfterButton = 0.2;
constexpr double kAfterColour = 1.05;
constexpr double kAfterBoard = 0.5;
// Picture numbers run from 1 to this count, so the counter modulo 12 has 1 added before it goes
// into a texture name.
constexpr int kPaletteColours = 12;
// The board takes no toy dropped at or below this height.
constexpr float kLowestDrop = 230;

std::string textureOf(const json& node) { return node.value("texture", std::string{}); }
bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

engine::Vec2 centre(const json& node) { return centreOf(node); }

BotMove tapAt(const json& node, std::string why, double after = kAfterButton) {
  BotMove m;
  m.kind = BotMove::Kind::Tap;
  m.from = centre(node);
  m.waitAfter = after;
  m.why = std::move(why);
  return m;
}

BotMove dragTo(engine::Vec2 from, engine::Vec2 to, double after, std::string why) {
  BotMove m;
  m.kind = BotMove::Kind::Drag;
  m.from = from;
  m.to = to;
  m.seconds = kDragSeconds;
  m.waitAfter = after;
  m.why = std::move(why);
  return m;
}

}  // namespace

// ---- scene reading

const json* layerOfClass(const json& scene, const std::string& className) {
  // A node of kind "scene" is passed over even when its class matches. The returned pointer, here
  // and in visibleWithTexture, points into the caller's JSON and lives only as long as that does.
  for (const json& n : scene.at("nodes"))
    if (n.value("class", std::string{}) == className && n.value("kind", "") != "scene") return &n;
  return nullptr;
}

const json* visibleWithTexture(const json& scene, const std::string& texture) {
  for (const json& n : scene.at("nodes"))
    if (textureOf(n) == texture && n.value("visible", false)) return &n;
  return nullptr;
}

// ---- the bot

Bot::Bot(GameConnection& game, BotOptions options) : game_(game), options_(options) {}

// A layer laid over the scene that is in sight (a closed language popup is
// moved far out of the window and stays a child).
const json* shownOverlay(const json& scene, const std::string& className) {
  const json* layer = layerOfClass(scene, className);
  if (!layer || !layer->value("visible", false)) return nullptr;
  const json design = scene.value("design", json::array({1024, 768}));
  // Visibility alone is not enough: a popup parked outside the window still counts as visible, so
  // its box must also touch the design area, 1024 by 768 when the scene gives none.
  const engine::Rect window{0, 0, design.at(0).get<float>(), design.at(1).get<float>()};
  return boxOf(*layer).intersectsRect(window) ? layer : nullptr;
}

std::string Bot::screenOf(const json& scene) {
  const std::string name = scene.value("scene", std::string{});
  // An overlay in sight wins over the scene's own name, and the first match in kOverlays decides
  // when several are shown.
  for (const char* overlay : screen_map::kOverlays)
    if (shownOverlay(scene, overlay)) return overlay;
  return name;
}

BotMove Bot::idle(const std::string& why, double seconds) const {
  BotMove m;
  m.kind = BotMove::Kind::Wait;
  m.seconds = seconds;
  m.why = why;
  return m;
}

BotMove Bot::decide(const json& scene) {
  const std::string name = scene.value("scene", std::string{});
  // Both checks come before any screen's own logic, so no counter advances for a touch the game
  // would not take. A missing "input" field counts as off.
  if (scene.value("transition", false)) return idle(name + ": transition", options_.idleSeconds);
  if (!scene.value("input", false)) return idle(name + ": input off", options_.idleSeconds);
  if (name == scenes::Main_Screen) return mainScreen(scene);
  if (name == scenes::Level_Screen) return characterSelect(scene);
  if (name == scenes::Train_view) return trainHub(scene);
  if (name == scenes::Board_view) return board(scene);
  if (name == scenes::Level) {
    if (shownOverlay(scene, scenes::PlayArea_Enter_Loading))
      return idle("PlayArea_Enter_Loading: filling", options_.loadingSeconds);
    return idle("Level: dispatching", options_.idleSeconds);
  }
  return miniGame(scene);
}

BotMove Bot::mainScreen(const json& scene) {
  // A language popup left open is closed first.
  if (shownOverlay(scene, scenes::LanguageSelection)) {
    if (const json* close = visibleWithTexture(scene, "PopUp_Close.png"))
      return tapAt(*close, "LanguageSelection: close");
    return idle("LanguageSelection: opening", options_.idleSeconds);
  }
  if (const json* play = visibleWithTexture(scene, "Setting_Play-Button.png"))
    return tapAt(*play, "Main_Screen: play button");
  return idle("Main_Screen: no play button", options_.idleSeconds);
}

BotMove Bot::characterSelect(const json& scene) {
  // A fixed choice of 1 or more is used as it stands; otherwise the picks cycle: 0 picked gives
  // engine 1, 2 gives 3, and 3 gives 1 again.
  const int character = options_.character >= 1 ? options_.character : charactersPicked_ % 3 + 1;
  const std::string picture = "Level_Screen_Engine_" + std::to_string(character) + ".png";
  const json* engine = visibleWithTexture(scene, picture);
  if (!engine) return idle("Level_Screen: no " + picture, options_.idleSeconds);
  // Counted only once the picture is found, so idling on this screen does not skip an engine.
  ++charactersPicked_;
  return tapAt(*engine, "Level_Screen: engine " + std::to_string(character));
}

namespace {

// The train container of the hub: a colour layer right under its layer.
const json* hubTrain(const json& scene) {
  const json* hub = layerOfClass(scene, scenes::Train_view);
  if (!hub) return nullptr;
  for (const json& n : scene.at("nodes"))
    if (n.value("kind", "") == "color_layer" && n.contains("parent") && n["parent"] == (*hub)["id"]) return &n;
  return nullptr;
}

}  // namespace

bool Bot::hubTrainStands(const json& scene) {
  // A train with no running actions stands still. A missing train counts as not standing, while a
  // missing "actions" field counts as zero.
  const json* train = hubTrain(scene);
  return train && train->value("actions", 0) == 0;
}

std::vector<json> Bot::whiteWagons(const json& scene) {
  std::vector<json> white;
  const json* train = hubTrain(scene);
  if (!train) return white;
  for (const json& n : scene.at("nodes"))
    if (n.contains("parent") && n["parent"] == (*train)["id"] && textureOf(n) == screen_map::kHubColours.goal &&
        n.value("visible", false))
      white.push_back(n);
  // The scene's node order need not follow position; sorting by x makes front() the leftmost white
  // wagon.
  std::sort(white.begin(), white.end(), [](const json& a, const json& b) { return centre(a).x < centre(b).x; });
  return white;
}

// The hub: a palette wagon is dragged onto a white wagon once the train has
// driven in; the drop target lies under the standing wagon.
BotMove Bot::trainHub(const json& scene) {
  // The drop point is read from this snapshot, so a train still moving would have left it by the
  // time the drag ends.
  if (!hubTrainStands(scene)) return idle("Train_view: train moving", options_.idleSeconds);
  const std::vector<json> white = whiteWagons(scene);
  if (white.empty()) return idle("Train_view: coloured", options_.idleSeconds);

  // Colours are taken in turn over the whole play, not per train: counter 0 gives 1, 11 gives 12,
  // and 12 starts again at 1.
  const int colour = coloursUsed_ % kPaletteColours + 1;
  const std::string picture = std::string(screen_map::kHubColours.source) + std::to_string(colour) + ".png";
  const json* palette = visibleWithTexture(scene, picture);
  if (!palette) return idle("Train_view: no " + picture, options_.idleSeconds);
  ++coloursUsed_;
  return dragTo(centre(*palette), centre(white.front()), kAfterColour, "Train_view: colour " + std::to_string(colour));
}

// The board: an offered toy (above the board) is dragged to a place of its
// own on the board, higher than the lowest drop the board accepts.
BotMove Bot::board(const json& scene) {
  // One toy a visit: the board hands over 1.0 s later, and the hub's set-up
  // switches input on a frame before it replaces the board.
  const json* layer = layerOfClass(scene, scenes::Board_view);
  // Compares layer ids, so a later visit is served again only if its board layer carries a
  // different id.
  if (layer && (*layer)["id"] == servedBoard_) return idle("Board_view: toy placed", options_.idleSeconds);
  const json* boardNode = visibleWithTexture(scene, std::string(screen_map::kBoardToys.goal));
  if (!boardNode) return idle("Board_view: no board", options_.idleSeconds);
  const engine::Rect area = boxOf(*boardNode);
  std::vector<json> offered;
  for (const json& n : gameNodes(scene))
    if (startsWith(textureOf(n), screen_map::kBoardToys.source) && n.value("visible", false) &&
        centre(n).y > area.maxY())
      offered.push_back(n);
  if (offered.empty()) return idle("Board_view: nothing offered", options_.idleSeconds);
  std::sort(offered.begin(), offered.end(), [](const json& a, const json& b) { return centre(a).x < centre(b).x; });

  // Eight places in two rows, taken in turn: a stage's toy each.
  if (layer) servedBoard_ = (*layer)["id"];
  // The visit number picks both toy and place. Visit 5 gives column 0.15 + 0.23 * 1 = 0.38 and row
  // 0.78; visit 8 is back at column 0.15 and row 0.45. With 3 toys offered, visit 5 takes index 2.
  const int k = boardVisits_++;
  const json& toy = offered[static_cast<size_t>(k) % offered.size()];
  const float column = 0.15f + 0.23f * static_cast<float>(k % 4);
  const float row = (k / 4) % 2 == 0 ? 0.45f : 0.78f;
  // The height is held at 250 or more: a board starting at y 100 and 300 high would put the first
  // row at 235, which is raised to 250.
  const engine::Vec2 to{area.minX() + area.size.width * column,
                        std::max(area.minY() + area.size.height * row, kLowestDrop + 20)};
  return dragTo(centre(toy), to, kAfterBoard, "Board_view: toy onto the board");
}

BotMove Bot::miniGame(const json& scene) {
  const std::string name = scene.value("scene", std::string{});
  const std::vector<SolverMove> plan = solveMiniGame(scene);
  if (plan.empty()) return idle(name + ": waiting", options_.idleSeconds);
  // Only the first step of the plan is played. The rest is dropped and solved afresh from the next
  // scene, so each move rests on what the game shows then.
  const SolverMove& s = plan.front();
  BotMove m;
  m.kind = s.kind == SolverMove::Kind::Tap ? BotMove::Kind::Tap : BotMove::Kind::Drag;
  m.from = s.from;
  m.to = s.to;
  m.seconds = s.dragSeconds;
  m.waitAfter = s.waitAfter;
  m.why = name + ": answer";
  return m;
}

void Bot::perform(const BotMove& m) {
  switch (m.kind) {
    case BotMove::Kind::Wait:
      // Returns early, so a plain wait neither counts as a touch nor adds waitAfter.
      game_.wait(m.seconds);
      return;
    case BotMove::Kind::Tap:
      game_.tap(m.from);
      break;
    case BotMove::Kind::Drag:
      game_.drag(m.from, m.to, m.seconds);
      break;
  }
  ++touches_;
  game_.wait(m.waitAfter);
}

const json& Bot::look() {
  last_ = game_.scene();
  const std::string screen = screenOf(last_);
  const double now = game_.time();
  // An emptied journal also takes this branch, so forgetScreensSeen() restarts the stay clock at
  // the next look.
  if (seen_.empty() || seen_.back() != screen) {
    seen_.push_back(screen);
    screenSince_ = now;
  }
  if (screenSince_ < 0) screenSince_ = now;
  longestStay_ = std::max(longestStay_, now - screenSince_);
  return last_;
}

BotMove Bot::play() {
  BotMove m = decide(look());
  perform(m);
  return m;
}

bool Bot::playUntil(const std::function<bool(const json&)>& done, double gameSeconds) {
  stuck_.clear();
  const double deadline = game_.time() + gameSeconds;
  while (game_.time() < deadline) {
    if (done(look())) return true;
    // The stay is measured from when the screen was first seen, which may be before this call:
    // playUntil does not reset screenSince_.
    if (game_.time() - screenSince_ > options_.noProgressSeconds) {
      stuck_ = "no new screen for " + std::to_string(int(game_.time() - screenSince_)) + " s on " + seen_.back();
      return false;
    }
    perform(decide(last_));
  }
  stuck_ = "not done within " + std::to_string(int(gameSeconds)) + " s";
  return false;
}

bool Bot::playStages(int stages, double gameSeconds) {
  int boards = 0;
  bool onBoard = false;
  return playUntil(
      [&](const json& scene) {
        const std::string name = scene.value("scene", std::string{});
        // Counts entries, not looks: onBoard remembers the previous look, so ten looks at one
        // board add 1. Starting on a board counts it at once.
        if (name == scenes::Board_view && !onBoard) ++boards;
        onBoard = name == scenes::Board_view;
        // The hub must also have finished its transition. With stages = 1, a hub seen before the
        // first board does not end the play, as boards is still 0.
        return boards == stages && name == scenes::Train_view && !scene.value("transition", false);
      },
      gameSeconds);
}

}  // namespace plumtoddle::testing
