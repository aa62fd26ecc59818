// Background music and sound effects over the platform's AudioBackend;
// every call is recorded (also without a backend, as in headless runs).
// Files are asset names; a refused name plays nothing and records nothing.
// Volumes are clamped to 0..1.
//
// Voices are effects that duck the music while they speak: the music fades
// to kDuckLevel of its volume in kDuckFadeSeconds, stays there while any
// voice plays and fades back in kRestoreFadeSeconds after the last one ends
// or is stopped. update() moves the fades on; the director calls it every
// frame with the frame's time.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

  static constexpr float kDuckLevel = 0.3f;
  static constexpr double kDuckFadeSeconds = 0.3, kRestoreFadeSeconds = 0.8;
  // A voice whose length the backend cannot tell is taken to last this long.
  static constexpr double kUnknownVoiceSeconds = 2.0;
  // Plays `file` as an effect and ducks the music while it speaks. Returns a
  // voice number (> 0) for isVoicePlaying, or 0 when nothing was played.
  int playVoice(const std::string& file);
  bool isVoicePlaying(int voice) const;
  bool isAnyVoicePlaying() const { return !voices_.empty(); }
  // The factor the music volume is multiplied by now (1 = not ducked).
  float musicDuck() const { return duck_; }
  // The volume the music plays at now: its volume times the duck.
  float musicLevel() const { return musicVolume_ * duck_; }
  void update(double dt);
  // Seconds from now until update() next changes the music's level (a fade
  // runs: 0; ducked: until the last voice ends); infinite when it rests.
  double quietFor() const;

 private:
  struct Voice {
    int number;
    double endsAt;
  };
  void applyMusicLevel();
  std::optional<std::string> resolve(const std::string& file) const;
  void record(nlohmann::json event) const;
  AudioBackend* backend_ = nullptr;
  EventRecorder* recorder_ = nullptr;
  const AssetPaths* assets_ = nullptr;
  float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
  bool musicPaused_ = false;
  std::string music_;
  std::vector<Voice> voices_;
  int nextVoice_ = 0;
  double clock_ = 0;
  float duck_ = 1.0f;
};

}  // namespace engine
