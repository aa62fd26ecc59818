// Reads particle-designer property lists (.plist XML) into a ParticleConfig.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/particle_system.h"

namespace engine {

class TextureCache;

// Parses the XML text of a property list. Unknown keys are ignored, missing
// keys keep their defaults. Returns nullopt (and writes one log line naming
// `nameForLog`) when the text is not a property list dictionary. Embedded
// texture data (base64 of gzip- or zlib-compressed picture bytes) is decoded
// through `textures` when given; bad data leaves the texture empty.
std::optional<ParticleConfig> parseParticlePlist(std::string_view xml, const std::string& nameForLog,
                                                 TextureCache* textures);

// Loads an asset by name through the director's asset folder and cache.
std::optional<ParticleConfig> loadParticleFile(const std::string& file);

}  // namespace engine
