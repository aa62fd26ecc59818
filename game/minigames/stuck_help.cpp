#include "game/minigames/stuck_help.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "game/parts/click_sound.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

bool StuckHelp::blocked() const {
  const engine::Director& director = engine::Director::get();
  return answered_ || director.isInTransition() || !director.isInputEnabled();
}

void StuckHelp::wrongTouch() {
  idle_ = 0.0f;
  if (blocked()) return;
  if (keys::isMusicOn()) playEffectOnce(kTryAgainSound);
  if (++wrongInRow_ < 2) return;
  wrongInRow_ = 0;
  if (!hooks_.later) return;
  hooks_.later(kQuestionAfterTryAgain, [this] {
    if (!blocked() && hooks_.speakQuestion) hooks_.speakQuestion();
  });
}

void StuckHelp::rightTouch() {
  wrongInRow_ = 0;
  touched();
}

void StuckHelp::touched() {
  idle_ = 0.0f;
  idleRepeats_ = 0;
}

void StuckHelp::update(float dt) {
  // The quiet time counts from the end of the last voice (the question, a
  // praise word, a number) and only while the child could play.
  if (blocked() || engine::Director::get().audio().isAnyVoicePlaying()) {
    idle_ = 0.0f;
    return;
  }
  idle_ += dt;
  const float wait = idleRepeats_ < kEarlyRepeats ? kIdleSeconds : kLateIdleSeconds;
  if (idle_ + 1e-4f < wait) return;
  idle_ = 0.0f;
  ++idleRepeats_;
  if (hooks_.speakQuestion) hooks_.speakQuestion();
  if (hooks_.pulseTitle) hooks_.pulseTitle();
}

}  // namespace plumtoddle
