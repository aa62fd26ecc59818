// StartWith_Latter: three toys in boxes; touch the one whose name starts
// with the letter in the title (B, C or D).
#pragma once

#include <memory>

#include "engine/sprite.h"
#include "game/minigames/frame.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class StartWith_Latter : public MiniGameFrame {
 public:
  static constexpr int kToys = 3;

  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::StartWith_Latter; }
  bool init() override;
  // The answer step.
  bool onTouchBegan(const engine::Touch& touch) override;

  // The title asking for letter 1..3 ("Start With Letter B", "... C", "... D");
  // toy number `letter` is the one whose name starts with it.
  static std::string prompt(int32_t letter);

  // The asked letter shown large beside the boxes, in the game's language,
  // and said by its name when touched.
  static constexpr float kLetterX = 890, kLetterY = 400, kLetterSize = 120;
  engine::Label* bigLetter() const { return bigLetter_; }

 private:
  void answer(int toy);
  void wobbleSideways(engine::Sprite* toy);

  void addBigLetter();

  engine::Label* bigLetter_ = nullptr;
  engine::Node* bigLetterNode_ = nullptr;
  PromptVoice letterVoice_;
  engine::Sprite* boxes_[500] = {};
  engine::Sprite* toys_[500] = {};
  int32_t letter_ = 0;
  int32_t n_ = 0;
};

}  // namespace plumtoddle
