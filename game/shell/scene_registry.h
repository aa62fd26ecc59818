// Screens find each other by class name: every screen class registers its
// scene factory here, and the screens that open it ask for it by name. A
// name that is not registered opens nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/layer.h"
#include "game/shell/scene_factory.h"

namespace plumtoddle {

using SceneFactory = std::unique_ptr<engine::Scene> (*)();

bool registerScene(const char* className, SceneFactory factory);
// nullptr when no such screen is built into the game.
SceneFactory findScene(const std::string& className);
// A new scene of the named class, or nullptr.
std::unique_ptr<engine::Scene> makeScene(const std::string& className);
// Replaces the running scene with a new scene of the named class; does
// nothing (returns false) when the class is unknown.
bool openScene(const std::string& className,
               engine::TransitionType transition = engine::TransitionType::None,
               double duration = 0.0);

}  // namespace plumtoddle

// In a screen's .cpp file: registers `Class::createScene` under "Class".
#define PLUMTODDLE_REGISTER_SCENE(Class) \
  static const bool Class##_registered_ = ::plumtoddle::registerScene(#Class, &Class::createScene)
