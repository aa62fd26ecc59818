// What the screen tests share: a fixture that touches nodes where they really
// are (their boxes carried into scene coordinates) and runs the clock to a
// moment of the screen's timeline.
#pragma once

#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "game/parts/parental_gate.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {

// The node's bounding box in scene coordinates.
inline engine::Rect sceneBox(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->getNodeToWorldTransform().applyToRect(node->getBoundingBox()) : node->getBoundingBox();
}

inline engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Rect box = sceneBox(node);
  return {box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f};
}

// The first node under `root` (depth-first, drawing order) showing the
// picture `texture`, optionally only among those visible with their ancestors.
inline engine::Node* findShowing(engine::Node* root, const std::string& texture, bool visibleOnly = true) {
  if (!root || (visibleOnly && !root->isVisible())) return nullptr;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(root); sprite && sprite->getTextureName() == texture) return root;
  if (auto* item = dynamic_cast<engine::MenuItemImage*>(root); item && item->getTextureName() == texture) return root;
  for (auto* child : root->getChildren())
    if (auto* found = findShowing(child, texture, visibleOnly)) return found;
  return nullptr;
}

class ScreensTest : public GameTest {
 protected:
  void tapOn(const engine::Node* node) {
    const engine::Vec2 c = centreOf(node);
    tap(c.x, c.y);
  }
  void downOn(const engine::Node* node) {
    const engine::Vec2 c = centreOf(node);
    down(c.x, c.y);
  }
  engine::Node* showing(const std::string& texture) { return findShowing(scene(), texture); }
  // Runs frames until the clock (seconds since the first scene started) reaches `t`.
  void waitUntil(double t) {
    while (director().getTime() < t - 1e-9) step();
  }
  // The files of the sound effects played so far.
  std::vector<std::string> effectFiles() {
    std::vector<std::string> files;
    for (const auto& e : events("effect")) files.push_back(e["file"].get<std::string>());
    return files;
  }
  int effectCount(const std::string& file) {
    int n = 0;
    for (const auto& f : effectFiles()) n += f == file;
    return n;
  }
  // Scene changes recorded so far, as "name/transition".
  std::vector<std::string> sceneChanges() {
    std::vector<std::string> changes;
    for (const auto& e : events("scene"))
      changes.push_back(e["name"].get<std::string>() + "/" + e["transition"].get<std::string>());
    return changes;
  }
  // The latest scene change, "" when there was none.
  std::string lastSceneChange() {
    const auto changes = sceneChanges();
    return changes.empty() ? std::string() : changes.back();
  }
  int hostCalls(const std::string& op) { return host_.count(op); }

  // The parental gate up over the running scene, or nullptr.
  ParentalGate* gate() {
    ParentalGate* g = find<ParentalGate>();
    return g && g->getParent() ? g : nullptr;
  }
  // The key showing `digit` on the open gate, or nullptr.
  engine::MenuItemImage* gateKey(int digit) {
    for (int i = 0; i < GateChallenge::kKeys; ++i)
      if (gate()->challenge().keys()[i] == digit) return gate()->key(i);
    return nullptr;
  }
  // Answers the open gate as a grown-up would: every digit of every sum.
  void answerGate() {
    ASSERT_NE(gate(), nullptr);
    for (int sum = 0; sum < GateChallenge::kSums; ++sum) {
      for (char digit : std::to_string(gate()->challenge().answer())) {
        engine::MenuItemImage* key = gateKey(digit - '0');
        ASSERT_NE(key, nullptr);
        tapOn(key);
      }
    }
    step();
  }
  // Taps a key that is not the next digit of the answer.
  void answerGateWrong() {
    ASSERT_NE(gate(), nullptr);
    const GateChallenge& c = gate()->challenge();
    const int next = std::to_string(c.answer())[c.entered().size()] - '0';
    for (int i = 0; i < GateChallenge::kKeys; ++i) {
      if (c.keys()[i] != next) {
        tapOn(gate()->key(i));
        step();
        return;
      }
    }
  }
};

}  // namespace plumtoddle::testing
