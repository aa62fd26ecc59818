/*
 * Turns a test's intentions into exact random draws, touches and waits, then reads the outcome
 * back from the node tree, the event log and the store. Lookups start at the layer whose class
 * name equals the scene name and see only its direct children, which keeps the embedded train's
 * sprites out. Draws have to be queued before the scene is opened.
 */
#include "tests/game/minigame_test_support.h"

#include <algorithm>

#include "game/shell/game_state.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle::testing {

void MiniGameTest::SetUp() {
  GameTest::SetUp();
  is_trainview_complete = true;
}

void MiniGameTest::openGame(const std::string& game, const std::vector<uint32_t>& draws) {
  queueRandom(draws);
  open(game);
  step();
}

// Each item becomes its zero-based value: {2, 3, 1} gives 1, 2, 0. Items must be at least 1, since
// 0 would wrap to a huge unsigned number.
std::vector<uint32_t> MiniGameTest::orderDraws(const std::vector<int>& order) {
  std::vector<uint32_t> draws;
  for (int item : order) draws.push_back(static_cast<uint32_t>(item - 1));
  return draws;
}

std::vector<uint32_t> MiniGameTest::concat(std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

engine::Layer* MiniGameTest::gameLayer() {
  if (!scene()) return nullptr;
  for (engine::Node* child : scene()->getChildren())
    if (child->className() == sceneName()) return dynamic_cast<engine::Layer*>(child);
  return nullptr;
}

// The first exact match wins. A miss records a failure but does not stop the test, so the caller
// still receives null.
engine::Sprite* MiniGameTest::sprite(const std::string& texture) {
  engine::Layer* layer = gameLayer();
  if (layer)
    for (engine::Node* child : layer->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getTextureName() == texture) return s;
  ADD_FAILURE() << "no sprite of " << texture << " in " << sceneName();
  return nullptr;
}

// Of two labels at the same height the earlier child is kept; the result is null when there is no
// layer or no label.
engine::Label* MiniGameTest::title() {
  engine::Label* top = nullptr;
  if (engine::Layer* layer = gameLayer())
    for (engine::Node* child : layer->getChildren())
      if (auto* l = dynamic_cast<engine::Label*>(child); l && (!top || l->getPositionY() > top->getPositionY()))
        top = l;
  return top;
}

// The small tolerance keeps rounding in the summed frame times from costing one frame too many.
void MiniGameTest::runUntil(double time) {
  while (director().getTime() < time - 1e-9) step();
}

engine::Vec2 MiniGameTest::centre(const engine::Node* node) const {
  const engine::Rect box = node->getBoundingBox();
  return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

// A null node ends only this helper; the calling test runs on with the failure recorded.
void MiniGameTest::tapOn(const engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Vec2 p = centre(node);
  tap(p.x, p.y);
}

std::vector<std::string> MiniGameTest::effects() {
  std::vector<std::string> files;
  for (const auto& e : events("effect")) files.push_back(e.value("file", std::string{}));
  return files;
}

int MiniGameTest::effectCount(const std::string& file) {
  const auto all = effects();
  return static_cast<int>(std::count(all.begin(), all.end(), file));
}

int MiniGameTest::scenesStarted(const std::string& name) {
  int n = 0;
  for (const auto& e : events("scene")) n += e.value("name", std::string{}) == name;
  return n;
}

std::string MiniGameTest::wagonPicture(int n) { return store().getString(keys::imageToyNo(n)); }

void MiniGameTest::perform(const SolverMove& move, bool waitAfter) {
  if (move.kind == SolverMove::Kind::Tap)
    tap(move.from.x, move.from.y);
  else
    drag(move.from.x, move.from.y, move.to.x, move.to.y, move.dragSeconds);
  if (waitAfter) wait(move.waitAfter);
}

}  // namespace plumtoddle::testing
