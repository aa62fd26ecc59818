// The application object: launch, going to the background and returning to
// the foreground. Exactly one exists; creating a new one replaces (and
// destroys) the earlier one.
#pragma once

#include <memory>

#include "engine/geometry.h"

namespace plumtoddle {

struct DisplayAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

class Application {
 public:
  // Creates the one application object, destroying an earlier one.
  static Application& create();
  static Application* instance();
  static void destroy();
  ~Application();

  // Asked by the platform before the window exists.
  DisplayAttributes displayAttributes() const { return {}; }

  // Called once when the engine is ready: view, design size, first-run
  // settings, music, first scene. Returns true.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

 private:
  Application() = default;
};

// The design size and fit for a screen of w x h pixels (exact comparison).
struct DesignChoice {
  engine::Size design;
  bool showAll = false;  // uniform fit with borders; else stretched
  bool iphone5 = false;
};
DesignChoice chooseDesignSize(float w, float h);

}  // namespace plumtoddle
