// The fixture of the engine core tests: a fresh director with headless
// services, a 1024 x 768 design size and a virtual clock stepped in frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace core_test {

constexpr double kFrame = 1.0 / 60.0;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    services.install("assets-not-read");
    director().setDesignResolution({1024, 768}, engine::FitPolicy::Stretch);
  }
  void TearDown() override { engine::Director::reset(); }

  static engine::Director& director() { return engine::Director::get(); }

  // Runs `frames` frames of 1/60 s.
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) director().tick(kFrame);
  }

  // A fresh scene made the running one (started at once, no frame run).
  static engine::Scene* runScene() {
    auto scene = engine::Scene::create();
    engine::Scene* raw = scene.get();
    director().runWithScene(std::move(scene));
    return raw;
  }

  // A sprite of a picture of the given size (no file needed).
  std::unique_ptr<engine::Sprite> sprite(const std::string& name, int w, int h) {
    services.textures.setSize(name, w, h);
    return engine::Sprite::create(name);
  }

  engine::HeadlessServices services;
};

// A layer with a game class name, as screens have.
class NamedLayer : public engine::Layer {
 public:
  explicit NamedLayer(std::string name) : name_(std::move(name)) { init(); }
  std::string_view className() const override { return name_; }

 private:
  std::string name_;
};

// A scene holding one NamedLayer; returns the scene, the layer via `layer`.
inline std::unique_ptr<engine::Scene> namedScene(const std::string& name, NamedLayer** layer = nullptr) {
  auto scene = engine::Scene::create();
  NamedLayer* l = scene->addChild(std::make_unique<NamedLayer>(name));
  if (layer) *layer = l;
  return scene;
}

}  // namespace core_test
