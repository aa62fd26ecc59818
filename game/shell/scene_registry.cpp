/*
 * Maps class names to factory functions, so screens can be created by name. Registration fills the
 * tables, the make functions look up a factory and call it, and openScene hands the new scene to
 * the director. Scenes and layers go through the same templates, but each kind has its own table.
 */
#include "game/shell/scene_registry.h"

#include <map>

#include "engine/log.h"

namespace plumtoddle {

namespace {

// Function-local statics: registrations run during static initialisation of
// other translation units, in no fixed order.
template <class Factory>
std::map<std::string, Factory>& table() {
  // One map exists per factory type, built on first use, so a scene and a layer may carry the same
  // name without clashing.
  static std::map<std::string, Factory> t;
  return t;
}

template <class Factory>
bool add(const char* kind, const char* name, Factory factory) {
  if (!name || !factory) return false;
  // emplace leaves an existing entry untouched, so a duplicate name returns false and the first
  // factory stays.
  auto [it, inserted] = table<Factory>().emplace(name, factory);
  if (!inserted) engine::logLine(std::string() + kind + " \"" + name + "\" registered twice; keeping the first");
  return inserted;
}

template <class Factory>
Factory lookup(const std::string& name) {
  auto& t = table<Factory>();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

template <class Factory>
Factory swap(const std::string& name, Factory factory) {
  auto& t = table<Factory>();
  // Read before the table changes, so the caller can pass the result to a later swap to restore
  // the entry. It is null if the name was absent, and swapping null back in erases the name again.
  Factory previous = lookup<Factory>(name);
  if (factory)
    t[name] = factory;
  else
    t.erase(name);
  return previous;
}

}  // namespace

bool registerScene(const char* className, SceneFactory factory) { return add("scene", className, factory); }
SceneFactory findScene(const std::string& className) { return lookup<SceneFactory>(className); }

std::unique_ptr<engine::Scene> makeScene(const std::string& className) {
  SceneFactory f = findScene(className);
  if (!f) engine::logLine("scenes: no screen named \"" + className + "\" is built into the game");
  return f ? f() : nullptr;
}

bool openScene(const std::string& className, engine::TransitionType transition, double duration) {
  auto scene = makeScene(className);
  // Returns before the director is touched, so the running scene stays when the name is unknown or
  // its factory yields nothing.
  if (!scene) return false;
  auto& director = engine::Director::get();
  if (transition == engine::TransitionType::None)
    director.replaceScene(std::move(scene));
  else
    director.replaceScene(std::move(scene), transition, duration);
  return true;
}

bool registerLayer(const char* className, LayerFactory factory) { return add("layer", className, factory); }
LayerFactory findLayer(const std::string& className) { return lookup<LayerFactory>(className); }

std::unique_ptr<engine::Layer> makeLayer(const std::string& className) {
  LayerFactory f = findLayer(className);
  if (!f) engine::logLine("scenes: no layer named \"" + className + "\" is built into the game");
  return f ? f() : nullptr;
}

SceneFactory swapScene(const std::string& className, SceneFactory factory) {
  return swap<SceneFactory>(className, factory);
}
LayerFactory swapLayer(const std::string& className, LayerFactory factory) {
  return swap<LayerFactory>(className, factory);
}

}  // namespace plumtoddle
