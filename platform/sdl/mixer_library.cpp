/*
 * Opens the mixer with dlopen and fills a table of function pointers from it, so callers reach the
 * mixer through the table. load() keeps the outcome of one attempt, good or bad, in function
 * statics and hands it to later callers as a pointer or a reason.
 */
#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

template <typename F>
bool resolveSymbol(void* library, const char* name, F& f, const char* libraryName, std::string& why) {
  f = reinterpret_cast<F>(dlsym(library, name));
  if (!f) why = std::string(libraryName) + " has no " + name;
  return f != nullptr;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::loadFrom(const char* name, std::string& why) {
  // Kept for the whole run: its decoders may hold threads and handlers.
  void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* error = dlerror();
    why = error ? error : std::string("cannot load ") + name;
    return std::nullopt;
  }
  const auto resolve = [&](const char* symbol, auto& f) { return resolveSymbol(lib, symbol, f, name, why); };
  MixerLibrary m{};
  // The chain stops at the first missing symbol, so `why` names that one, and the whole table is
  // dropped even if everything before it resolved.
  const bool all = resolve("Mix_Init", m.Init) && resolve("Mix_Quit", m.Quit) &&
                   resolve("Mix_OpenAudio", m.OpenAudio) && resolve("Mix_CloseAudio", m.CloseAudio) &&
                   resolve("Mix_QuerySpec", m.QuerySpec) && resolve("Mix_AllocateChannels", m.AllocateChannels) &&
                   resolve("Mix_LoadWAV_RW", m.LoadWAV_RW) && resolve("Mix_FreeChunk", m.FreeChunk) &&
                   resolve("Mix_PlayChannelTimed", m.PlayChannelTimed) && resolve("Mix_HaltChannel", m.HaltChannel) &&
                   resolve("Mix_Volume", m.Volume) && resolve("Mix_SetPanning", m.SetPanning) &&
                   resolve("Mix_LoadMUS_RW", m.LoadMUS_RW) && resolve("Mix_FreeMusic", m.FreeMusic) &&
                   resolve("Mix_PlayMusic", m.PlayMusic) && resolve("Mix_HaltMusic", m.HaltMusic) &&
                   resolve("Mix_PauseMusic", m.PauseMusic) && resolve("Mix_ResumeMusic", m.ResumeMusic) &&
                   resolve("Mix_VolumeMusic", m.VolumeMusic);
  if (!all) return std::nullopt;
  return m;
}

const MixerLibrary* MixerLibrary::load(std::string& why) {
  static std::string firstWhy;
  // Initialised once, even with several threads calling; a failure is kept as well, so loading is
  // not tried again. `firstWhy` is static because this initialiser does not run on later calls,
  // whose own `why` must still be filled.
  static const std::optional<MixerLibrary> library = loadFrom(kLibraryName, firstWhy);
  if (!library) why = firstWhy;
  return library ? &*library : nullptr;
}

}  // namespace platform
