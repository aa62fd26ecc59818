/*
 * Turns a JSON dump of the running scene into the taps and drags that finish the learning game in
 * it. The scene's name picks the solver; each solver looks only at the direct children of the game
 * layer and aims at the centres of their boxes. Where the title tells what to touch, its text is
 * looked up in the translation table to get the item's number back. Only that table is kept
 * between calls, so a caller can play the first move, dump the scene again and ask anew.
 */
#include "tests/game/minigame_solver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "game/minigames/bigger_smaller.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/translations.h"

namespace plumtoddle::testing {

namespace {

using nlohmann::json;

// The answer animations keep input off for 1.0 s (a pair: 1.8 s); a little
// more lets the last frame of it pass.
constexpr double kAfterAnswer = 1.2;
constexpr double kAfterPair = 2.0;
constexpr double kDragSeconds = 0.3;

std::string textureOf(const json& node) { return node.value("texture", std::string{}); }

// Full opacity means the item can still be answered. The right toy of StartWith_Latter drops to
// 254 once touched, which looks the same but fails here; a node without an opacity counts as
// closed.
bool isOpen(const json& node) { return node.value("opacity", 0) == 255; }

bool hasArea(const json& node) {
  const engine::Rect box = boxOf(node);
  return box.size.width > 0 && box.size.height > 0;
}

SolverMove tapOn(const json& node) { return {SolverMove::Kind::Tap, centreOf(node), {}, 0, kAfterAnswer}; }

// The number n of the translation entry "<game>_<n>" whose title, in any
// language, the scene shows; 0 when none is.
int promptNumber(const json& scene, const std::string& game) {
  // Built on the first call and kept, so the file is read and parsed once per run.
  static const Translations table = [] {
    Translations t;
    std::ifstream in(PLUMTODDLE_SOURCE_DIR "/assets/translations.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    t.parse(text.str());
    return t;
  }();
  const std::string title = titleText(scene);
  for (const auto& [id, entry] : table.entries()) {
    // A prefix test. For "Correct_Color_3" the game's name has 13 characters, so the number is
    // read from index 14 and gives 3.
    if (id.rfind(game + "_", 0) != 0) continue;
    // The language in use is not known here, so the title is compared with the text of each one.
    for (const auto& [code, shown] : entry.shown)
      if (shown == title) return std::atoi(id.c_str() + game.size() + 1);
  }
  return 0;
}

// The games that name their target in the title: the picture whose prompt
// the title shows.
std::vector<SolverMove> tapPrompted(const json& scene, const char* picture, const std::string& game) {
  const int i = promptNumber(scene, game);
  if (i == 0) return {};
  const auto node = spriteWithTexture(scene, numberedName(picture, i));
  // A closed picture gives no move: the title may still name it after the right answer, and it
  // must not be tapped twice.
  if (!node || !isOpen(*node)) return {};
  return {tapOn(*node)};
}

std::vector<SolverMove> solveBiggerSmaller(const json& scene) {
  const int mode = promptNumber(scene, "Bigger_smaller");
  const bool bigger = mode == Bigger_smaller::kBigger;
  // A title that was not found gives 0, which is neither mode: no move rather than a guess.
  if (!bigger && mode != Bigger_smaller::kSmaller) return {};
  const std::string prefix = bigger ? "Bigger_Toy_" : "Smaller_Toy_";
  std::optional<json> best;
  auto area = [](const json& n) { return boxOf(n).size.width * boxOf(n).size.height; };
  for (const json& n : gameNodes(scene)) {
    if (n.value("kind", "") != "sprite" || textureOf(n).rfind(prefix, 0) != 0 || !isOpen(n)) continue;
    // The first open toy is taken as it comes, later ones only when strictly better, so of two
    // equal areas the earlier node stays.
    if (!best || (bigger ? area(n) > area(*best) : area(n) < area(*best))) best = n;
  }
  if (!best) return {};
  return {tapOn(*best)};
}

std::vector<SolverMove> solveCountToys(const json& scene) {
  std::vector<SolverMove> moves;
  for (const json& n : gameNodes(scene))
    if (n.value("kind", "") == "sprite" && textureOf(n).rfind("Toy_Count_", 0) == 0 && isOpen(n))
      moves.push_back(tapOn(n));
  return moves;
}

std::vector<SolverMove> solveStartWithLatter(const json& scene) {
  return tapPrompted(scene, "Start_with_latter_Toy_%d.png", "StartWith_Latter");
}

// Every piece that is still there is dragged onto the blank of its number.
std::vector<SolverMove> solveMakePair(const json& scene) {
  // Keyed by the picture's number, so pieces pair with blanks by lookup and the drags come out in
  // rising order.
  std::map<int, json> pieces, blanks;
  for (const json& n : gameNodes(scene)) {
    // A matched piece shrinks away while it dances: it is gone already.
    if (n.value("kind", "") != "sprite" || !hasArea(n) || n.value("actions", 0) > 0) continue;
    int set = 0, i = 0;
    const std::string tex = textureOf(n);
    // A result of 2 means both numbers were read. "Makepair_pattern_2_Blank_3.png" stops this
    // first format at "Blank" with 1, then matches the second and is stored as blank 3.
    if (std::sscanf(tex.c_str(), "Makepair_pattern_%d_Color_%d.png", &set, &i) == 2)
      pieces[i] = n;
    else if (std::sscanf(tex.c_str(), "Makepair_pattern_%d_Blank_%d.png", &set, &i) == 2)
      blanks[i] = n;
  }
  std::vector<SolverMove> moves;
  for (const auto& [i, piece] : pieces) {
    const auto blank = blanks.find(i);
    if (blank == blanks.end()) continue;
    moves.push_back({SolverMove::Kind::Drag, centreOf(piece), centreOf(blank->second), kDragSeconds, kAfterPair});
  }
  return moves;
}

}  // namespace

engine::Rect boxOf(const json& node) {
  // Stored as x, y, width, height. A missing or shorter box throws instead of giving a wrong place
  // to touch.
  const json& b = node.at("box");
  return {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
}

engine::Vec2 centreOf(const json& node) {
  const engine::Rect box = boxOf(node);
  return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

std::vector<json> gameNodes(const json& scene) {
  const std::string game = scene.value("scene", std::string{});
  const json& nodes = scene.at("nodes");
  std::optional<json> layerId;
  for (const json& n : nodes)
    if (n.value("class", std::string{}) == game && n.value("kind", "") != "scene") {
      layerId = n.at("id");
      break;
    }
  std::vector<json> out;
  if (!layerId) return out;
  for (const json& n : nodes)
    if (n.contains("parent") && n.at("parent") == *layerId) out.push_back(n);
  return out;
}

std::optional<json> spriteWithTexture(const json& scene, const std::string& texture) {
  for (const json& n : gameNodes(scene))
    if (n.value("kind", "") == "sprite" && textureOf(n) == texture) return n;
  return std::nullopt;
}

std::string titleText(const json& scene) {
  std::optional<json> top;
  for (const json& n : gameNodes(scene))
    if (n.value("kind", "") == "label" && (!top || centreOf(n).y > centreOf(*top).y)) top = n;
  return top ? top->value("text", std::string{}) : std::string{};
}

std::vector<SolverMove> solveMiniGame(const json& scene) {
  const std::string game = scene.value("scene", std::string{});
  if (game == "Correct_Color") return tapPrompted(scene, "Correct_Color_%d.png", game);
  if (game == "Correct_shape") return tapPrompted(scene, "Correct_shape_%d.png", game);
  if (game == "Bigger_smaller") return solveBiggerSmaller(scene);
  if (game == "Count_toys") return solveCountToys(scene);
  if (game == "StartWith_Latter") return solveStartWithLatter(scene);
  if (game == "Make_Pair") return solveMakePair(scene);
  // Other scenes, such as "Level", have no moves; the stage test then just runs frames.
  return {};
}

}  // namespace plumtoddle::testing
