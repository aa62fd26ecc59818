// Background music and sound effects over the platform's AudioBackend;
// every call is recorded (also without a backend, as in headless runs).
// Files are asset names; a refused name plays nothing and records nothing.
// Volumes are clamped to 0..1.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services.h"

namespace engine {

class EventRecorder;
class AssetPaths;

class Audio {
 public:
  void setBackend(AudioBackend* backend) { backend_ = backend; }
  void setRecorder(EventRecorder* r) { recorder_ = r; }
  void setAssets(const AssetPaths* a) { assets_ = a; }

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void setBackgroundMusicVolume(float v);
  float getBackgroundMusicVolume() const { return musicVolume_; }
  bool isMusicPaused() const { return musicPaused_; }
  const std::string& currentMusic() const { return music_; }

  // The backend's effect id; 0 when nothing was played.
  int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
  void stopAllEffects();
  void setEffectsVolume(float v);
  float getEffectsVolume() const { return effectsVolume_; }

 private:
  std::optional<std::string> resolve(const std::string& file) const;
  void record(nlohmann::json event) const;
  AudioBackend* backend_ = nullptr;
  EventRecorder* recorder_ = nullptr;
  const AssetPaths* assets_ = nullptr;
  float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
  bool musicPaused_ = false;
  std::string music_;
};

}  // namespace engine
