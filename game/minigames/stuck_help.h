// Help for a child who is stuck in a mini-game: a soft "try again" sound on a
// wrong touch and the question again on the second wrong touch in a row;
// the question again, with a gentle pulse of the title box, after a while
// without a touch (8 s after the last voice has ended, only every 20 s
// once it has come three times). Never during a scene transition, while
// input is off (an answer or a celebration is being animated), while a
// voice speaks, or once the game has been answered. It only adds sounds
// and a pulse: nothing of the game's state changes.
#pragma once

#include <functional>

namespace plumtoddle {

class StuckHelp {
 public:
  static constexpr const char* kTryAgainSound = "Try_again.mp3";
  static constexpr float kIdleSeconds = 8.0f;
  static constexpr float kLateIdleSeconds = 20.0f;
  static constexpr int kEarlyRepeats = 3;
  // The question follows the soft sound by this much, so the two never
  // sound at once.
  static constexpr float kQuestionAfterTryAgain = 0.45f;

  struct Hooks {
    std::function<bool()> speakQuestion;  // true when it was said
    std::function<void()> pulseTitle;
    // Says the question after `delay` seconds (the caller's schedule, so it
    // ends with the scene).
    std::function<void(float delay, std::function<void()>)> later;
  };
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // A touch on something that is not the answer.
  void wrongTouch();
  // A right answer (or one step of it) was celebrated.
  void rightTouch();
  // Any touch at all: the child is there.
  void touched();
  // The game is over: the hand-over has begun.
  void answered() { answered_ = true; }
  bool isAnswered() const { return answered_; }
  // Every frame.
  void update(float dt);

  int wrongInRow() const { return wrongInRow_; }
  int idleRepeats() const { return idleRepeats_; }

 private:
  bool blocked() const;
  Hooks hooks_;
  bool answered_ = false;
  int wrongInRow_ = 0;
  int idleRepeats_ = 0;
  float idle_ = 0.0f;
};

}  // namespace plumtoddle
