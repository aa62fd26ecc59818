// The fixture of the game tests: a fresh run of the app in this process with
// a virtual clock, exact random draws, a recording host, recorded audio, a
// temporary store and helpers to touch, press back and look at the scene.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "engine/store.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_registry.h"
#include "tests/support/recording_host.h"

namespace plumtoddle::testing {

// A class name usable as a template argument: StubScreen<"Count_toys">.
template <size_t N>
struct FixedName {
  char text[N]{};
  constexpr FixedName(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// A stand-in screen that only carries a class name, for tests of a screen
// that hands over to another one (the hand-over is what is checked).
template <FixedName Name>
class StubScreen : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene() { return createSceneWith<StubScreen>(); }
  static std::unique_ptr<StubScreen> create() {
    auto layer = std::make_unique<StubScreen>();
    return layer->init() ? std::move(layer) : nullptr;
  }
  std::string_view className() const override { return Name.text; }
};

// Installs a scene (or layer) factory under a name for the life of the
// object and puts the earlier one back; nullptr hides the name.
class ScopedScene {
 public:
  ScopedScene(std::string name, SceneFactory factory) : name_(std::move(name)), previous_(swapScene(name_, factory)) {}
  ~ScopedScene() { swapScene(name_, previous_); }
  ScopedScene(const ScopedScene&) = delete;
  ScopedScene& operator=(const ScopedScene&) = delete;

 private:
  std::string name_;
  SceneFactory previous_;
};

class ScopedLayer {
 public:
  ScopedLayer(std::string name, LayerFactory factory) : name_(std::move(name)), previous_(swapLayer(name_, factory)) {}
  ~ScopedLayer() { swapLayer(name_, previous_); }
  ScopedLayer(const ScopedLayer&) = delete;
  ScopedLayer& operator=(const ScopedLayer&) = delete;

 private:
  std::string name_;
  LayerFactory previous_;
};

// Replaces the named screen with a StubScreen of the same name.
template <FixedName Name>
ScopedScene stubScene() {
  return ScopedScene(Name.text, &StubScreen<Name>::createScene);
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;     // fresh director, headless services reading real picture sizes
                             // from assets/, empty temporary store, recording host, initial
                             // game-wide variables
  void TearDown() override;  // destroys the scenes, removes the temporary folder

  // The app's launch as on a device with a screen of this size (pixels).
  void launch(engine::Size screen = {1024, 768});
  // Runs a fresh scene of the named screen class as the running scene
  // (design size from `screen`, as launch would choose it), without launch.
  // The first scene runs at once; over a running scene the replacement
  // takes one frame, as on a device.
  void open(const std::string& className, engine::Size screen = {1024, 768});

  // Frames of 1/60 s; wait() runs whole frames until `seconds` have passed.
  void step(int frames = 1);
  void wait(double seconds);
  // Touch 0 in scene coordinates.
  void down(float x, float y);
  void move(float x, float y);
  void up(float x, float y);
  void tap(float x, float y);  // down, one frame, up
  void drag(float x1, float y1, float x2, float y2, double seconds);
  void back();  // back key pressed and released
  void queueRandom(const std::vector<uint32_t>& values);

  engine::Director& director() { return engine::Director::get(); }
  engine::Scene* scene() { return director().getRunningScene(); }
  std::string sceneName();  // class of the running scene ("" when none)
  // The first node of the running scene (depth-first, drawing order) of type T.
  template <class T>
  T* find() {
    return findIn<T>(scene());
  }
  template <class T>
  static T* findIn(engine::Node* n) {
    if (!n) return nullptr;
    if (auto* t = dynamic_cast<T*>(n)) return t;
    for (auto* c : n->getChildren())
      if (auto* t = findIn<T>(c)) return t;
    return nullptr;
  }
  // Recorded events of one type since SetUp (all types when empty).
  std::vector<nlohmann::json> events(const std::string& type = {});
  engine::Store& store() { return director().store(); }
  // Sets the device language for the next set-up.
  void setDeviceLanguage(const std::string& code) { services_.device.setLanguage(code); }

  engine::HeadlessServices services_;
  RecordingHost host_;
  std::filesystem::path tempDir_;
  std::unique_ptr<engine::Store> store_;
};

}  // namespace plumtoddle::testing
