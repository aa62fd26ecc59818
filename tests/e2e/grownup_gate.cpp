#include "grownup_gate.h"

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

namespace plumtoddle_test {

namespace {

using nlohmann::json;

// The sums the gate asks (GateChallenge::kSums; the tests drive the
// executable, so they do not link the game).
constexpr int kSums = 3;

// "seven" -> 7, from the table's English number words.
std::map<std::string, int> numberWords() {
  std::ifstream in(std::string(PLUMTODDLE_ASSET_DIR) + "/translations.json");
  const json labels = json::parse(in)["labels"];
  std::map<std::string, int> words;
  for (int n = 1; n <= 9; ++n) words[labels["gate_number_" + std::to_string(n)]["en"]] = n;
  return words;
}

std::string at(const json& node) {
  const json& b = node["box"];
  return std::to_string(b[0].get<double>() + b[2].get<double>() / 2) + " " +
         std::to_string(b[1].get<double>() + b[3].get<double>() / 2);
}

// The gate's nodes: its question's sum, and the key showing each digit.
struct Gate {
  int answer = -1;
  std::map<int, json> keys;
};

Gate readGate(DriverSession& d) {
  Gate g;
  const json nodes = d.send("scene")["nodes"];
  std::map<int, json> byId;
  std::optional<int> layer;
  for (const json& n : nodes) {
    byId[n["id"].get<int>()] = n;
    if (n.value("class", "") == "Parental_gate") layer = n["id"].get<int>();
  }
  if (!layer) return g;
  auto inGate = [&](const json& n) {
    for (json p = n; !p["parent"].is_null(); p = byId[p["parent"].get<int>()])
      if (p["parent"] == *layer) return true;
    return false;
  };
  static const std::map<std::string, int> words = numberWords();
  static const std::regex sum("What is (\\w+) plus (\\w+)\\?");
  for (const json& n : nodes) {
    if (n["kind"] != "label" || !inGate(n)) continue;
    const std::string text = n.value("text", "");
    std::smatch m;
    if (std::regex_search(text, m, sum) && words.count(m[1]) && words.count(m[2]))
      g.answer = words.at(m[1]) + words.at(m[2]);
    const json& parent = byId[n["parent"].get<int>()];
    if (parent["kind"] == "menu_item" && text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0])))
      g.keys[text[0] - '0'] = parent;
  }
  return g;
}

}  // namespace

bool layerShown(DriverSession& d, const std::string& layerClass) {
  const json nodes = d.send("scene")["nodes"];  // kept: the answer is a temporary
  for (const json& n : nodes)
    if (n.value("class", "") == layerClass) return true;
  return false;
}

bool gateShown(DriverSession& d) { return layerShown(d, "Parental_gate"); }

bool answerGate(DriverSession& d, bool right) {
  for (int sum = 0; sum < kSums; ++sum) {
    const Gate g = readGate(d);
    if (g.answer < 0 || g.keys.size() != 4) return false;
    const std::string digits = std::to_string(g.answer);
    if (!right) {
      for (const auto& [digit, key] : g.keys) {
        if (digit != digits[0] - '0') {
          d.send("tap " + at(key));
          d.send("step 1");
          return true;
        }
      }
    }
    for (size_t i = 0; i < digits.size(); ++i) {
      const Gate now = readGate(d);
      if (!now.keys.count(digits[i] - '0')) return false;
      d.send("tap " + at(now.keys.at(digits[i] - '0')));
      // After the last digit the gate is gone (and a kiosk's game may have ended).
      if (sum + 1 < kSums || i + 1 < digits.size()) d.send("step 1");
    }
  }
  return true;
}

}  // namespace plumtoddle_test
