// Screens find each other by class name (game/shell/scene_names.h): every
// screen class registers its scene factory here, and the screens that open
// it ask for it by name. A name that is not registered opens nothing and
// logs one line.
//
// Layers laid over a running scene (the board loading screen) register a
// layer factory the same way, so that the screen adding them does not need
// their header.
#pragma once

#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/layer.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

using SceneFactory = std::unique_ptr<engine::Scene> (*)();
using LayerFactory = std::unique_ptr<engine::Layer> (*)();

// Registers a screen; the first registration of a name wins (a second one
// is refused with a log line and returns false).
bool registerScene(const char* className, SceneFactory factory);
// nullptr when no such screen is built into the game.
SceneFactory findScene(const std::string& className);
// A new scene of the named class, or nullptr.
std::unique_ptr<engine::Scene> makeScene(const std::string& className);
// Replaces the running scene with a new scene of the named class; does
// nothing (returns false) when the class is unknown.
bool openScene(const std::string& className, engine::TransitionType transition = engine::TransitionType::None,
               double duration = 0.0);

// Layer factories, by class name, with the same rules.
bool registerLayer(const char* className, LayerFactory factory);
LayerFactory findLayer(const std::string& className);
// A new layer of the named class (its set-up already run), or nullptr.
std::unique_ptr<engine::Layer> makeLayer(const std::string& className);

// Tests: installs `factory` under the name (nullptr removes it) and returns
// what was registered before, so that it can be put back.
SceneFactory swapScene(const std::string& className, SceneFactory factory);
LayerFactory swapLayer(const std::string& className, LayerFactory factory);

// Adapts `L::create()` (returning std::unique_ptr<L>) to a LayerFactory.
template <class L>
std::unique_ptr<engine::Layer> createLayerOf() {
  return L::create();
}

}  // namespace plumtoddle

// In a screen's .cpp file, inside namespace plumtoddle: registers
// `Class::createScene` under its name `scenes::Class` (game/shell/scene_names.h).
#define PLUMTODDLE_REGISTER_SCENE(Class) \
  static const bool Class##_registered_ = ::plumtoddle::registerScene(::plumtoddle::scenes::Class, &Class::createScene)

// In an overlay layer's .cpp file, inside namespace plumtoddle: registers
// `Class::create` (a static returning std::unique_ptr<Class>) under `scenes::Class`.
// The board loading screen registers itself so:
//   PLUMTODDLE_REGISTER_LAYER(PlayArea_Enter_Loading);
#define PLUMTODDLE_REGISTER_LAYER(Class)        \
  static const bool Class##_layer_registered_ = \
      ::plumtoddle::registerLayer(::plumtoddle::scenes::Class, &::plumtoddle::createLayerOf<Class>)
