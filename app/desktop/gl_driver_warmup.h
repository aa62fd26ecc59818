// The window's OpenGL driver loaded on a helper thread while SDL connects
// to the display. Loading and starting the driver is the largest single cost
// of a window's first picture (a Mesa driver and its LLVM: 25 to 40 ms on
// software GL; it is the same library for every Mesa GPU), and SDL does it
// only when it makes its renderer, after connecting; done meanwhile, the
// renderer finds it loaded.
// X11 only (SDL's video there), through the same libGL SDL loads; anything
// missing makes it do nothing.
#pragma once

#include <memory>
#include <thread>

namespace app {

class GlDriverWarmup {
 public:
  // Starts when SDL will open an X11 window; nullptr otherwise.
  static std::unique_ptr<GlDriverWarmup> start();
  // Waits for the helper and closes its display connection (the driver
  // stays loaded while SDL's context uses it).
  ~GlDriverWarmup();
  GlDriverWarmup(const GlDriverWarmup&) = delete;
  GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

 private:
  GlDriverWarmup() = default;
  void load();

  std::thread thread_;
  void* display_ = nullptr;  // the helper's own connection, an X11 Display*
  void* closeDisplay_ = nullptr;
};

}  // namespace app
