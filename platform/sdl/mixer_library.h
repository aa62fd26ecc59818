// SDL2_mixer, loaded when the sound device is opened rather than with the
// program: the mixer and the decoders it links (about two dozen libraries:
// MIDI, tracker, FLAC, Vorbis, Opus, MP3, and theirs) took milliseconds of
// every start, before the first picture. Where it cannot be loaded the game
// plays silently, after one log line.
#pragma once

#include <optional>
#include <string>

#include <SDL_mixer.h>

namespace platform {

// The mixer's functions the sound backend calls, named as the mixer names them.
struct MixerLibrary {
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_Quit) Quit;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_QuerySpec) QuerySpec;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_SetPanning) SetPanning;
  decltype(&::Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_HaltMusic) HaltMusic;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_VolumeMusic) VolumeMusic;

  // The library under its run-time name (kLibraryName), loaded on the first
  // call and kept; nullptr when it cannot be found or lacks a function
  // (`why` says which, each call).
  static const MixerLibrary* load(std::string& why);
  // The same from the library `name` (kept loaded when it is one): nothing
  // when it cannot be loaded or lacks a function, `why` saying which.
  static std::optional<MixerLibrary> loadFrom(const char* name, std::string& why);
  // The mixer's major version in its file name: SDL2_mixer 2.x.
  static constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";
};

}  // namespace platform
