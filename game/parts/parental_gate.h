// The parental gate, in front of everything that leaves the game or changes
// what a grown-up chose (the privacy policy, rate, more games, share, the
// parents' corner): three sums written in words in the game's language, each
// answered digit by digit on four number keys (GateChallenge). A wrong digit
// closes the gate; the third wrong answer locks it for a minute, and opening
// it meanwhile only says so. Right answers close it and run what was asked.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/parts/gate_challenge.h"
#include "game/parts/grownup_overlay.h"

namespace plumtoddle {

class ParentalGate : public engine::Layer {
 public:
  static constexpr const char* kLayerClass = "Parental_gate";
  static constexpr const char* kKeyPicture = "Gate_Key.png";
  static constexpr const char* kLockedPicture = "Gate_Locked.png";
  static constexpr double kLockSeconds = 60.0;
  static constexpr int kWrongAnswersToLock = 3;

  std::string_view className() const override { return kLayerClass; }

  // Opens the gate over the running scene. `onPass` runs once, after the
  // right answers, with the gate already gone. While the gate is locked the
  // lock notice shows instead; while a gate is up nothing more opens.
  // Returns the gate (owned by the scene), or nullptr when none opened.
  static ParentalGate* open(std::function<void()> onPass);
  // Whether the gate is locked now (after three wrong answers).
  static bool isLocked();

  const GateChallenge& challenge() const { return *challenge_; }
  engine::MenuItemImage* key(int i) const { return keys_[i]; }
  engine::MenuItemImage* closeButton() const { return close_; }
  ~ParentalGate() override;

  bool onTouchBegan(const engine::Touch& touch) override;

 private:
  void build();
  void showSum();
  void keyTapped(int key);
  void close();

  std::optional<GateChallenge> challenge_;
  std::function<void()> onPass_;
  std::array<engine::MenuItemImage*, GateChallenge::kKeys> keys_{};
  std::array<engine::Label*, GateChallenge::kKeys> keyDigits_{};
  engine::MenuItemImage* close_ = nullptr;
  GrownupText* question_ = nullptr;
  GrownupText* entered_ = nullptr;
  GrownupText* progress_ = nullptr;
};

}  // namespace plumtoddle
