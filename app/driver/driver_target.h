// What the automation driver needs of the program it drives, so that the
// desktop executable and the browser page share one driver: running a frame,
// knowing that the program is closing, and taking a screenshot.
#pragma once

#include <string>

namespace app {

struct DriverScreenshot {
  bool ok = false;
  int width = 0, height = 0;
  std::string error;
};

class DriverTarget {
 public:
  virtual ~DriverTarget() = default;
  // One frame of `dt` seconds of game time (the driver's clock).
  virtual void frame(double dt) = 0;
  // True once the program is closing (a window closed, say): the driver
  // stops running frames.
  virtual bool quitRequested() const = 0;
  // Draws the current frame and writes it as a PNG file at `path`.
  virtual DriverScreenshot screenshot(const std::string& path) = 0;
};

}  // namespace app
