/*
 * Keeps the handle of the last voice started, 0 meaning none, so a playing prompt blocks a repeat
 * while a finished or failed one can be said again.
 */
#include "game/parts/prompt_voice.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

bool PromptVoice::speak() {
  engine::Director& director = engine::Director::get();
  if (file_.empty() || !keys::isMusicOn() || director.isInTransition() || isSpeaking()) return false;
  voice_ = director.audio().playVoice(file_);
  return voice_ != 0;
}

bool PromptVoice::isSpeaking() const { return voice_ != 0 && engine::Director::get().audio().isVoicePlaying(voice_); }

}  // namespace plumtoddle
