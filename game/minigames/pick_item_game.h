// The pick-the-item game: items laid out in slots, the title names one (or
// a rule names one), a touch on it wins a toy, a touch on another wobbles it.
// Correct_Color, Correct_shape and Bigger_smaller are each only a
// PickItemDescription handed to this game; a new game of this kind is one
// more description (see README.md).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/minigames/frame.h"
#include "game/minigames/item_sprites.h"

namespace plumtoddle {

class Train_view;

struct PickItemDescription {
  enum class Wobble { A, B };  // A: 1.5 s, ends at the average scale; B: the press wobble, keeps avg * 0.95
  // The target draw: one 32-bit value reduced by AND with count - 1 (a power
  // of two) or by the unsigned remainder of count.
  enum class TargetDraw { Mask, Remainder };
  // A variant of the game drawn at set-up (Bigger_smaller's smaller or
  // bigger mode); a game with one variant draws none.
  struct Variant {
    const char* picturePattern;  // item i's picture: numbered with i
    float targetScale;           // the target is drawn this much bigger (1: the same)
    const char* prompt;          // the title, when the title is the variant's
  };

  const char* className;  // the scene's class name and its analytics name
  int count;              // items 1..count
  const char* background;
  TargetDraw targetDraw;
  std::span<const Variant> variants;  // 1, or 2 drawn by (value & 1) + 1
  // The title by target item 1..count (index 0 unused); empty: the variant's prompt.
  std::span<const char* const> promptByTarget;
  std::span<const DesignSlot> slots;  // one per item, filled in shuffled order
  Wobble wobble;
  bool clickOnRight;        // a click sound with the right answer's celebration
  bool showsFinishedTrain;  // the embedded train shows the finished train
  Train_view** trainName;   // the game-wide name of its train layer, or nullptr
};

class PickItemGame : public MiniGameFrame {
 public:
  using Wobble = PickItemDescription::Wobble;

  explicit PickItemGame(const PickItemDescription& description) : description_(description) {}
  std::string_view className() const override { return description_.className; }
  bool init() override;
  bool onTouchBegan(const engine::Touch& touch) override;

  // The title of target `item` (1..count) in variant `variant` (1..), "" when out of range.
  static const char* prompt(const PickItemDescription& d, int item, int variant = 1);

 protected:
  // The picture handed to the toy reward for item i.
  std::string pictureName(int item) const;
  // Wobble A or B.
  static std::unique_ptr<engine::Action> wrongTouchWobble(Wobble wobble);

  const PickItemDescription& description_;
  engine::Sprite* items_[500] = {};
  int32_t count_ = 0;
  int32_t target_ = 0;
  int32_t variant_ = 1;

 private:
  void solve(int item);
};

}  // namespace plumtoddle
