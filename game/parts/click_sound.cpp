/*
 * Hands sound files to the director's audio; the two play-once helpers ignore the sound setting,
 * so a caller that must respect it checks first, as playClickSound does.
 */
#include "game/parts/click_sound.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

void playEffectOnce(const std::string& file) {
  engine::Director::get().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void playVoiceOnce(const std::string& file) { engine::Director::get().audio().playVoice(file); }

void playClickSound() {
  if (keys::isMusicOn()) playEffectOnce("Tap.mp3");
}

}  // namespace plumtoddle
