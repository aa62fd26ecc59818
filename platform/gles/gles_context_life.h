// Whether the GL objects of one context may still be touched. Textures and
// targets hold it, so one released after its renderer (or after a lost
// WebGL / EGL context) does not call GL on names that are gone.
#pragma once

namespace platform {

struct GlesContextLife {
  bool alive = true;
};

}  // namespace platform
