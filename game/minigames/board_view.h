// Board_view: the board that closes every stage. Four toys are offered at the
// top; the child drags one onto the board, where it stays. Every toy placed
// since launch is shown again at its place on later visits. One placement
// ends the visit: after a celebration the train hub opens for the next stage.
#pragma once

#include <cstdint>
#include <memory>

#include "game/minigames/frame.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Board_view : public MiniGameFrame {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::Board_view; }
  bool init() override;

  // Opens the train hub (not the dispatcher).
  void GoTo_PlayArea() override;

  bool onTouchBegan(const engine::Touch& touch) override;  // pick-up
  void onTouchMoved(const engine::Touch& touch) override;  // drag
  void onTouchEnded(const engine::Touch& touch) override;  // drop test

  // How many placed toys the board shows and remembers. A placement beyond
  // it is still celebrated and shown for the visit, but not remembered.
  static constexpr int kPlacedCapacity = kBoardToyCapacity;
  // How many toy pictures there are ("Board_view_Toy_1.png" ...).
  static constexpr int kToyPictures = 21;

  engine::Sprite* board() const { return board_; }
  engine::Sprite* offered(int slot) const { return slot >= 1 && slot <= 4 ? offered_[slot] : nullptr; }
  engine::Sprite* dragPicture() const { return drag_picture_; }
  engine::Sprite* dropProbe() const { return probe_; }
  engine::Sprite* placed(int k) const { return k >= 1 && k <= kPlacedCapacity ? placed_[k] : nullptr; }
  int32_t picture(int slot) const { return slot >= 1 && slot <= 4 ? picture_[slot] : 0; }

 private:
  void showPlacedToys();
  void offerToys();
  void place();

  engine::Sprite* board_ = nullptr;
  engine::Sprite* offered_[500] = {};
  engine::Sprite* drag_picture_ = nullptr;
  int32_t picture_[500] = {};
  int32_t N_ = 4;
  bool dragging_ = false;
  int32_t selected_ = 0;
  engine::Sprite* placed_[kPlacedCapacity + 1] = {};
};

}  // namespace plumtoddle
