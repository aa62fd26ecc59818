// Music and sound effects through the page's WebAudio (web_glue.js).
#pragma once

#include "engine/services.h"

namespace platform {

class WebAudio : public engine::AudioBackend {
 public:
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float v) override;
  int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
};

}  // namespace platform
