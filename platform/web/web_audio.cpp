/*
 * Forwards each audio call straight to the page's script functions and keeps no state of its own,
 * so what is playing and how loud is known only on the page's side.
 */
#include "platform/web/web_audio.h"

#include "platform/web/web_glue.h"

namespace platform {

void WebAudio::playMusic(const std::string& path, bool loop) { plumtoddle_web_music_play(path.c_str(), loop); }
void WebAudio::stopMusic() { plumtoddle_web_music_stop(); }
void WebAudio::pauseMusic() { plumtoddle_web_music_pause(); }
void WebAudio::resumeMusic() { plumtoddle_web_music_resume(); }
void WebAudio::setMusicVolume(float v) { plumtoddle_web_music_volume(v); }
// The number returned is the page's own, passed on unchanged.
int WebAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  return plumtoddle_web_effect_play(path.c_str(), loop, pitch, pan, gain);
}
void WebAudio::stopAllEffects() { plumtoddle_web_effects_stop(); }
void WebAudio::setEffectsVolume(float v) { plumtoddle_web_effects_volume(v); }

}  // namespace platform
