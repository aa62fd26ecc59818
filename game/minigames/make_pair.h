// Make_Pair: drag each of four coloured pieces onto its own blank outline.
// In stages 2, 3 and 6 every pair already puts a toy on the train.
#pragma once

#include <memory>

#include "engine/sprite.h"
#include "game/minigames/frame.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Make_Pair : public MiniGameFrame {
 public:
  static constexpr int kPairs = 4;
  static constexpr int kPictureSets = 5;

  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::Make_Pair; }
  bool init() override;
  bool onTouchBegan(const engine::Touch& touch) override;  // pick-up
  void onTouchMoved(const engine::Touch& touch) override;  // drag
  void onTouchEnded(const engine::Touch& touch) override;  // drop test
  void onClaimedTouchCancelled(const engine::Touch& touch) override;

  // True in the stages where every pair gives a toy (2, 3 and 6).
  static bool rewardsEveryPair(int32_t stage);

 private:
  void pairMade();
  // Whether the held piece is over the blank of another piece still open.
  bool nearOtherBlank() const;
  void rewardPair(const std::string& picture, engine::Sprite* piece);
  void endGame(const std::string& picture, engine::Sprite* piece);
  void vanish(engine::Sprite* piece, engine::Sprite* blank);

  engine::Sprite* blanks_[500] = {};
  engine::Sprite* pieces_[500] = {};
  bool paired_[500] = {};  // pieces already snapped onto their blank
  engine::Vec2 home_;
  int32_t n_ = 0;
  bool dragging_ = false;
  int held_touch_ = 0;  // the touch that holds the selected piece
  int32_t selected_ = 0;
  int32_t matched_ = 0;
};

}  // namespace plumtoddle
