// Whether the GL objects of one context may still be touched, and the
// objects made on it. Textures and targets hold it, so one released after
// its renderer (or after a lost WebGL / EGL context) does not call GL on
// names that are gone; and each is listed in it while it lives, so that a
// renderer whose context was lost and given back (a restored WebGL context)
// can have every one of them made again on the new context.
#pragma once

#include <unordered_set>

namespace platform {

// A GL object that can be made again on a new context: the engine keeps
// the same object (a texture in its cache and in nodes), only its GL side
// is new.
class GlesContextObject {
 public:
  // The context is gone: its names mean nothing any more.
  virtual void forgetGl() = 0;
  // A new context is current: make the GL side again (now, or when first used).
  virtual void remakeGl() = 0;

 protected:
  ~GlesContextObject() = default;
};

struct GlesContextLife {
  bool alive = true;
  std::unordered_set<GlesContextObject*> objects;  // every live texture and target of the renderer
};

}  // namespace platform
