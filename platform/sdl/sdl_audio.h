// Music and sound effects through SDL2_mixer, loaded when the device is
// opened (mixer_library). Without the mixer or a sound device it stays
// silent (one log line) and the game goes on. The device may be
// opened later than the backend is made (opening one takes tens of
// milliseconds, more where there is none): until then the music asked for,
// its volume and whether it is paused are kept and applied when it opens;
// effects asked for meanwhile are not played.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace platform {

struct MixerLibrary;

class SdlAudio : public engine::AudioBackend {
 public:
  // `openNow` false: the device is opened by open().
  explicit SdlAudio(bool openNow = true);
  ~SdlAudio() override;
  // Opens the device (once; later calls do nothing) and starts what was asked meanwhile.
  void open();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  bool isOpen() const { return open_; }

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float v) override;
  // Pitch is not supported by the mixer; effects always play at 1.0.
  int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
  // From the decoded chunk: its bytes over the mixer's format.
  double effectSeconds(const std::string& path) override;

 private:
  Mix_Chunk* chunk(const std::string& path);
  void applyChannelVolume(int channel);

  const MixerLibrary* mix_ = nullptr;  // loaded when the device is opened
  bool open_ = false, tried_ = false;
  // What was asked before the device opened.
  std::string pendingMusic_;
  bool pendingLoop_ = false, musicPaused_ = false;
  float musicVolume_ = 1.0f;
  Mix_Music* music_ = nullptr;
  std::shared_ptr<const std::string> musicBytes_;  // what music_ streams from
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<float> channelGain_;
  float effectsVolume_ = 1.0f;
  int nextId_ = 0;
};

}  // namespace platform
