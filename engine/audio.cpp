/*
 * Passes playback requests to the backend, records them as events, and keeps the music's volume,
 * its duck and the running voices itself. Voices end by clock_, which advances only in update(),
 * not by word from the backend. playVoice adds a voice, update() removes the expired ones and
 * moves duck_ towards its target, and applyMusicLevel sends volume times duck. As the two factors
 * are stored apart, a volume set while a voice speaks keeps the duck.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets.h"
#include "engine/event_recorder.h"
#include "engine/json_number.h"

namespace engine {

namespace {
// std::clamp would let a NaN through, since its comparisons are all false, so NaN becomes silence
// first.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

std::optional<std::string> Audio::resolve(const std::string& file) const {
  if (assets_) return assets_->resolve(file);
  return AssetPaths::isPlainName(file) ? std::optional(file) : std::nullopt;
}

void Audio::record(nlohmann::json event) const {
  if (recorder_) recorder_->record(std::move(event));
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  auto path = resolve(file);
  if (!path) return;
  music_ = file;
  musicPaused_ = false;
  if (backend_) backend_->playMusic(*path, loop);
  record({{"type", "music"}, {"op", "play"}, {"file", file}, {"loop", loop}});
}

void Audio::stopBackgroundMusic() {
  music_.clear();
  musicPaused_ = false;
  if (backend_) backend_->stopMusic();
  record({{"type", "music"}, {"op", "stop"}});
}

void Audio::pauseBackgroundMusic() {
  musicPaused_ = true;
  if (backend_) backend_->pauseMusic();
  record({{"type", "music"}, {"op", "pause"}});
}

void Audio::resumeBackgroundMusic() {
  musicPaused_ = false;
  if (backend_) backend_->resumeMusic();
  record({{"type", "music"}, {"op", "resume"}});
}

void Audio::setBackgroundMusicVolume(float v) {
  musicVolume_ = clampVolume(v);
  applyMusicLevel();
  record({{"type", "volume"}, {"target", "music"}, {"value", jsonFloat(musicVolume_)}});
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  auto path = resolve(file);
  if (!path) return 0;
  int id = backend_ ? backend_->playEffect(*path, loop, pitch, pan, gain) : 0;
  record({{"type", "effect"}, {"file", file}, {"loop", loop}});
  return id;
}

void Audio::stopAllEffects() {
  if (backend_) backend_->stopAllEffects();
  // Tested before the voices are cleared, so the event appears only if some were speaking. duck_
  // is left alone here: the next updates fade the music back.
  if (!voices_.empty())
    record({{"type", "volume"}, {"target", "music"}, {"value", jsonFloat(musicVolume_)}, {"ducked", false}});
  voices_.clear();
  record({{"type", "effects_stopped"}});
}

void Audio::setEffectsVolume(float v) {
  effectsVolume_ = clampVolume(v);
  if (backend_) backend_->setEffectsVolume(effectsVolume_);
  record({{"type", "volume"}, {"target", "effects"}, {"value", jsonFloat(effectsVolume_)}});
}

}  // namespace engine

namespace engine {

void Audio::applyMusicLevel() {
  if (backend_) backend_->setMusicVolume(musicLevel());
}

int Audio::playVoice(const std::string& file) {
  auto path = resolve(file);
  if (!path) return 0;
  int id = backend_ ? backend_->playEffect(*path, false, 1.0f, 0.0f, 1.0f) : 0;
  record({{"type", "effect"}, {"file", file}, {"loop", false}});
  double seconds = backend_ ? backend_->effectSeconds(*path) : 0.0;
  // Written as a negation so that NaN takes the fallback length too, as do zero, negative and
  // infinite lengths.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) seconds = kUnknownVoiceSeconds;
  (void)id;
  // Only the first of overlapping voices records the duck. The value is where the fade will end,
  // 0.15 for a volume of 0.5, not the level at this moment.
  if (voices_.empty())
    record(
        {{"type", "volume"}, {"target", "music"}, {"value", jsonFloat(musicVolume_ * kDuckLevel)}, {"ducked", true}});
  // The number is counted here, apart from the backend's effect id, so voices can be followed
  // without a backend as well.
  voices_.push_back({++nextVoice_, clock_ + seconds});
  return nextVoice_;
}

bool Audio::isVoicePlaying(int voice) const {
  for (const Voice& v : voices_)
    if (v.number == voice) return true;
  return false;
}

double Audio::quietFor() const {
  if (voices_.empty()) return duck_ < 1.0f ? 0.0 : std::numeric_limits<double>::infinity();
  // Still above the duck level while a voice speaks means the fade down is running.
  if (duck_ > kDuckLevel) return 0.0;
  double end = std::numeric_limits<double>::infinity();
  for (const Voice& v : voices_) end = std::min(end, v.endsAt);
  return std::max(0.0, end - clock_);
}

void Audio::update(double dt) {
  if (!(dt > 0.0)) return;
  clock_ += dt;
  const bool wasSpeaking = !voices_.empty();
  // The small tolerance lets a voice end on its intended frame when summed frame times fall just
  // short of endsAt.
  std::erase_if(voices_, [this](const Voice& v) { return v.endsAt <= clock_ + 1e-9; });
  if (wasSpeaking && voices_.empty())
    record({{"type", "volume"}, {"target", "music"}, {"value", jsonFloat(musicVolume_)}, {"ducked", false}});
  const float before = duck_;
  // Each step starts from the current duck_, so a voice that begins or ends in mid-fade turns it
  // round without a jump. A dt of 0.1 s lowers it by 0.1 / 0.3 * 0.7, about 0.23, and raises it by
  // about 0.09.
  if (!voices_.empty())
    duck_ = std::max(kDuckLevel, duck_ - float(dt / kDuckFadeSeconds) * (1.0f - kDuckLevel));
  else
    duck_ = std::min(1.0f, duck_ + float(dt / kRestoreFadeSeconds) * (1.0f - kDuckLevel));
  if (duck_ != before) applyMusicLevel();
}

}  // namespace engine
