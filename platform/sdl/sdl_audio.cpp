#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <dlfcn.h>

#include <SDL.h>

#include "engine/log.h"
#include "platform/sdl/file_stream.h"
#include "platform/sdl/mixer_library.h"

namespace platform {

namespace {

constexpr int kChannels = 16;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. NaN and infinities become silence before the
// clamp, which would let NaN through to the rounding.
int mixVolume(float v) {
  if (!std::isfinite(v)) return 0;
  return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA's library writes its own lines to standard error when it finds no
// sound card (ten of them for one failed open); what SDL reports of the
// failure is logged once instead. Loaded here as SDL would load it, so its
// handler is set before SDL first opens a device; absent, there is nothing
// to quieten.
void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&silentAlsaError);
  // Kept loaded: the handler lives in this program, the library in SDL's use.
}

}  // namespace

SdlAudio::SdlAudio(bool openNow) {
  if (openNow) open();
}

void SdlAudio::open() {
  if (tried_) return;
  tried_ = true;
  std::string why;
  mix_ = MixerLibrary::load(why);
  if (!mix_) {
    engine::logLine("sound: no sound library (" + why + "), playing silently");
    return;
  }
  quietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::logLine(std::string("sound: no audio device (") + SDL_GetError() + "), playing silently");
    return;
  }
  mix_->Init(MIX_INIT_MP3);
  if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::logLine(std::string("sound: cannot open audio (") + SDL_GetError() + "), playing silently");
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mix_->AllocateChannels(kChannels);
  channelGain_.assign(kChannels, 1.0f);
  mix_->VolumeMusic(mixVolume(musicVolume_));
  if (!pendingMusic_.empty()) {
    const std::string path = std::exchange(pendingMusic_, {});
    playMusic(path, pendingLoop_);
    if (musicPaused_) mix_->PauseMusic();
  }
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  if (music_) mix_->FreeMusic(music_);
  for (auto& [path, c] : chunks_)
    if (c) mix_->FreeChunk(c);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
  if (!open_) {
    if (!tried_) {
      pendingMusic_ = path;
      pendingLoop_ = loop;
      musicPaused_ = false;
    }
    return;
  }
  mix_->HaltMusic();
  if (music_) mix_->FreeMusic(music_);
  music_ = nullptr;
  // The music streams from memory: its bytes live as long as it does.
  std::string why;
  musicBytes_ = readMediaFile(path, why);
  SDL_RWops* rw = musicBytes_ ? streamOver(*musicBytes_) : nullptr;
  if (rw) music_ = mix_->LoadMUS_RW(rw, 1);
  if (!music_) {
    engine::logLine("sound: cannot load music " + path + ": " + (musicBytes_ ? SDL_GetError() : why));
    musicBytes_.reset();
    return;
  }
  mix_->PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
  pendingMusic_.clear();
  if (open_) mix_->HaltMusic();
}

void SdlAudio::pauseMusic() {
  musicPaused_ = true;
  if (open_) mix_->PauseMusic();
}

void SdlAudio::resumeMusic() {
  musicPaused_ = false;
  if (open_) mix_->ResumeMusic();
}

void SdlAudio::setMusicVolume(float v) {
  musicVolume_ = v;
  if (open_) mix_->VolumeMusic(mixVolume(v));
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  // WAV, MP3 and the other formats the mixer knows, decoded whole from memory.
  std::string why;
  const auto bytes = readMediaFile(path, why);
  SDL_RWops* rw = bytes ? streamOver(*bytes) : nullptr;
  Mix_Chunk* c = rw ? mix_->LoadWAV_RW(rw, 1) : nullptr;
  if (!c) engine::logLine("sound: cannot load effect " + path + ": " + (bytes ? SDL_GetError() : why));
  chunks_[path] = c;  // a failure is remembered too: logged once
  return c;
}

void SdlAudio::applyChannelVolume(int channel) {
  mix_->Volume(channel, mixVolume(channelGain_[size_t(channel)] * effectsVolume_));
}

int SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  (void)pitch;
  const int id = ++nextId_;
  if (!open_) return id;
  Mix_Chunk* c = chunk(path);
  if (!c) return id;
  const int channel = mix_->PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
  if (channel < 0 || channel >= int(channelGain_.size())) return id;
  channelGain_[size_t(channel)] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
  applyChannelVolume(channel);
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  const auto left = Uint8(std::lround(255 * (p > 0 ? 1 - p : 1.0f)));
  const auto right = Uint8(std::lround(255 * (p < 0 ? 1 + p : 1.0f)));
  mix_->SetPanning(channel, left, right);
  return id;
}

double SdlAudio::effectSeconds(const std::string& path) {
  if (!open_) return 0.0;
  Mix_Chunk* c = chunk(path);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!c || !mix_->QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0;
  const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  if (bytesPerSample <= 0) return 0.0;
  return double(c->alen) / (double(frequency) * channels * bytesPerSample);
}

void SdlAudio::stopAllEffects() {
  if (open_) mix_->HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float v) {
  effectsVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (!open_) return;
  for (int ch = 0; ch < int(channelGain_.size()); ++ch) applyChannelVolume(ch);
}

}  // namespace platform
