#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

template <typename F>
bool resolve(void* library, const char* name, F& f, std::string& why) {
  f = reinterpret_cast<F>(dlsym(library, name));
  if (!f) why = std::string(MixerLibrary::kLibraryName) + " has no " + name;
  return f != nullptr;
}

std::optional<MixerLibrary> loadOnce(std::string& why) {
  // Kept for the whole run: its decoders may hold threads and handlers.
  void* lib = dlopen(MixerLibrary::kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* error = dlerror();
    why = error ? error : std::string("cannot load ") + MixerLibrary::kLibraryName;
    return std::nullopt;
  }
  MixerLibrary m{};
  const bool all =
      resolve(lib, "Mix_Init", m.Init, why) && resolve(lib, "Mix_Quit", m.Quit, why) &&
      resolve(lib, "Mix_OpenAudio", m.OpenAudio, why) && resolve(lib, "Mix_CloseAudio", m.CloseAudio, why) &&
      resolve(lib, "Mix_QuerySpec", m.QuerySpec, why) &&
      resolve(lib, "Mix_AllocateChannels", m.AllocateChannels, why) &&
      resolve(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW, why) && resolve(lib, "Mix_FreeChunk", m.FreeChunk, why) &&
      resolve(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed, why) &&
      resolve(lib, "Mix_HaltChannel", m.HaltChannel, why) && resolve(lib, "Mix_Volume", m.Volume, why) &&
      resolve(lib, "Mix_SetPanning", m.SetPanning, why) && resolve(lib, "Mix_LoadMUS_RW", m.LoadMUS_RW, why) &&
      resolve(lib, "Mix_FreeMusic", m.FreeMusic, why) && resolve(lib, "Mix_PlayMusic", m.PlayMusic, why) &&
      resolve(lib, "Mix_HaltMusic", m.HaltMusic, why) && resolve(lib, "Mix_PauseMusic", m.PauseMusic, why) &&
      resolve(lib, "Mix_ResumeMusic", m.ResumeMusic, why) && resolve(lib, "Mix_VolumeMusic", m.VolumeMusic, why);
  if (!all) return std::nullopt;
  return m;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& why) {
  static std::string firstWhy;
  static const std::optional<MixerLibrary> library = loadOnce(firstWhy);
  if (!library) why = firstWhy;
  return library ? &*library : nullptr;
}

}  // namespace platform
